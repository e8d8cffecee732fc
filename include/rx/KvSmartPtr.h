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

class KvBaseObjectPtr {
 public:
  KvRxObject* get() const noexcept { return m_pObject; }
  bool isNull() const noexcept { return m_pObject == nullptr; }

 protected:
  KvBaseObjectPtr() noexcept = default;
  explicit KvBaseObjectPtr(KvRxObject* pObject) noexcept : m_pObject(pObject) {}

  void internalAddRef() const
  {
    if (m_pObject != nullptr)
      m_pObject->addRef();
  }
  void internalRelease()
  {
    if (m_pObject != nullptr) {
      KvRxObject* pObject = m_pObject;
      m_pObject = nullptr;
      pObject->release();
    }
  }

  KvRxObject* m_pObject = nullptr;
};

class KvRxObjectPtr : public KvBaseObjectPtr {
 public:
  KvRxObjectPtr() noexcept = default;
  KvRxObjectPtr(std::nullptr_t) noexcept {}
  KvRxObjectPtr(const KvRxObject* pObject) : KvBaseObjectPtr(const_cast<KvRxObject*>(pObject)) { internalAddRef(); }
  KvRxObjectPtr(const KvRxObject* pObject, KvRxObjMod) noexcept : KvBaseObjectPtr(const_cast<KvRxObject*>(pObject)) {}
  KvRxObjectPtr(const KvBaseObjectPtr& other) : KvBaseObjectPtr(other.get()) { internalAddRef(); }
  KvRxObjectPtr(const KvRxObjectPtr& other) : KvBaseObjectPtr(other.m_pObject) { internalAddRef(); }
  KvRxObjectPtr(KvRxObjectPtr&& other) noexcept : KvBaseObjectPtr(other.m_pObject) { other.m_pObject = nullptr; }
  ~KvRxObjectPtr() { internalRelease(); }

  KvRxObjectPtr& operator=(const KvRxObjectPtr& other) { return assign(other.m_pObject); }
  KvRxObjectPtr& operator=(const KvBaseObjectPtr& other) { return assign(other.get()); }
  KvRxObjectPtr& operator=(const KvRxObject* pObject) { return assign(const_cast<KvRxObject*>(pObject)); }
  KvRxObjectPtr& operator=(std::nullptr_t)
  {
    internalRelease();
    return *this;
  }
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
  void release() { internalRelease(); }
  KvRxObject* detach() noexcept
  {
    KvRxObject* pObject = m_pObject;
    m_pObject = nullptr;
    return pObject;
  }

  KvRxObject* operator->() const noexcept { return m_pObject; }
  KvRxObject& operator*() const noexcept { return *m_pObject; }
  explicit operator bool() const noexcept { return m_pObject != nullptr; }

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

template <class T>
class KvSmartPtr : public KvBaseObjectPtr {
 public:
  KvSmartPtr() noexcept = default;
  KvSmartPtr(std::nullptr_t) noexcept {}
  KvSmartPtr(const T* pObject) : KvBaseObjectPtr(toBase(pObject)) { internalAddRef(); }
  KvSmartPtr(const T* pObject, KvRxObjMod) noexcept : KvBaseObjectPtr(toBase(pObject)) {}
  KvSmartPtr(const KvSmartPtr& other) : KvBaseObjectPtr(other.m_pObject) { internalAddRef(); }
  KvSmartPtr(KvSmartPtr&& other) noexcept : KvBaseObjectPtr(other.m_pObject) { other.m_pObject = nullptr; }
  /// From an object of another static type: queryX(T::desc()); throws when it is not a T.
  KvSmartPtr(const KvRxObject* pObject) { internalQueryX(pObject); }
  KvSmartPtr(const KvBaseObjectPtr& other) { internalQueryX(other.get()); }
  ~KvSmartPtr() { internalRelease(); }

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
  KvSmartPtr& operator=(std::nullptr_t)
  {
    internalRelease();
    return *this;
  }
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
  KvSmartPtr& operator=(const KvBaseObjectPtr& other) { return *this = other.get(); }

  void attach(const T* pObject)
  {
    KvRxObject* pOld = m_pObject;
    m_pObject = toBase(pObject);
    if (pOld != nullptr && pOld != m_pObject)
      pOld->release();
  }
  void release() { internalRelease(); }
  T* detach() noexcept
  {
    T* pObject = get();
    m_pObject = nullptr;
    return pObject;
  }

  T* get() const noexcept { return static_cast<T*>(m_pObject); }
  T* operator->() const noexcept { return get(); }
  T& operator*() const noexcept { return *get(); }
  explicit operator bool() const noexcept { return m_pObject != nullptr; }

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

/// Comparison with raw pointers and between smart pointers: plain address comparison, no counting.
inline bool operator==(const KvBaseObjectPtr& a, const KvBaseObjectPtr& b) noexcept { return a.get() == b.get(); }
inline bool operator!=(const KvBaseObjectPtr& a, const KvBaseObjectPtr& b) noexcept { return a.get() != b.get(); }
inline bool operator==(const KvBaseObjectPtr& a, const KvRxObject* b) noexcept { return a.get() == b; }
inline bool operator!=(const KvBaseObjectPtr& a, const KvRxObject* b) noexcept { return a.get() != b; }
inline bool operator==(const KvRxObject* a, const KvBaseObjectPtr& b) noexcept { return a == b.get(); }
inline bool operator!=(const KvRxObject* a, const KvBaseObjectPtr& b) noexcept { return a != b.get(); }
inline bool operator==(const KvBaseObjectPtr& a, std::nullptr_t) noexcept { return a.isNull(); }
inline bool operator!=(const KvBaseObjectPtr& a, std::nullptr_t) noexcept { return !a.isNull(); }
