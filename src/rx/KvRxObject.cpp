/*
 * Gives the root of the object hierarchy its default behaviour and its descriptor. Casts and kind
 * tests all rest on queryX, which returns a counted reference or null: x turns null into an
 * exception, cast wraps the reference in a smart pointer, and isKindOf releases it. Cloning asks
 * the dynamic type's descriptor for a new object and fills it through copyFrom, which a cloneable
 * class must override.
 */
#include "rx/KvRxObject.h"

#include <new>

#include "alloc/KvAlloc.h"
#include "error/KvError.h"
#include "rx/KvRxClassProtocolExtImpl.h"

namespace {

KvRxDestructorCallback g_pDestructorCallback = nullptr;

// The root descriptor: a static object, never counted and never entered in the class dictionary.
// Protocol extensions attached to it apply to every object.
class RxClass : public KvRxClassProtocolExtImpl {
 public:
  constexpr RxClass() noexcept = default;

  void addRef() override {}
  void release() override {}
  KvString name() const override { return KvString(u"KvRxObject"); }
  KvRxClass* myParent() const override { return nullptr; }
  KvRxModule* module() const override { return nullptr; }
};

RxClass g_rootClass;

}  // namespace

KvRxObject::~KvRxObject()
{
  // The derived parts are already destroyed here, so the callback can use the pointer as an
  // identity but not as the derived object.
  if (g_pDestructorCallback != nullptr)
    g_pDestructorCallback(this);
}

KvRxClass* KvRxObject::desc() { return &g_rootClass; }

KvRxObject* KvRxObject::queryX(const KvRxClass* pClass) const
{
  // A match adds the reference that the caller then owns. Other classes are looked up among the
  // root's extensions, and detach passes that reference on in the same way.
  if (pClass == &g_rootClass) {
    const_cast<KvRxObject*>(this)->addRef();
    return const_cast<KvRxObject*>(this);
  }
  return g_rootClass.getX(pClass).detach();
}

KvRxObject* KvRxObject::x(const KvRxClass* pClass) const
{
  if (pClass == nullptr)
    throw KvError(eInvalidInput);
  KvRxObject* pResult = queryX(pClass);
  if (pResult == nullptr)
    throw KvError_NotThatKindOfClass(isA(), pClass);
  return pResult;
}

KvRxClass* KvRxObject::isA() const { return &g_rootClass; }

std::int32_t KvRxObject::numRefs() const { return 1; }

KvRxObjectPtr KvRxObject::clone() const
{
  KvRxObjectPtr copy = isA()->create();
  // A class whose pseudo-constructor makes nothing cannot be cloned; saying so beats handing back
  // a null "copy" that the caller would take for success.
  if (copy.isNull())
    throw KvError(eNullObjectPointer);
  copy->copyFrom(this);
  return copy;
}

void KvRxObject::copyFrom(const KvRxObject*) { throw KvError(eNotImplemented); }

KvRx::Ordering KvRxObject::comparedTo(const KvRxObject*) const { return KvRx::kNotOrderable; }

bool KvRxObject::isEqualTo(const KvRxObject* pOther) const { return pOther == this; }

KvRxObjectPtr KvRxObject::cast(const KvRxObject* pObj)
{
  if (pObj == nullptr)
    return KvRxObjectPtr();
  // queryX has already counted this reference, so it is attached; counting it again would keep the
  // object from ever being freed.
  return KvRxObjectPtr(pObj->queryX(desc()), kKvRxObjAttach);
}

bool KvRxObject::isKindOf(const KvRxClass* pClass) const
{
  KvRxObject* pResult = queryX(pClass);
  if (pResult == nullptr)
    return false;
  pResult->release();
  return true;
}

KvRxObject::KvRxObject(const KvRxObject&) { throw KvError(eNotImplemented); }

KvRxObject& KvRxObject::operator=(const KvRxObject&) { throw KvError(eNotImplemented); }

void kvrxRegisterDestructorCallback(KvRxDestructorCallback pCallback) { g_pDestructorCallback = pCallback; }

void kvrxUnregisterDestructorCallback() { g_pDestructorCallback = nullptr; }
