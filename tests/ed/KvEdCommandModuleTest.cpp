/*
 * Follows a module's commands from loading to unloading through one log. The reactor on the
 * command stack and the sink in the service dictionary write to the same vector, so the order
 * between stack events and module events can be compared. Both must be in place before loadModule,
 * or the first lines would be missing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QxCommandRecorder.h"
#include "QxCommandScope.h"
#include "QxModuleEvents.h"
#include "QxTestSupport.h"
#include "dict/KvRxDictionary.h"
#include "ed/KvEdCommandStack.h"
#include "module/KvRxDynamicLinker.h"

namespace {

using qxtest::CommandLog;
using qxtest::utf8;

// Writes each event as "module event", for example "qxtest_commands initApp". It keeps only a
// reference to the log, which must outlive it.
class EventSink : public qxtest::ModuleEventSink {
 public:
  explicit EventSink(CommandLog& log) : m_log(log) {}
  void moduleEvent(const char* pModule, const char* pEvent) override
  {
    m_log.push_back(std::string(pModule) + " " + pEvent);
  }

 private:
  CommandLog& m_log;
};

TEST(KvEdCommandModule, ModuleCommandsLiveFromInitAppToUninitApp)
{
  // Declared first and so destroyed last, after the sink that refers to it.
  CommandLog log;
  qxtest::CommandScope scope;
  KvSmartPtr<EventSink> sink = KvRxObjectImpl<EventSink>::createObject(log);
  kvrxServiceDictionary()->setAt(KvString(qxtest::kQxModuleEventsKey), sink.get());
  KvSmartPtr<KvEdCommandStack> stack = scope.stack();
  KvSmartPtr<qxtest::RecordingReactor> reactor = qxtest::newRecorder(log, "R");
  stack->addReactor(reactor.get());

  KvRxModulePtr module = kvrxDynamicLinker()->loadModule(qxtest::modulePath("qxtest_commands"), false);
  ASSERT_TRUE(module);
  EXPECT_EQ(log, CommandLog({"R:added QXHELLO", "R:added QXBYE", "qxtest_commands initApp"}));

  // "hallo" is the local name of QXHELLO, so this lookup finds commands by local name too.
  KvSmartPtr<KvEdCommand> hello = stack->lookupCmd(KvString(u"hallo"));
  ASSERT_FALSE(hello.isNull());
  EXPECT_EQ(hello->module(), module.get());
  EXPECT_EQ(utf8(hello->groupName()), "QXTEST_COMMANDS");
  EXPECT_EQ(utf8(hello->globalName()), "QXHELLO");
  hello = nullptr;

  // By global and by local name, in any letter case; a local name is not found among the global
  // names.
  log.clear();
  stack->executeCommand(KvString(u"QxHello"), nullptr, KvEdCommandStack::kGlobalNames);
  stack->executeCommand(KvString(u"tschuess"), nullptr, KvEdCommandStack::kLocalNames, KvString(u"QXTEST_COMMANDS"));
  // An unknown name does not throw here; the reactor hears of it, with the name as typed.
  stack->executeCommand(KvString(u"hallo"), nullptr, KvEdCommandStack::kGlobalNames);
  EXPECT_EQ(log, CommandLog({"R:willStart QXHELLO", "qxtest_commands QXHELLO", "R:ended QXHELLO", "R:willStart QXBYE",
                             "qxtest_commands QXBYE", "R:ended QXBYE", "R:unknown hallo"}));

  log.clear();
  // Like hello above, our reference goes before the unloading, so that nothing here still points
  // into the module.
  module = nullptr;
  EXPECT_TRUE(kvrxDynamicLinker()->unloadModule(KvString(u"qxtest_commands")));
  EXPECT_EQ(log, CommandLog({"R:willBeRemoved QXHELLO", "R:willBeRemoved QXBYE", "qxtest_commands uninitApp"}));
  EXPECT_TRUE(stack->lookupCmd(KvString(u"qxhello")).isNull());
  // With its last command gone, the group has gone too.
  EXPECT_TRUE(stack->newGroupIterator()->done());

  stack->removeReactor(reactor.get());
  kvrxServiceDictionary()->remove(KvString(qxtest::kQxModuleEventsKey));
}

}  // namespace
