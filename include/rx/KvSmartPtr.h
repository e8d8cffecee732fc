/// \file
/// The owning smart pointers: KvRxObjectPtr holds any KvRxObject, KvSmartPtr<T> an object known to
/// be a T. Each owns exactly one reference to what it holds and is exactly one pointer in size.
///
/// Construction from a raw pointer of the held type (or of a class derived from it) takes a reference
/// (addRef); construction with
/// kKvRxObjAttach takes over a reference the caller already owns. A KvSmartPtr<T> made from an
/// object of another static type asks it for T (queryX(T::desc())) and throws
/// KvError_NotThatKindOfClass when the object is not a T; assignment of that kind first releases
/// what the pointer held, so after a failed assignment the pointer is null. Moving transfers the
/// reference without counting.
#pragma once

#include <cstddef>
#include <utility>

#include "rx/KvRxObject.h"

/// Tag: take over a reference the caller owns instead of adding one.
enum KvRxObjMod { kKvRxObjAttach = 0 };

/// Throws KvError_NotThatKindOfClass(from, to); kept out of line so that this header does not
/// depend on the error classes.
[[noreturn]] KVROOT_API void kvrxThrowNotThatKindOfClass(const KvRxClass* pFrom, const KvRxClass* pTo);

/// What both smart pointers share: the one held pointer, and the counting on it.
class KvBaseObjectPtr {
 public:
  /// The held object, not counted; null when empty.
  KvRxObject* get() const noexcept { return m_pObject; }
  /// Whether nothing is held.
  bool isNull() const noexcept { return m_pObject == nullptr; }

 protected:
  KvBaseObjectPtr() noexcept = default;
  /// Holds pObject as it is, without counting.
  explicit KvBaseObjectPtr(KvRxObject* pObject) noexcept : m_pObject(pObject) {}

  /// Adds a reference to the held object, if any.
  void internalAddRef() const
  {
    if (m_pObject != nullptr)
      m_pObject->addRef();
  }
  /// Empties the pointer, then releases what it held.
  void internalRelease()
  {
    if (m_pObject != nullptr) {
      KvRxObject* pObject = m_pObject;
      m_pObject = nullptr;
      pObject->release();
    }
  }

  /// The held object; null when empty.
  KvRxObject* m_pObject = nullptr;
};

/// An owning pointer to any KvRxObject.
class KvRxObjectPtr : public KvBaseObjectPtr {
 public:
  ///@{
  /// Empty.
  KvRxObjectPtr() noexcept = default;
  KvRxObjectPtr(std::nullptr_t) noexcept {}
  ///@}
  /// Holds pObject with a new reference.
  KvRxObjectPtr(const KvRxObject* pObject) : KvBaseObjectPtr(const_cast<KvRxObject*>(pObject)) { internalAddRef(); }
  /// Holds pObject, taking over a reference the caller owns.
  KvRxObjectPtr(const KvRxObject* pObject, KvRxObjMod) noexcept : KvBaseObjectPtr(const_cast<KvRxObject*>(pObject)) {}
  ///@{
  /// Holds what other holds, with a new reference.
  KvRxObjectPtr(const KvBaseObjectPtr& other) : KvBaseObjectPtr(other.get()) { internalAddRef(); }
  KvRxObjectPtr(const KvRxObjectPtr& other) : KvBaseObjectPtr(other.m_pObject) { internalAddRef(); }
  ///@}
  /// Takes over other's reference; other is left empty.
  KvRxObjectPtr(KvRxObjectPtr&& other) noexcept : KvBaseObjectPtr(other.m_pObject) { other.m_pObject = nullptr; }
  /// Releases what is held.
  ~KvRxObjectPtr() { internalRelease(); }

