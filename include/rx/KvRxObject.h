/// \file
/// A KvRxObject is reference counted (addRef/release; the count lives in KvRxObjectImpl, or is
/// absent for KvStaticRxObject), can say what class it is (isA), whether it is of another class
/// (isKindOf), and hands out an interface or protocol extension for a class (queryX, x). Callers
/// hold objects through the owning smart pointers of KvSmartPtr.h. Objects are allocated by the
/// class operators below, from the allocator library.
///
/// queryX of a class D walks from the object's most derived class towards KvRxObject; at each level
/// it first tries the class's own descriptor (one comparison and one addRef), then the protocol
/// extensions registered on that class. Nothing is cached.
#pragma once

#include "alloc/KvAllocOperators.h"

#include <cstddef>
#include <cstdint>
#include <new>

#include "rx/KvRootExport.h"

class KvRxClass;
class KvRxObjectPtr;

namespace KvRx {
/// Result of comparedTo. Every class of the library keeps the root behaviour, kNotOrderable; the
/// other three are for classes of hosts and modules that do define an order.
enum Ordering { kLessThan = -1, kEqual = 0, kGreaterThan = 1, kNotOrderable = 2 };
}  // namespace KvRx

/// The root of every class that crosses the library's interface.
class KVROOT_API KvRxObject {
 public:
  /// Calls the destructor callback, when one is installed, with this object (its derived parts are
  /// already destroyed at that point).
  virtual ~KvRxObject();

  /// The object itself when it is of the class, else a protocol extension for the class, else null.
  /// A non-null result carries one reference for the caller.
  virtual KvRxObject* queryX(const KvRxClass* pClass) const;
  /// As queryX, but throws: code 5 (eInvalidInput) for a null class, KvError_NotThatKindOfClass
  /// when queryX finds nothing.
  virtual KvRxObject* x(const KvRxClass* pClass) const;
  /// The object's class descriptor; the root class's for a class without a descriptor of its own.
  virtual KvRxClass* isA() const;
  /// Takes one more reference.
  virtual void addRef() = 0;
  /// Drops one reference; a counted object destroys itself with its last.
  virtual void release() = 0;
  /// The current count; 1 for an object that is not counted.
  virtual std::int32_t numRefs() const;
  /// A new object of isA() (its descriptor's create) into which this object is copied (copyFrom).
  virtual KvRxObjectPtr clone() const;
  /// The root implementation throws code 4 (eNotImplemented).
  virtual void copyFrom(const KvRxObject* pSource);
  /// The root implementation gives KvRx::kNotOrderable.
  virtual KvRx::Ordering comparedTo(const KvRxObject* pOther) const;
  /// True only for this very object.
  virtual bool isEqualTo(const KvRxObject* pOther) const;

  /// The root class descriptor, named "KvRxObject"; it exists from library load to unload.
  static KvRxClass* desc();
  /// Null for null; otherwise pObj->queryX(desc()), whose reference the result takes over.
  static KvRxObjectPtr cast(const KvRxObject* pObj);
  /// Whether the object's class is pClass or derives from it.
  bool isKindOf(const KvRxClass* pClass) const;

  /// Every object's memory comes from the allocator library, whichever module creates or deletes it.
  KV_ALLOC_OPERATORS

 protected:
  constexpr KvRxObject() noexcept = default;

 private:
  /// Objects are not copied by value; these throw code 4 if ever reached.
  KvRxObject(const KvRxObject&);
  KvRxObject& operator=(const KvRxObject&);
};

/// The destructor callback: called by the root destructor with every object being destroyed,
/// counted or static. A plain process-wide value: install it before other threads create objects.
typedef void (*KvRxDestructorCallback)(const KvRxObject* pObject);
/// Installs the destructor callback, replacing any.
KVROOT_API void kvrxRegisterDestructorCallback(KvRxDestructorCallback pCallback);
/// Removes the destructor callback.
KVROOT_API void kvrxUnregisterDestructorCallback();

#include "rx/KvSmartPtr.h"
