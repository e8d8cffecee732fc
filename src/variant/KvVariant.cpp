// KvVariant: the change of storage kind, assignment and destruction.
#include "variant/KvVariant.h"

#include <new>
#include <type_traits>

#include "error/KvError.h"

void KvVariant::throwInvalidType() { throw KvError_InvalidVariantType(); }

void KvVariant::changeKind(int nType, int& nVarType, void* pData)
{
  const TypeFactory* pOld = typeFactory(nVarType);
  const TypeFactory* pNew = typeFactory(nType);
  if (pNew == nullptr || pOld == nullptr)
    throwInvalidType();
  if (pOld != pNew) {
    pOld->destruct(pData);
    nVarType = kVoid;  // the field holds no live storage until the new kind is built
    pNew->construct(pData);
  }
  nVarType = nType;
}

void KvVariant::releaseStorage() noexcept
{
  // A subclass's setVarType may have left a word without a factory; there is nothing to end then.
  if (const TypeFactory* pFactory = typeFactory(m_nVarType))
    pFactory->destruct(m_data);
}

namespace {

// Calls visit with a null T* for the kinds whose storage is an object T (strings, the object
// pointer, arrays); false for every other word.
template <class F>
bool forObjectKind(int nType, F&& visit)
{
  switch (nType) {
    case KvVariant::kString: visit(static_cast<KvString*>(nullptr)); return true;
    case KvVariant::kAnsiString: visit(static_cast<KvAnsiString*>(nullptr)); return true;
    case KvVariant::kRxObjectPtr: visit(static_cast<KvRxObjectPtr*>(nullptr)); return true;
    case KvVariant::kArray | KvVariant::kString: visit(static_cast<KvVariant::StringArray*>(nullptr)); return true;
    case KvVariant::kArray | KvVariant::kBool: visit(static_cast<KvVariant::BoolArray*>(nullptr)); return true;
    case KvVariant::kArray | KvVariant::kInt8: visit(static_cast<KvVariant::Int8Array*>(nullptr)); return true;
    case KvVariant::kArray | KvVariant::kInt16: visit(static_cast<KvVariant::Int16Array*>(nullptr)); return true;
    case KvVariant::kArray | KvVariant::kInt32: visit(static_cast<KvVariant::Int32Array*>(nullptr)); return true;
    case KvVariant::kArray | KvVariant::kInt64: visit(static_cast<KvVariant::Int64Array*>(nullptr)); return true;
    case KvVariant::kArray | KvVariant::kDouble: visit(static_cast<KvVariant::DoubleArray*>(nullptr)); return true;
    case KvVariant::kArray | KvVariant::kAnsiString:
      visit(static_cast<KvVariant::AnsiStringArray*>(nullptr));
      return true;
    case KvVariant::kArray | KvVariant::kRxObjectPtr:
      visit(static_cast<KvVariant::RxObjectPtrArray*>(nullptr));
      return true;
    default: return false;
  }
}

template <class TPointer>
using Pointee = typename std::remove_pointer<TPointer>::type;

}  // namespace

// Strings and the object pointer are copied as their setters copy them; arrays share their
// buffer. Void, plain values and stored pointers: the eight bytes of the field are the whole value
// (beyond a value's width they are zero).
KvVariant& KvVariant::operator=(const KvVariant& source)
{
  const int nType = source.m_nVarType;
  if (typeFactory(nType) == nullptr)
    throwInvalidType();
  const bool bObject = forObjectKind(nType, [&](auto* pKind) {
    typedef Pointee<decltype(pKind)> T;
    writeObject(nType, source.stored<T>());
  });
  if (!bObject) {
    unsigned char bytes[sizeof m_data];
    std::memcpy(bytes, source.m_data, sizeof bytes);
    setVarType(nType, m_nVarType, m_data);
    std::memcpy(m_data, bytes, sizeof bytes);
  }
  return *this;
}

void KvVariant::constructFrom(const KvVariant& source)
{
  const int nType = source.m_nVarType;
  if (typeFactory(nType) == nullptr)
    throwInvalidType();
  const bool bObject = forObjectKind(nType, [&](auto* pKind) {
    typedef Pointee<decltype(pKind)> T;
    ::new (m_data) T(source.stored<T>());
  });
  if (!bObject)
    std::memcpy(m_data, source.m_data, sizeof m_data);
  m_nVarType = nType;
}