  ///@{
  /// Holds the object with a new reference; what was held before is released.
  KvRxObjectPtr& operator=(const KvRxObjectPtr& other) { return assign(other.m_pObject); }
  KvRxObjectPtr& operator=(const KvBaseObjectPtr& other) { return assign(other.get()); }
  KvRxObjectPtr& operator=(const KvRxObject* pObject) { return assign(const_cast<KvRxObject*>(pObject)); }
  ///@}
  /// Releases what is held.
  KvRxObjectPtr& operator=(std::nullptr_t)
  {
    internalRelease();
    return *this;
  }
  /// Takes over other's reference; what was held before is released.
  KvRxObjectPtr& operator=(KvRxObjectPtr&& other) noexcept
  {
    if (this != &other) {
      KvRxObject* pOld = m_pObject;
      m_pObject = other.m_pObject;
      other.m_pObject = nullptr;
      if (pOld != nullptr)
        pOld->release();
    }
    return *this;
  }

  /// Holds pObject without adding a reference; what was held before is released.
  void attach(const KvRxObject* pObject)
  {
    KvRxObject* pOld = m_pObject;
    m_pObject = const_cast<KvRxObject*>(pObject);
    if (pOld != nullptr && pOld != m_pObject)
      pOld->release();
  }
  /// Releases what is held; the pointer is empty afterwards.
  void release() { internalRelease(); }
  /// Hands the reference to the caller; the pointer is empty afterwards.
  KvRxObject* detach() noexcept
  {
    KvRxObject* pObject = m_pObject;
    m_pObject = nullptr;
    return pObject;
  }

  ///@{
  /// The held object.
  KvRxObject* operator->() const noexcept { return m_pObject; }
  KvRxObject& operator*() const noexcept { return *m_pObject; }
  explicit operator bool() const noexcept { return m_pObject != nullptr; }
  ///@}

 private:
  KvRxObjectPtr& assign(KvRxObject* pObject)
  {
    if (pObject != m_pObject) {
      if (pObject != nullptr)
        pObject->addRef();
      KvRxObject* pOld = m_pObject;
      m_pObject = pObject;
      if (pOld != nullptr)
        pOld->release();
    }
    return *this;
  }
};

/// An owning pointer to an object known to be a T.
template <class T>
class KvSmartPtr : public KvBaseObjectPtr {
 public:
  ///@{
  /// Empty.
  KvSmartPtr() noexcept = default;
  KvSmartPtr(std::nullptr_t) noexcept {}
  ///@}
  /// Holds pObject with a new reference.
  KvSmartPtr(const T* pObject) : KvBaseObjectPtr(toBase(pObject)) { internalAddRef(); }
  /// Holds pObject, taking over a reference the caller owns.
  KvSmartPtr(const T* pObject, KvRxObjMod) noexcept : KvBaseObjectPtr(toBase(pObject)) {}
  /// Holds what other holds, with a new reference.
  KvSmartPtr(const KvSmartPtr& other) : KvBaseObjectPtr(other.m_pObject) { internalAddRef(); }
  /// Takes over other's reference; other is left empty.
  KvSmartPtr(KvSmartPtr&& other) noexcept : KvBaseObjectPtr(other.m_pObject) { other.m_pObject = nullptr; }
  /// From an object of another static type: queryX(T::desc()); throws when it is not a T.
  KvSmartPtr(const KvRxObject* pObject) { internalQueryX(pObject); }
  /// As the construction from the object other holds.
  KvSmartPtr(const KvBaseObjectPtr& other) { internalQueryX(other.get()); }
  /// Releases what is held.
  ~KvSmartPtr() { internalRelease(); }

