#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "QxCommandRecorder.h"
#include "QxCommandScope.h"
#include "QxTestSupport.h"
#include "dict/KvRxDictionary.h"
#include "ed/KvEdCommandStack.h"
#include "ed/KvEdException.h"
#include "module/CFxRootExtension.h"
#include "module/KvRxModule.h"

namespace {

using qxtest::codeOf;
using qxtest::CommandLog;
using qxtest::newRecorder;
using qxtest::newScriptedCommand;
using qxtest::RecordingReactor;
using qxtest::utf8;

// Stands in where a command is only stored, listed or looked up. A null function is also accepted
// when adding, but such a command fails with eNotImplemented once it is executed.
void noop(KvEdCommandContext*) {}

class CommandStackTest : public ::testing::Test {
 protected:
  KvEdCommand* add(const char16_t* pGroup, const char16_t* pGlobal, const char16_t* pLocal)
  {
    return m_stack->addCommand(KvString(pGroup), KvString(pGlobal), KvString(pLocal), 0, &noop, nullptr);
  }
  // The global names the iterator yields, in order.
  static std::vector<std::string> namesOf(KvSmartPtr<KvRxIterator> it)
  {
    std::vector<std::string> names;
    for (; !it->done(); it->next())
      names.push_back(utf8(KvEdCommand::cast(it->object().get())->globalName()));
    return names;
  }
  std::string found(const char16_t* pName, std::int32_t flags = KvEdCommandStack::kBoth, const char16_t* pGroup = u"")
  {
    KvSmartPtr<KvEdCommand> command = m_stack->lookupCmd(KvString(pName), flags, KvString(pGroup));
    return command.isNull() ? "-" : utf8(command->groupName()) + "/" + utf8(command->globalName());
  }

