/// \file
/// The thread that holds a KvMutex may lock it again and must unlock it as often. Templates that
/// take a lock type (the dictionaries) use KvMutexDummy for their unsynchronised variants.
#pragma once

#include <mutex>

#include "rx/KvRootExport.h"

/// The re-entrant lock of the library; KvMutexDummy: the same interface doing nothing.
class KvMutex {
 public:
  KvMutex() = default;
  KvMutex(const KvMutex&) = delete;
  KvMutex& operator=(const KvMutex&) = delete;

  ///@{
  /// Locks and unlocks; the holding thread may lock again.
  void lock() { m_mutex.lock(); }
  void unlock() { m_mutex.unlock(); }
  ///@}

 private:
  std::recursive_mutex m_mutex;
};

/// The lock interface, doing nothing, for the unsynchronised variants.
class KvMutexDummy {
 public:
  ///@{
  /// Do nothing.
  void lock() {}
  void unlock() {}
  ///@}
};

/// Holds a lock of either kind for the life of a scope.
template <class TLock>
class KvMutexAutoLock {
 public:
  /// Locks lock until the end of the scope.
  explicit KvMutexAutoLock(TLock& lock) : m_lock(lock) { m_lock.lock(); }
  ~KvMutexAutoLock() { m_lock.unlock(); }
  KvMutexAutoLock(const KvMutexAutoLock&) = delete;
  KvMutexAutoLock& operator=(const KvMutexAutoLock&) = delete;

 private:
  TLock& m_lock;
};
