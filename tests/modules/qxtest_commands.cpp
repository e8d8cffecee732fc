// A module with commands: registers the group QXTEST_COMMANDS in initApp and removes it in
// uninitApp. Its commands report their runs as module events named after the command.
#include "QxModuleEvents.h"
#include "ed/KvEdCommandStack.h"
#include "error/KvError.h"
#include "module/KvRxModule.h"

namespace {

constexpr const KvChar* kGroup = u"QXTEST_COMMANDS";

void hello(KvEdCommandContext*) { qxtest::reportModuleEvent("qxtest_commands", "QXHELLO"); }
void bye(KvEdCommandContext*) { qxtest::reportModuleEvent("qxtest_commands", "QXBYE"); }

KvSmartPtr<KvEdCommandStack> commands()
{
  KvSmartPtr<KvEdCommandStack> stack = kvedRegCmds();
  if (stack.isNull())
    throw KvError(KvString(u"qxtest_commands: no command stack"));
  return stack;
}

class CommandsModule : public KvRxModule {
 public:
  void initApp() override
  {
    KvSmartPtr<KvEdCommandStack> stack = commands();
    // No module given: the stack takes the module being loaded, this one.
    stack->addCommand(KvString(kGroup), KvString(u"QXHELLO"), KvString(u"HALLO"), 0, &hello, nullptr);
    stack->addCommand(KvString(kGroup), KvString(u"QXBYE"), KvString(u"TSCHUESS"), 0, &bye, nullptr);
    qxtest::reportModuleEvent("qxtest_commands", "initApp");
  }
  void uninitApp() override
  {
    commands()->removeGroup(KvString(kGroup));
    qxtest::reportModuleEvent("qxtest_commands", "uninitApp");
  }
};

}  // namespace

KV_RX_DEFINE_MODULE_ENTRY_POINTS(CommandsModule, u"qxtest_commands");