  // The order of these members matters: m_stack is initialised from m_scope, so the scope has to
  // be declared before it. Destruction runs the other way, which releases the stack pointer before
  // the scope ends.
  qxtest::CommandScope m_scope;
  KvSmartPtr<KvEdCommandStack> m_stack = m_scope.stack();
  CommandLog m_log;
};

TEST_F(CommandStackTest, CreatedCommandHoldsItsValues)
{
  KvSmartPtr<KvEdCommand> command =
      KvEdCommand::createObject(KvString(u"G"), KvString(u"LINE"), KvString(u"LINIE"), 0x5, &noop, nullptr);
  EXPECT_EQ(utf8(command->groupName()), "G");
  EXPECT_EQ(utf8(command->globalName()), "LINE");
  EXPECT_EQ(utf8(command->localName()), "LINIE");
  EXPECT_EQ(command->flags(), 0x5);
  EXPECT_EQ(command->module(), nullptr);
  EXPECT_EQ(command->isA(), KvEdCommand::desc());
  command->undefine(true);
  EXPECT_EQ(command->flags(), 0x205);
  command->undefine(false);
  EXPECT_EQ(command->flags(), 0x5);
  KvSmartPtr<KvEdCommand> empty =
      KvEdCommand::createObject(KvString(u"G"), KvString(u"X"), KvString(u"X"), 0, nullptr, nullptr);
  EXPECT_EQ(codeOf([&] { empty->execute(nullptr); }), eNotImplemented);
}

TEST_F(CommandStackTest, NamesCompareWithoutCaseGroupsWithCase)
{
  KvSmartPtr<RecordingReactor> reactor = newRecorder(m_log, "R");
  // Registered before the additions, so the log at the end can tell the four that succeed from the
  // three that are refused.
  m_stack->addReactor(reactor.get());
  add(u"A", u"LINE", u"LINIE");
  // The two names are checked separately within a group. Here "line" meets the global name LINE;
  // in the next call "other" is free as a global name, but "linie" meets the local name LINIE.
  EXPECT_EQ(codeOf([&] { add(u"A", u"line", u"other"); }), eDuplicateName);
  EXPECT_EQ(codeOf([&] { add(u"A", u"other", u"linie"); }), eDuplicateName);
  add(u"B", u"LINE", u"LINIE");
  // "Draw" and "draw" are two groups, so the same global name and the same empty local name can be
  // stored in both without a clash.
  add(u"Draw", u"CIRCLE", u"");
  add(u"draw", u"CIRCLE", u"");
  // Two commands with empty local names clash on the empty name; the group stays as it was.
  EXPECT_EQ(codeOf([&] { add(u"Draw", u"ARC", u""); }), eDuplicateName);
  EXPECT_EQ(namesOf(m_stack->newCmdIterator(KvString(u"Draw"))), std::vector<std::string>({"CIRCLE"}));
  EXPECT_EQ(namesOf(m_stack->newCmdIterator(KvString(u"A"))), std::vector<std::string>({"LINE"}));
  EXPECT_EQ(found(u"arc"), "-");
  EXPECT_EQ(found(u"circle", 3, u"draw"), "draw/CIRCLE");
  EXPECT_EQ(found(u"circle", 3, u"DRAW"), "-");
  // Only the successful additions were announced.
  EXPECT_EQ(m_log, CommandLog({"R:added LINE", "R:added LINE", "R:added CIRCLE", "R:added CIRCLE"}));
}

TEST_F(CommandStackTest, LookupOrder)
{
  add(u"Old", u"MOVE", u"SHIFT");
  add(u"Old", u"COPY", u"DUP");
  add(u"New", u"SHIFT", u"VERSCHIEBEN");
  add(u"New", u"ERASE", u"MOVE");
  // A command made without a local name answers to its global name as local name too.
  m_stack->addCommand(newScriptedCommand(m_log, u"Plain", u"ZOOM").get());
  struct Case {
    const char16_t* name;
    std::int32_t flags;
    const char16_t* group;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {u"move", 3, u"", "New/ERASE"},   // local name in the newer group wins over the older global name
      {u"move", 1, u"", "Old/MOVE"},    // global names only
      {u"move", 2, u"", "New/ERASE"},   // local names only
      {u"shift", 3, u"", "New/SHIFT"},  // newer group's global name before older group's local name
      {u"shift", 2, u"", "Old/MOVE"},   // the only local SHIFT
      {u"dup", 1, u"", "-"},            // a local name is not a global name
      {u"dup", 3, u"", "Old/COPY"},    {u"move", 3, u"Old", "Old/MOVE"},  // a named group is searched alone
      {u"move", 3, u"Nowhere", "-"},                                      // a missing group finds nothing
      {u"move", 0, u"", "-"},                                             // no names searched
      {u"zoom", 2, u"", "Plain/ZOOM"}, {u"zoom", 3, u"", "Plain/ZOOM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(utf8(KvString(c.name)) + " flags " + std::to_string(c.flags) + " in '" + utf8(KvString(c.group)) +
                 "'");
    EXPECT_EQ(found(c.name, c.flags, c.group), c.expected);
  }
}

TEST_F(CommandStackTest, LookupOfAnEntryThatIsNoCommand)
{
  add(u"G", u"A", u"A");
  // The group iterator hands out the group's dictionary, through which anything can be stored.
  KvSmartPtr<KvRxIterator> groups = m_stack->newGroupIterator();
  KvSmartPtr<KvRxDictionary> globalNames = KvRxDictionary::cast(groups->object().get());
  globalNames->setAt(KvString(u"B"), KvRxDictionary::createObject().get());
  // The key "b" matches the stored B without case, so the lookup gets as far as the entry and
  // fails on its type: a dictionary where a command is needed. The exception is caught by class
  // because the class is what is being tested.
  try {
    m_stack->lookupCmd(KvString(u"b"), KvEdCommandStack::kGlobalNames, KvString());
    ADD_FAILURE() << "no error";
  } catch (const KvError_NotThatKindOfClass&) {
  }
}

// The events of one run of a command that ends as the body says, heard by two reactors, and what
// reaches the caller.
TEST_F(CommandStackTest, EventsOfARun)
{
  enum Outcome { kReturns, kCancel, kPlainKvError, kOther };
  struct Case {
    const char* name;
    std::function<void()> body;
    const char* finalEvent;
    Outcome outcome;
    KvResult code;
    // Set only in the rows that end as kCancel. There the caller has to receive the very context
    // that was thrown, compared by address; the other rows leave it null and skip that check.
    const KvErrorContext* pThrown = nullptr;
  };
  // These are built outside the command bodies so that their contexts still exist after the throw
  // and can be compared with what the caller catches.
  const KvEdCancel cancel;
  const KvEdOtherInput other(KvString(u"abc"));
  const KvEdEmptyInput empty;
  const KvEdKeyword keyword(1, KvString(u"Undo"));
  // Three of the input exceptions count as a cancel: the reactors hear "cancelled" and the caller
  // catches a KvEdCancel. A keyword does not: it is reported as "failed" and reaches the caller as
  // a plain KvError with just its code. Exceptions from outside the KvError family are reported as
  // "failed" too and pass through with their own type.
  const std::vector<Case> cases = {
      {"success", [] {}, "ended", kReturns, eOk},
      {"cancel", [&] { throw cancel; }, "cancelled", kCancel, eGeneralError, cancel.context()},
      {"other input", [&] { throw other; }, "cancelled", kCancel, eGeneralError, other.context()},
      {"empty input", [&] { throw empty; }, "cancelled", kCancel, eGeneralError, empty.context()},
      {"keyword", [&] { throw keyword; }, "failed", kPlainKvError, eGeneralError},
      {"derived error", [] { throw KvError_InvalidKey(); }, "failed", kPlainKvError, eInvalidKey},
      {"other exception", [] { throw std::runtime_error("boom"); }, "failed", kOther, eOk},
  };
  KvSmartPtr<RecordingReactor> first = newRecorder(m_log, "A");
  KvSmartPtr<RecordingReactor> second = newRecorder(m_log, "B");
  m_stack->addReactor(first.get());
  m_stack->addReactor(second.get());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The command is executed by pointer without being added to the stack, so no "added" event and
    // no name lookup take part in the run.
    KvSmartPtr<KvEdCommand> command = newScriptedCommand(m_log, u"G", u"RUN", c.body);
    m_log.clear();
    Outcome outcome = kReturns;
    const KvErrorContext* pContext = nullptr;
    KvResult code = eOk;
    // The first matching handler wins, so the specific classes stand before KvError. The keyword
    // row must get past the KvEdException handler, which shows that its input type does not
    // survive the run.
    try {
      m_stack->executeCommand(command.get(), nullptr);
    } catch (const KvEdCancel& caught) {
      outcome = kCancel;
      pContext = caught.context();
      code = caught.code();
    } catch (const KvEdException&) {
      ADD_FAILURE() << "an input exception other than a cancel reached the caller";
    } catch (const KvError& caught) {
      outcome = kPlainKvError;
      code = caught.code();
    } catch (const std::runtime_error&) {
      outcome = kOther;
    }
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(code, c.code);
    if (outcome == kCancel) {
      EXPECT_EQ(pContext, c.pThrown);
    }
    const std::string final = c.finalEvent;
    // One event goes to both reactors, in the order they were added, before the run moves on.
    // "execute RUN" is present even when the body throws, because the scripted command logs before
    // it calls the body.
    EXPECT_EQ(m_log, CommandLog({"A:willStart RUN", "B:willStart RUN", "execute RUN", "A:" + final + " RUN",
                                 "B:" + final + " RUN"}));
  }
}

