/// \file
/// KvScopeExit: runs a cleanup when the scope it guards ends, by return or by exception, unless it
/// was released first. One line where the undo becomes due replaces a catch (...) that undoes and
/// rethrows:
///
///     KvArrayBuffer* pNew = allocateBuffer(n);
///     auto freeNew = kvrxScopeExit([&] { kvrxFree(pNew); });
///     fill(pNew);          // may throw: the buffer goes
///     freeNew.release();   // from here on the buffer is kept
///
/// The cleanup runs in a destructor, so it must not throw.
#pragma once

#include <type_traits>
#include <utility>

/// Calls its function once when it goes out of scope, unless released before.
template <class F>
class KvScopeExit {
 public:
  /// Guards the scope with f.
  explicit KvScopeExit(F f) noexcept(std::is_nothrow_move_constructible<F>::value) : m_f(std::move(f)) {}
  /// Runs the cleanup unless the guard was released.
  ~KvScopeExit()
  {
    if (m_bActive)
      m_f();
  }
  KvScopeExit(const KvScopeExit&) = delete;
  KvScopeExit& operator=(const KvScopeExit&) = delete;

  /// The cleanup will not run: the work it would undo is to stay.
  void release() noexcept { m_bActive = false; }

 private:
  F m_f;
  bool m_bActive = true;
};

/// A guard that calls f when the scope ends; keep it in a named variable.
template <class F>
[[nodiscard]] KvScopeExit<std::decay_t<F>> kvrxScopeExit(F&& f)
{
  return KvScopeExit<std::decay_t<F>>(std::forward<F>(f));
}
