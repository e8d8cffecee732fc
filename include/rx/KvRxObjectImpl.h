/// \file
/// The two lifetime policies of a concrete class.
///
/// KvRxObjectImpl<T> makes a class T derived from KvRxObject counted: it adds the reference count
/// (1 right after construction) and destroys the object when a release takes it to 0. Such objects
/// are created only by createObject, which hands the one reference to the caller in a smart pointer.
///
/// KvStaticRxObject<T> is for objects whose storage someone else owns (static data, a member of
/// another object): addRef and release do nothing, numRefs reports 1, and the object dies with its
/// storage.
#pragma once

#include <atomic>
#include <cstdint>
#include <utility>

#include "rx/KvRxObject.h"

/// Makes T counted: the count starts at 1 and the last release destroys the object.
template <class T, class TInterface = T>
class KvRxObjectImpl : public T {
 public:
  /// Constructs T from args; prefer createObject, which hands the first reference to a smart pointer.
  template <class... Args>
  explicit KvRxObjectImpl(Args&&... args) : T(std::forward<Args>(args)...)
  {
  }

  /// A new counted object holding its one reference, handed over to the returned pointer.
  template <class... Args>
  static KvSmartPtr<TInterface> createObject(Args&&... args)
  {
    TInterface* pObject = new KvRxObjectImpl<T, TInterface>(std::forward<Args>(args)...);
    return KvSmartPtr<TInterface>(pObject, kKvRxObjAttach);
  }

  ///@{
  /// The count: addRef adds one, release drops one and destroys the object at 0, numRefs reads it.
  void addRef() override { m_nRefCounter.fetch_add(1, std::memory_order_relaxed); }
  void release() override
  {
    // acq_rel: every write made through other references happens before the destruction.
    if (m_nRefCounter.fetch_sub(1, std::memory_order_acq_rel) == 1)
      delete this;
  }
  std::int32_t numRefs() const override { return m_nRefCounter.load(std::memory_order_acquire); }
  ///@}

 private:
  std::atomic<std::int32_t> m_nRefCounter{1};
};

/// Makes T uncounted, for objects whose storage someone else owns.
template <class T>
class KvStaticRxObject : public T {
 public:
  /// Constructs T from args.
  template <class... Args>
  explicit KvStaticRxObject(Args&&... args) : T(std::forward<Args>(args)...)
  {
  }

  /// Nothing is counted: does nothing.
  void addRef() override {}
  /// Nothing is counted: does nothing.
  void release() override {}
  /// Nothing is counted: always 1.
  std::int32_t numRefs() const override { return 1; }
};
