// A runtime for the tests of commands: the runtime registers the command classes and stores its
// command stack under "KVRX_REGISTERED_COMMANDS".
#pragma once

#include "QxTestHost.h"
#include "ed/KvEdCommandStack.h"

namespace qxtest {

class CommandScope {
 public:
  TestHost& host() { return m_runtime.host(); }
  KvSmartPtr<KvEdCommandStack> stack() const { return kvedRegCmds(); }

 private:
  RuntimeScope m_runtime;
};

}  // namespace qxtest
