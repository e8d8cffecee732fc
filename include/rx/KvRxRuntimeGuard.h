/// \file
/// \code
///   QxHostServices services(u"my tool");
///   KvRxRuntimeGuard runtime(&services);   // kvrxInitialize
///   ...                                    // kvrxUninitialize when the scope ends
/// \endcode
///
/// The constructor calls kvrxInitialize: the first level initialises the runtime with the services
/// (which must outlive the guard), a nested one only adds a level. Its errors pass on, and then no
/// level is held. The destructor ends the level and never throws: when kvrxUninitialize refuses (a
/// module is still locked), the runtime stays up, the level stays held, and the error's description
/// goes to the host's warning(). To see that error as an exception instead, call end() first.
#pragma once

#include "error/KvError.h"
#include "module/KvRxDynamicLinker.h"
#include "module/KvRxSystemServices.h"
#include "rx/KvRxInitialize.h"

/// One level of the runtime for the life of a scope, for hosts and tests.
class KvRxRuntimeGuard {
 public:
  /// Initialises one level of the runtime with pServices (kvrxInitialize); its errors pass on.
  explicit KvRxRuntimeGuard(KvRxSystemServices* pServices) : m_bInitializedRuntime(kvrxInitialize(pServices)) {}
  ~KvRxRuntimeGuard()
  {
    if (!m_bHeld)
      return;
    try {
      end();
    } catch (const KvError& error) {
      warnHost(error);
    } catch (...) {
      // Nothing leaves a destructor; a failure that is no KvError has no text to pass on.
    }
  }
  KvRxRuntimeGuard(const KvRxRuntimeGuard&) = delete;
  KvRxRuntimeGuard& operator=(const KvRxRuntimeGuard&) = delete;

  /// Ends the level now (kvrxUninitialize); nothing when it has ended already. When it throws, the
  /// level is still held, and the destructor tries again.
  void end()
  {
    if (!m_bHeld)
      return;
    kvrxUninitialize();
    m_bHeld = false;
  }
  /// Whether the level is still held.
  bool held() const noexcept { return m_bHeld; }
  /// Whether this guard's constructor initialised the runtime (it was the first level).
  bool initializedRuntime() const noexcept { return m_bInitializedRuntime; }

 private:
  static void warnHost(const KvError& error) noexcept
  {
    try {
      if (KvRxDynamicLinker* pLinker = kvrxDynamicLinker())
        pLinker->systemServices()->warning(error.description());
    } catch (...) {
      // The host cannot be told: the runtime is in no state to describe the error.
    }
  }

  bool m_bInitializedRuntime;
  bool m_bHeld = true;
};
