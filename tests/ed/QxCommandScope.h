// A runtime with the command classes registered and a command stack stored under
// "KVRX_REGISTERED_COMMANDS", for the tests of commands. Whatever the runtime already registers
// itself is left to it.
#pragma once

#include "QxTestHost.h"
#include "ed/KvEdCommandStack.h"
#include "ed/KvEdRegistrations.h"
#include "rx/KvRxInitialize.h"

namespace qxtest {

class CommandScope {
 public:
  CommandScope() : m_guard(*this)
  {
    if (KvEdCommandStack::desc() == nullptr) {
      kvedRegisterCommandClasses();
      m_bRegistered = true;
    }
    if (kvedRegCmds().isNull()) {
      kvedStoreRegisteredCommands();
      m_bStored = true;
    }
  }

  TestHost& host() { return m_runtime.host(); }
  KvSmartPtr<KvEdCommandStack> stack() const { return kvedRegCmds(); }

 private:
  // Undoes the set-up before the runtime ends.
  struct Guard {
    explicit Guard(CommandScope& scope) : m_scope(scope) {}
    ~Guard()
    {
      if (m_scope.m_bStored)
        kvedRemoveRegisteredCommands();
      if (m_scope.m_bRegistered)
        kvedUnregisterCommandClasses();
    }
    CommandScope& m_scope;
  };

  RuntimeScope m_runtime;
  bool m_bRegistered = false;
  bool m_bStored = false;
  Guard m_guard;
};

}  // namespace qxtest