TEST_F(CommandStackTest, CommandWithoutFunctionFails)
{
  KvSmartPtr<RecordingReactor> reactor = newRecorder(m_log, "R");
  m_stack->addReactor(reactor.get());
  m_stack->addCommand(KvString(u"G"), KvString(u"NOFUNC"), KvString(u"NOFUNC"), 0, nullptr, nullptr);
  // The name is matched without case. The missing function is noticed only on execution, after
  // "willStart" has gone out, so the reactors get a "failed" to close the run.
  EXPECT_EQ(codeOf([&] { m_stack->executeCommand(KvString(u"nofunc"), nullptr); }), eNotImplemented);
  EXPECT_EQ(m_log, CommandLog({"R:added NOFUNC", "R:willStart NOFUNC", "R:failed NOFUNC"}));
}

TEST_F(CommandStackTest, EndedHandlerThatThrowsMakesTheRunFail)
{
  KvSmartPtr<RecordingReactor> reactor = newRecorder(m_log, "R");
  // The reactor logs an event before it calls this hook, which is why "ended" is in the log
  // although its handler throws.
  reactor->m_hook = [](const std::string& event) {
    if (event == "ended")
      throw KvError_InvalidIndex();
  };
  m_stack->addReactor(reactor.get());
  KvSmartPtr<KvEdCommand> command = newScriptedCommand(m_log, u"G", u"RUN");
  EXPECT_EQ(codeOf([&] { m_stack->executeCommand(command.get(), nullptr); }), eInvalidIndex);
  // One run can report both "ended" and "failed": the error from the "ended" handler is treated as
  // the failure of the run, and the reactor that threw is told as well. The caller gets the
  // handler's code, eInvalidIndex.
  EXPECT_EQ(m_log, CommandLog({"R:willStart RUN", "execute RUN", "R:ended RUN", "R:failed RUN"}));
}