  /// Holds what other holds, with a new reference; what was held before is released.
  KvSmartPtr& operator=(const KvSmartPtr& other)
  {
    T* pObject = other.get();
    if (pObject != get()) {
      if (pObject != nullptr)
        pObject->addRef();
      KvRxObject* pOld = m_pObject;
      m_pObject = toBase(pObject);
      if (pOld != nullptr)
        pOld->release();
    }
    return *this;
  }
  /// Takes over other's reference; what was held before is released.
  KvSmartPtr& operator=(KvSmartPtr&& other) noexcept
  {
    if (this != &other) {
      KvRxObject* pOld = m_pObject;
      m_pObject = other.m_pObject;
      other.m_pObject = nullptr;
      if (pOld != nullptr)
        pOld->release();
    }
    return *this;
  }
  /// Releases what is held.
  KvSmartPtr& operator=(std::nullptr_t)
  {
    internalRelease();
    return *this;
  }
  /// Holds pObject with a new reference; what was held before is released.
  KvSmartPtr& operator=(const T* pObject)
  {
    KvSmartPtr tmp(pObject);
    return *this = std::move(tmp);
  }
  /// Assignment from an object of another static type: release first, then as the construction.
  /// The source is kept alive meanwhile, since it may be the very object being released.
  KvSmartPtr& operator=(const KvRxObject* pObject)
  {
    KvRxObjectPtr keep(pObject);
    internalRelease();
    internalQueryX(keep.get());
    return *this;
  }
  /// As the assignment from the object other holds.
  KvSmartPtr& operator=(const KvBaseObjectPtr& other) { return *this = other.get(); }

  /// Holds pObject without adding a reference; what was held before is released.
  void attach(const T* pObject)
  {
    KvRxObject* pOld = m_pObject;
    m_pObject = toBase(pObject);
    if (pOld != nullptr && pOld != m_pObject)
      pOld->release();
  }
  /// Releases what is held; the pointer is empty afterwards.
  void release() { internalRelease(); }
  /// Hands the reference to the caller; the pointer is empty afterwards.
  T* detach() noexcept
  {
    T* pObject = get();
    m_pObject = nullptr;
    return pObject;
  }

  /// The held object, not counted; null when empty.
  T* get() const noexcept { return static_cast<T*>(m_pObject); }
  ///@{
  /// The held object.
  T* operator->() const noexcept { return get(); }
  T& operator*() const noexcept { return *get(); }
  explicit operator bool() const noexcept { return m_pObject != nullptr; }
  ///@}

 private:
  static KvRxObject* toBase(const T* pObject) noexcept
  {
    return const_cast<KvRxObject*>(static_cast<const KvRxObject*>(pObject));
  }
  void internalQueryX(const KvRxObject* pObject)
  {
    if (pObject == nullptr)
      return;
    m_pObject = pObject->queryX(T::desc());
    if (m_pObject == nullptr)
      kvrxThrowNotThatKindOfClass(pObject->isA(), T::desc());
  }
};

// Comparison with raw pointers and between smart pointers: plain address comparison, no counting.
/// Whether both hold the same object.
inline bool operator==(const KvBaseObjectPtr& a, const KvBaseObjectPtr& b) noexcept { return a.get() == b.get(); }
/// Whether they hold different objects.
inline bool operator!=(const KvBaseObjectPtr& a, const KvBaseObjectPtr& b) noexcept { return a.get() != b.get(); }
/// Whether a holds exactly pB.
inline bool operator==(const KvBaseObjectPtr& a, const KvRxObject* pB) noexcept { return a.get() == pB; }
/// Whether a does not hold pB.
inline bool operator!=(const KvBaseObjectPtr& a, const KvRxObject* pB) noexcept { return a.get() != pB; }
/// Whether b holds exactly pA.
inline bool operator==(const KvRxObject* pA, const KvBaseObjectPtr& b) noexcept { return pA == b.get(); }
/// Whether b does not hold pA.
inline bool operator!=(const KvRxObject* pA, const KvBaseObjectPtr& b) noexcept { return pA != b.get(); }
/// Whether a is empty.
inline bool operator==(const KvBaseObjectPtr& a, std::nullptr_t) noexcept { return a.isNull(); }
/// Whether a holds an object.
inline bool operator!=(const KvBaseObjectPtr& a, std::nullptr_t) noexcept { return !a.isNull(); }