TEST_F(CommandStackTest, HandlerErrorsCarryTheFirstError)
{
  // Both errors are created up front so that their contexts can later be compared by address with
  // the previous error recorded in the handler's error.
  const KvError failure(eInvalidInput);
  const KvEdEmptyInput empty;
  struct Case {
    const char* name;
    std::function<void()> body;
    const char* event;
    const KvErrorContext* pFirst;
  };
  const std::vector<Case> cases = {
      {"failed", [&] { throw failure; }, "failed", failure.context()},
      {"cancelled", [&] { throw empty; }, "cancelled", empty.context()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KvSmartPtr<RecordingReactor> reactor = newRecorder(m_log, "R");
    // Copied into a std::string so that the comparison in the hook is by text and the lambda owns
    // what it compares.
    const std::string event = c.event;
    reactor->m_hook = [event](const std::string& heard) {
      if (heard == event)
        throw KvError(KvString(u"handler broke"));
    };
    m_stack->addReactor(reactor.get());
    KvSmartPtr<KvEdCommand> command = newScriptedCommand(m_log, u"G", u"RUN", c.body);
    try {
      m_stack->executeCommand(command.get(), nullptr);
      ADD_FAILURE() << "no error";
    } catch (const KvEdCancel&) {
      // In the second row the body threw a cancel, but the handler's error takes its place, so the
      // caller no longer sees a cancel type.
      ADD_FAILURE() << "the handler's error is thrown as a plain KvError";
    } catch (const KvError& error) {
      // The two errors are chained: the handler's error is the one thrown, and the body's error
      // hangs below it as the previous one.
      EXPECT_EQ(error.context()->getPreviousError(), c.pFirst);
      // rfind with position 0 can match only at the start, so this checks the beginning of the
      // text and leaves the wording of the first error open.
      EXPECT_EQ(utf8(error.description()).rfind("handler broke\n Previous error: ", 0), 0u);
    }
    m_stack->removeReactor(reactor.get());
  }
}

TEST_F(CommandStackTest, HandlerThrowingTheFirstErrorAgainMakesNoLoop)
{
  const KvError failure(eInvalidInput);
  KvSmartPtr<RecordingReactor> reactor = newRecorder(m_log, "R");
  // The body and the handler throw copies that share one context. Recording the first error as the
  // previous one would link that context to itself, and following the chain for the description
  // would never end.
  reactor->m_hook = [&](const std::string& event) {
    if (event == "failed")
      throw failure;
  };
  m_stack->addReactor(reactor.get());
  KvSmartPtr<KvEdCommand> command = newScriptedCommand(m_log, u"G", u"RUN", [&] { throw failure; });
  try {
    m_stack->executeCommand(command.get(), nullptr);
    ADD_FAILURE() << "no error";
  } catch (const KvError& error) {
    // The caller gets the original context with no previous error, and the description consists of
    // its single message.
    EXPECT_EQ(error.context(), failure.context());
    EXPECT_EQ(error.context()->getPreviousError(), nullptr);
    EXPECT_EQ(utf8(error.description()), "Message 5");
  }
}

// An extension that logs its calls and can veto a command. It registers itself in the constructor
// and sets the registration to null in the destructor, so only one may be alive at a time, and it
// must not outlive the log it holds by reference.
class RecordingExtension : public CFxRootExtension {
 public:
  RecordingExtension(CommandLog& log, bool bVeto) : m_log(log), m_bVeto(bVeto) { SetFxRootExtension(this); }
  ~RecordingExtension() override { SetFxRootExtension(nullptr); }
  bool cancelCommand(KvEdCommandStackReactorArray* pReactors) override
  {
    // The length goes into the log to show that the extension is handed the stack's reactors: 2 in
    // the test below.
    m_log.push_back("ext:cancelCommand " + std::to_string(pReactors->length()));
    return m_bVeto;
  }
  void onCommandStart(KvEdCommandStackReactorArray* pReactors) override
  {
    m_log.push_back("ext:onCommandStart " + std::to_string(pReactors->length()));
  }
  void reserved() override {}
  void onErrorCreated(KvError*, void*, void*) override {}

 private:
  CommandLog& m_log;
  bool m_bVeto;
};

TEST_F(CommandStackTest, RootExtensionStartsAndMayVeto)
{
  KvSmartPtr<RecordingReactor> first = newRecorder(m_log, "A");
  KvSmartPtr<RecordingReactor> second = newRecorder(m_log, "B");
  m_stack->addReactor(first.get());
  m_stack->addReactor(second.get());
  KvSmartPtr<KvEdCommand> command = newScriptedCommand(m_log, u"G", u"RUN");
  // The extension lives for one pass of the loop, so its destructor unregisters it before the next
  // one registers.
  for (bool bVeto : {false, true}) {
    SCOPED_TRACE(bVeto ? "veto" : "no veto");
    RecordingExtension extension(m_log, bVeto);
    m_log.clear();
    m_stack->executeCommand(command.get(), nullptr);
    // The extension hears of the start before the reactors do, but is asked about a veto only
    // after "willStart" has gone out. A vetoed run therefore still needs a closing event, and the
    // reactors get "cancelled".
    CommandLog expected = {"ext:onCommandStart 2", "A:willStart RUN", "B:willStart RUN", "ext:cancelCommand 2"};
    // A veto keeps the body from running, so "execute RUN" is missing, yet executeCommand returns
    // normally instead of throwing a cancel.
    if (bVeto) {
      expected.insert(expected.end(), {"A:cancelled RUN", "B:cancelled RUN"});
    } else {
      expected.insert(expected.end(), {"execute RUN", "A:ended RUN", "B:ended RUN"});
    }
    EXPECT_EQ(m_log, expected);
  }
}

TEST_F(CommandStackTest, ReactorsChangingTheListDuringAnEvent)
{
  KvSmartPtr<RecordingReactor> first = newRecorder(m_log, "A");
  KvSmartPtr<RecordingReactor> second = newRecorder(m_log, "B");
  KvSmartPtr<RecordingReactor> late = newRecorder(m_log, "C");
  // A removes itself and adds C when a command starts: A hears nothing more, C hears from the
  // next event on.
  first->m_hook = [&](const std::string& event) {
    if (event == "willStart") {
      // The variable first still holds a reference, so a reactor can leave the list inside its own
      // callback without being destroyed there.
      m_stack->removeReactor(first.get());
      m_stack->addReactor(late.get());
    }
  };
  m_stack->addReactor(first.get());
  m_stack->addReactor(second.get());
  KvSmartPtr<KvEdCommand> command = newScriptedCommand(m_log, u"G", u"RUN");
  m_stack->executeCommand(command.get(), nullptr);
  EXPECT_EQ(m_log, CommandLog({"A:willStart RUN", "B:willStart RUN", "execute RUN", "B:ended RUN", "C:ended RUN"}));

  // A reactor removed by an earlier one is not called for the event under way.
  m_log.clear();
  late->m_hook = [&](const std::string& event) {
    if (event == "willStart")
      m_stack->removeReactor(second.get());
  };
  // The list is B, C at this point. Removing B and adding it again puts it behind C, while adding
  // C once more changes nothing because it is already listed. C now hears "willStart" before B and
  // can remove B before its turn.
  m_stack->removeReactor(second.get());
  m_stack->addReactor(late.get());
  m_stack->addReactor(second.get());
  ASSERT_EQ(m_stack->getReactors().length(), 2u);
  m_stack->executeCommand(command.get(), nullptr);
  // B hears neither event: it leaves the list while "willStart" is still going round, and it is no
  // longer there for "ended".
  EXPECT_EQ(m_log, CommandLog({"C:willStart RUN", "execute RUN", "C:ended RUN"}));
}

TEST_F(CommandStackTest, ReactorList)
{
  KvSmartPtr<RecordingReactor> first = newRecorder(m_log, "A");
  KvSmartPtr<RecordingReactor> second = newRecorder(m_log, "B");
  m_stack->addReactor(first.get());
  m_stack->addReactor(second.get());
  // A reactor is listed once however often it is added, and it keeps its place, so the length
  // stays 2 with A in front.
  m_stack->addReactor(first.get());
  KvEdCommandStackReactorArray reactors = m_stack->getReactors();
  ASSERT_EQ(reactors.length(), 2u);
  EXPECT_EQ(reactors.getAt(0).get(), first.get());
  // Arrays handed out share one buffer with the stack as long as the list is unchanged. Once a
  // reactor is removed, the stack's list has one entry while the array taken earlier keeps both.
  EXPECT_EQ(reactors.getPtr(), m_stack->getReactors().getPtr());
  // Removing a reactor that was never added is ignored.
  m_stack->removeReactor(newRecorder(m_log, "X").get());
  m_stack->removeReactor(first.get());
  EXPECT_EQ(m_stack->getReactors().length(), 1u);
  EXPECT_EQ(reactors.length(), 2u);
  EXPECT_EQ(codeOf([&] { m_stack->addReactor(nullptr); }), eNullObjectPointer);
}

TEST_F(CommandStackTest, UnknownCommandAnsweredByTheSecondReactor)
{
  KvSmartPtr<RecordingReactor> first = newRecorder(m_log, "A");
  KvSmartPtr<RecordingReactor> second = newRecorder(m_log, "B");
  KvSmartPtr<RecordingReactor> third = newRecorder(m_log, "C");
  // The supplied command belongs to no group of this stack; a reactor may answer with any command,
  // and it is run like a known one.
  second->m_answer = newScriptedCommand(m_log, u"Elsewhere", u"SUPPLIED");
  m_stack->addReactor(first.get());
  m_stack->addReactor(second.get());
  m_stack->addReactor(third.get());
  m_stack->executeCommand(KvString(u"mystery"), nullptr);
  // A has no answer, so the question passes to B; B's answer ends the asking, and C is never
  // asked. The run that follows is announced to all three, under the name of the supplied command
  // rather than the name typed.
  EXPECT_EQ(m_log, CommandLog({"A:unknown mystery", "B:unknown mystery", "A:willStart SUPPLIED", "B:willStart SUPPLIED",
                               "C:willStart SUPPLIED", "execute SUPPLIED", "A:ended SUPPLIED", "B:ended SUPPLIED",
                               "C:ended SUPPLIED"}));
  m_log.clear();
  // Called directly, the function only asks the reactors and returns the answer; it does not
  // execute it.
  EXPECT_EQ(kvedFireUnknownCommand(m_stack.get(), KvString(u"other"), nullptr).get(), second->m_answer.get());
  EXPECT_EQ(m_log, CommandLog({"A:unknown other", "B:unknown other"}));

  // Nobody answers: nothing runs and nothing fails.
  second->m_answer = nullptr;
  m_log.clear();
  m_stack->executeCommand(KvString(u"mystery"), nullptr);
  EXPECT_EQ(m_log, CommandLog({"A:unknown mystery", "B:unknown mystery", "C:unknown mystery"}));
  EXPECT_TRUE(kvedFireUnknownCommand(m_stack.get(), KvString(u"x"), nullptr).isNull());
  EXPECT_EQ(codeOf([&] { kvedFireUnknownCommand(nullptr, KvString(u"x"), nullptr); }), eNullObjectPointer);
}

TEST_F(CommandStackTest, RemovingCommandsAndGroups)
{
  add(u"A", u"ONE", u"EINS");
  add(u"B", u"TWO", u"ZWEI");
  add(u"B", u"THREE", u"DREI");
  add(u"C", u"FOUR", u"VIER");
  KvSmartPtr<RecordingReactor> reactor = newRecorder(m_log, "R");
  m_stack->addReactor(reactor.get());

  // The three ways to miss: an unknown group, a name that is in another group, and a group name in
  // the wrong case. All give eInvalidInput, and no reactor is told.
  EXPECT_EQ(codeOf([&] { m_stack->removeCmd(KvString(u"Z"), KvString(u"ONE")); }), eInvalidInput);
  EXPECT_EQ(codeOf([&] { m_stack->removeCmd(KvString(u"A"), KvString(u"TWO")); }), eInvalidInput);
  EXPECT_EQ(codeOf([&] { m_stack->removeCmd(KvString(u"a"), KvString(u"ONE")); }), eInvalidInput);
  EXPECT_TRUE(m_log.empty());

  // The last command takes its group with it; the list of groups closes over the gap.
  m_stack->removeCmd(KvString(u"B"), KvString(u"two"));
  EXPECT_EQ(found(u"zwei"), "-");
  EXPECT_EQ(found(u"drei"), "B/THREE");
  // The temporary smart pointer from the lookup lasts until the end of the statement, so the
  // command stays alive while it is being removed.
  m_stack->removeCmd(m_stack->lookupCmd(KvString(u"three"), 3, KvString()).get());
  // Asking for the commands of a missing group throws eInvalidKey, whereas a lookup in a missing
  // group just finds nothing.
  EXPECT_EQ(codeOf([&] { m_stack->newCmdIterator(KvString(u"B")); }), eInvalidKey);
  EXPECT_EQ(found(u"one"), "A/ONE");
  EXPECT_EQ(found(u"four"), "C/FOUR");
  EXPECT_EQ(m_log, CommandLog({"R:willBeRemoved TWO", "R:willBeRemoved THREE"}));

  m_log.clear();
  add(u"C", u"FIVE", u"FUENF");
  // ALPHA is added last but comes first by alphabet, so the removal order below can tell id order
  // from name order.
  add(u"C", u"ALPHA", u"ALPHA");
  m_log.clear();
  // Removing a group that does not exist is quietly accepted and sends no event, unlike removing a
  // command that does not exist.
  m_stack->removeGroup(KvString(u"Nowhere"));
  m_stack->removeGroup(KvString(u"C"));
  // In the id order of the global names, which is the order they were added in.
  EXPECT_EQ(m_log, CommandLog({"R:willBeRemoved FOUR", "R:willBeRemoved FIVE", "R:willBeRemoved ALPHA"}));
  EXPECT_EQ(found(u"four"), "-");
  EXPECT_EQ(found(u"one"), "A/ONE");
  m_stack->removeGroup(KvString(u"A"));
  EXPECT_TRUE(m_stack->newGroupIterator()->done());
  EXPECT_TRUE(m_stack->newCmdIterator()->done());
  // A removed group's name starts a new group.
  add(u"A", u"ONE", u"EINS");
  EXPECT_EQ(found(u"eins"), "A/ONE");
}

TEST_F(CommandStackTest, ReactorRemovingTheGroupItIsToldAbout)
{
  add(u"A", u"ONE", u"ONE");
  add(u"A", u"TWO", u"TWO");
  add(u"B", u"KEEP", u"KEEP");
  KvSmartPtr<RecordingReactor> reactor = newRecorder(m_log, "R");
  bool bRemoved = false;
  reactor->m_hook = [&](const std::string&) {
    // The hook's own calls send events to this same reactor, so the flag is set before them;
    // otherwise the hook would enter itself again and try to remove commands that are already
    // gone.
    if (!bRemoved) {
      bRemoved = true;
      m_stack->removeCmd(KvString(u"A"), KvString(u"TWO"));
      m_stack->removeCmd(KvString(u"A"), KvString(u"ONE"));
      add(u"C", u"NEW", u"NEW");
    }
  };
  m_stack->addReactor(reactor.get());
  // While this call is announcing the commands of A, the hook empties A, which drops the group,
  // and then creates C. The call has to notice that its group is gone, or it would remove C, which
  // now has A's old id.
  m_stack->removeGroup(KvString(u"A"));
  EXPECT_EQ(found(u"keep"), "B/KEEP");
  EXPECT_EQ(found(u"new"), "C/NEW");
  // C took the id that A gave up.
  EXPECT_EQ(namesOf(m_stack->newCmdIterator()), std::vector<std::string>({"NEW", "KEEP"}));
}

TEST_F(CommandStackTest, Iterators)
{
  add(u"G1", u"A1", u"A1");
  add(u"G2", u"B1", u"B1");
  add(u"G2", u"B2", u"B2");
  add(u"G3", u"C1", u"C1");
  EXPECT_EQ(namesOf(m_stack->newCmdIterator()), std::vector<std::string>({"A1", "B1", "B2", "C1"}));
  EXPECT_EQ(namesOf(m_stack->newCmdIterator(KvString(u"G2"))), std::vector<std::string>({"B1", "B2"}));

  // Groups newest first; each stands for its dictionary of global names.
  std::vector<std::string> groups;
  KvSmartPtr<KvRxIterator> it = m_stack->newGroupIterator();
  for (bool bEnded = it->done(); !bEnded; bEnded = it->next()) {
    KvSmartPtr<KvRxDictionary> names = KvRxDictionary::cast(it->object().get());
    ASSERT_FALSE(names.isNull());
    EXPECT_FALSE(names->isCaseSensitive());
    groups.push_back(utf8(KvEdCommand::cast(names->getAt(0).get())->groupName()) + ":" +
                     std::to_string(names->numItems()));
  }
  EXPECT_EQ(groups, std::vector<std::string>({"G3:1", "G2:2", "G1:1"}));
  EXPECT_TRUE(it->done());
  EXPECT_TRUE(it->next());
  EXPECT_THROW(it->object(), KvError_InvalidIndex);

  KvSmartPtr<KvRxIterator> all = m_stack->newCmdIterator();
  while (!all->done())
    all->next();
  EXPECT_FALSE(all->next());
  EXPECT_THROW(all->object(), KvError_InvalidIndex);
}

TEST_F(CommandStackTest, IteratingAGroupWhileRemovingItsCommands)
{
  add(u"G", u"A", u"A");
  add(u"G", u"B", u"B");
  add(u"H", u"C", u"C");
  std::vector<std::string> removed;
  for (KvSmartPtr<KvRxIterator> it = m_stack->newCmdIterator(KvString(u"G")); !it->done(); it->next()) {
    KvSmartPtr<KvEdCommand> command = KvEdCommand::cast(it->object().get());
    removed.push_back(utf8(command->globalName()));
    m_stack->removeCmd(command.get());
  }
  EXPECT_EQ(removed, std::vector<std::string>({"A", "B"}));
  std::vector<std::string> all;
  for (KvSmartPtr<KvRxIterator> it = m_stack->newCmdIterator(); !it->done(); it->next()) {
    KvSmartPtr<KvEdCommand> command = KvEdCommand::cast(it->object().get());
    all.push_back(utf8(command->globalName()));
    m_stack->removeGroup(command->groupName());
  }
  EXPECT_EQ(all, std::vector<std::string>({"C"}));
  // A group walk standing on a group that is removed ends after it.
  add(u"X", u"X1", u"X1");
  add(u"Y", u"Y1", u"Y1");
  KvSmartPtr<KvRxIterator> groups = m_stack->newGroupIterator();
  KvRxObjectPtr names = groups->object();
  m_stack->removeGroup(KvString(u"Y"));
  EXPECT_EQ(KvRxDictionary::cast(names.get())->numItems(), 1u);
  EXPECT_TRUE(groups->next());
}

// The group walk's next() answers whether the walk has ended, and agrees with done() after it.
TEST_F(CommandStackTest, GroupWalkNextAnswersWhetherTheWalkEnded)
{
  struct Case {
    const char* name;
    int nGroups;
    std::vector<bool> next;  // what successive next() calls return
  };
  const Case cases[] = {
      {"no group", 0, {true, true}},
      {"one group", 1, {true, true}},
      {"three groups", 3, {false, false, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KvSmartPtr<KvEdCommandStack> stack = KvEdCommandStack::createObject();
    for (int i = 0; i < c.nGroups; ++i)
      stack->addCommand(KvString(std::u16string(1, char16_t(u'A' + i)).c_str()), KvString(u"C"), KvString(u"C"), 0,
                        &noop, nullptr);
    KvSmartPtr<KvRxIterator> groups = stack->newGroupIterator();
    EXPECT_EQ(groups->done(), c.nGroups == 0);
    std::vector<bool> results;
    for (std::size_t i = 0; i < c.next.size(); ++i) {
      results.push_back(groups->next());
      EXPECT_EQ(groups->done(), results.back()) << "after next() " << i + 1;
    }
    EXPECT_EQ(results, c.next);
  }
}

TEST_F(CommandStackTest, IteratorsOutliveTheStack)
{
  KvSmartPtr<KvEdCommandStack> own = KvEdCommandStack::createObject();
  own->addCommand(KvString(u"G"), KvString(u"A"), KvString(u"A"), 0, &noop, nullptr);
  own->addCommand(KvString(u"H"), KvString(u"B"), KvString(u"B"), 0, &noop, nullptr);
  KvSmartPtr<KvRxIterator> all = own->newCmdIterator();
  KvSmartPtr<KvRxIterator> group = own->newCmdIterator(KvString(u"G"));
  KvSmartPtr<KvRxIterator> groups = own->newGroupIterator();
  own = nullptr;
  EXPECT_EQ(namesOf(all), std::vector<std::string>({"A", "B"}));
  EXPECT_EQ(namesOf(group), std::vector<std::string>({"A"}));
  EXPECT_FALSE(groups->next());
  EXPECT_TRUE(groups->next());
}

TEST_F(CommandStackTest, CommandRemovingItselfWhileItRuns)
{
  KvSmartPtr<RecordingReactor> reactor = newRecorder(m_log, "R");
  // The body captures this pointer by reference because the command does not exist yet when the
  // lambda is written. It is filled in before the run.
  KvEdCommand* pCommand = nullptr;
  KvSmartPtr<KvEdCommand> command = newScriptedCommand(m_log, u"G", u"SELF", [&] { m_stack->removeCmd(pCommand); });
  pCommand = command.get();
  m_stack->addCommand(pCommand);
  // From here on the command depends on the stack's references, and its own body removes those.
  // "ended SELF" still follows the removal, so the run has to hold the command itself until the
  // last event is out.
  command = nullptr;
  m_stack->addReactor(reactor.get());
  m_stack->executeCommand(pCommand, nullptr);
  EXPECT_EQ(m_log, CommandLog({"R:willStart SELF", "execute SELF", "R:willBeRemoved SELF", "R:ended SELF"}));
  EXPECT_EQ(found(u"self"), "-");
}

TEST_F(CommandStackTest, NullArguments)
{
  EXPECT_EQ(codeOf([&] { m_stack->addCommand(static_cast<const KvEdCommand*>(nullptr)); }), eNullObjectPointer);
  EXPECT_EQ(codeOf([&] { m_stack->executeCommand(static_cast<KvEdCommand*>(nullptr), nullptr); }), eNullObjectPointer);
  EXPECT_EQ(codeOf([&] { m_stack->removeCmd(static_cast<const KvEdCommand*>(nullptr)); }), eNullObjectPointer);
  m_stack->removeReactor(nullptr);
}

}  // namespace

namespace {

// Lookups see keys that were changed through the dictionary the group iterator hands out.
TEST_F(CommandStackTest, LookupSeesChangesMadeThroughAGroupsDictionary)
{
  add(u"Old", u"KEEP", u"KEEP");
  add(u"New", u"OTHER", u"OTHER");
  EXPECT_EQ(found(u"ext"), "-");
  KvSmartPtr<KvRxIterator> groups = m_stack->newGroupIterator();
  ASSERT_FALSE(groups->next());  // the older group
  KvSmartPtr<KvRxDictionary> names = KvRxDictionary::cast(groups->object().get());
  KvSmartPtr<KvEdCommand> outsider =
      KvEdCommand::createObject(KvString(u"Old"), KvString(u"EXT"), KvString(u"EXT"), 0, &noop, nullptr);
  std::uint32_t nId = 0;
  names->setAt(KvString(u"EXT"), outsider.get(), &nId);
  EXPECT_EQ(found(u"ext"), "Old/EXT");
  EXPECT_EQ(found(u"ext", KvEdCommandStack::kLocalNames), "-");
  // Values replaced by id are seen as well, null included.
  KvSmartPtr<KvEdCommand> replacement =
      KvEdCommand::createObject(KvString(u"Old"), KvString(u"REPL"), KvString(u"REPL"), 0, &noop, nullptr);
  names->setAt(nId, replacement.get());
  EXPECT_EQ(found(u"ext"), "Old/REPL");
  names->setAt(nId, nullptr);
  EXPECT_EQ(found(u"ext"), "-");
  names->setAt(nId, outsider.get());
  names->setKeyAt(nId, KvString(u"EXT2"));
  EXPECT_EQ(found(u"ext"), "-");
  EXPECT_EQ(found(u"Ext2"), "Old/EXT");
  names->remove(nId);
  EXPECT_EQ(found(u"ext2"), "-");
  names->remove(KvString(u"keep"));
  EXPECT_EQ(found(u"keep", KvEdCommandStack::kGlobalNames), "-");
  EXPECT_EQ(found(u"keep", KvEdCommandStack::kLocalNames), "Old/KEEP");
}

// Random additions and removals, with every lookup checked against a plain model of the groups
// searched newest first.
TEST_F(CommandStackTest, LookupsAgreeWithAModelOfTheGroupWalk)
{
  // Both maps use lower-case keys, which gives the same matching without case as the stack. The
  // command pointers hold no references, so an entry must leave the model together with the
  // command it points to.
  struct ModelGroup {
    std::string name;
    std::map<std::string, KvEdCommand*> global;
    std::map<std::string, KvEdCommand*> local;
  };
  std::vector<ModelGroup> model;  // newest first
  const auto fold = [](std::string text) {
    for (char& ch : text)
      ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
  };
  const auto groupAt = [&](const std::string& name) {
    // Group names are compared as they are, so "G1" and "g1" stay two groups in the model as in
    // the stack.
    return std::find_if(model.begin(), model.end(), [&](const ModelGroup& g) { return g.name == name; });
  };
  const std::vector<std::string> groupNames = {"G1", "g1", "G2", "G3"};
  const std::vector<std::string> commandNames = {"a", "B", "c", "D", "e", "f"};
  // The fixed seed gives the same sequence on each run, so a failing step number can be
  // reproduced.
  std::mt19937 random(20261222);
  const auto pick = [&](const std::vector<std::string>& pool) {
    std::string name = pool[random() % pool.size()];
    if (random() % 2 == 0)
      for (char& ch : name)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return name;
  };
  for (int step = 0; step < 2000; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    const std::string group = groupNames[random() % groupNames.size()];
    const std::string global = pick(commandNames);
    const std::string local = pick(commandNames);
    // Of the eight values, 0 to 4 add a command, 5 and 6 remove one, and 7 removes a whole group.
    // The surplus of additions keeps clashes and filled groups frequent.
    const unsigned operation = random() % 8;
    auto it = groupAt(group);
    if (operation < 5) {
      // Worked out before the call, from the chosen group alone: a taken global name or a taken
      // local name is enough. If the group holds a/B, adding C/b clashes on the local name.
      const bool bClash = it != model.end() && (it->global.count(fold(global)) || it->local.count(fold(local)));
      try {
        KvEdCommand* pCommand = m_stack->addCommand(qxtest::fromUtf8(group), qxtest::fromUtf8(global),
                                                    qxtest::fromUtf8(local), 0, &noop, nullptr);
        EXPECT_FALSE(bClash);
        if (it == model.end())
          it = model.insert(model.begin(), ModelGroup{group, {}, {}});
        it->global[fold(global)] = pCommand;
        it->local[fold(local)] = pCommand;
      } catch (const KvError& error) {
        EXPECT_TRUE(bClash);
        EXPECT_EQ(error.code(), eDuplicateName);
      }
    } else if (operation < 7) {
      const bool bPresent = it != model.end() && it->global.count(fold(global));
      // Read before the removal, which destroys the command.
      const std::string removedLocal = bPresent ? fold(utf8(it->global[fold(global)]->localName())) : "";
      try {
        m_stack->removeCmd(qxtest::fromUtf8(group), qxtest::fromUtf8(global));
        // Stops the test when the stack removed something the model does not know, because the
        // lines below may then use an end iterator.
        ASSERT_TRUE(bPresent);
        it->global.erase(fold(global));
        it->local.erase(removedLocal);
        // As in the stack, a group goes with its last command, and its name then starts again as
        // the newest group.
        if (it->global.empty())
          model.erase(it);
      } catch (const KvError& error) {
        EXPECT_FALSE(bPresent);
        EXPECT_EQ(error.code(), eInvalidInput);
      }
    } else {
      m_stack->removeGroup(qxtest::fromUtf8(group));
      if (it != model.end())
        model.erase(it);
    }
    // After each step all six names are looked up with each of the three flag values, 18 lookups,
    // so a wrong answer shows at the step that caused it.
    for (const std::string& name : commandNames) {
      for (std::int32_t flags = 1; flags <= 3; ++flags) {
        std::string expected = "-";
        for (const ModelGroup& g : model) {
          KvEdCommand* pFound = nullptr;
          // Within one group the local name is asked before the global one, and a hit of either
          // kind ends the walk. If the newest group holds a/B and C/a, "a" with flags 3 gives the
          // command C, and with flags 1 the command a.
          if ((flags & 2) && g.local.count(fold(name)))
            pFound = g.local.at(fold(name));
          else if ((flags & 1) && g.global.count(fold(name)))
            pFound = g.global.at(fold(name));
          if (pFound != nullptr) {
            expected = utf8(pFound->groupName()) + "/" + utf8(pFound->globalName());
            break;
          }
        }
        ASSERT_EQ(found(qxtest::fromUtf8(name).c_str(), flags), expected) << name << " flags " << flags;
      }
    }
  }
}

}  // namespace

namespace {

TEST_F(CommandStackTest, AStackGoesWithoutEventsAndReleasesWhatItHeld)
{
  KvSmartPtr<KvEdCommandStack> own = KvEdCommandStack::createObject();
  KvSmartPtr<RecordingReactor> reactor = newRecorder(m_log, "R");
  own->addReactor(reactor.get());
  // A minimal module that is never initialised; the test needs only its address to pass to
  // addCommand.
  class NoModule : public KvRxModuleImpl<KvRxModule> {
   public:
    NoModule() : KvRxModuleImpl<KvRxModule>(nullptr, KvString(u"none")) {}
    void initApp() override {}
    void uninitApp() override {}
  } module;
  const KvRxModule* pModule = &module;
  KvEdCommand* pOwned = own->addCommand(KvString(u"G"), KvString(u"A"), KvString(u"A"), 0, &noop, pModule);
  KvEdCommand* pPlain = own->addCommand(KvString(u"G"), KvString(u"B"), KvString(u"B"), 0, &noop, nullptr);
  EXPECT_EQ(pOwned->module(), pModule);
  // Outside any module's initApp there is no module to record.
  EXPECT_EQ(pPlain->module(), nullptr);
  // Holds the command beyond the life of the stack. It is declared after the module, so it is
  // released before the module is destroyed.
  KvSmartPtr<KvEdCommand> kept = pOwned;
  EXPECT_EQ(kept->numRefs(), 3);  // both names and this pointer
  // One reference is the test's, the other the stack's.
  EXPECT_EQ(reactor->numRefs(), 2);
  m_log.clear();
  // The stack goes without "willBeRemoved" for its commands, and gives up its references to
  // commands and reactors. The raw pointer pPlain has nothing to keep its command alive any longer
  // and must not be used after this.
  own = nullptr;
  EXPECT_TRUE(m_log.empty());
  EXPECT_EQ(kept->numRefs(), 1);
  EXPECT_EQ(reactor->numRefs(), 1);
}

}  // namespace
