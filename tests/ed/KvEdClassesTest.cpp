#include <gtest/gtest.h>

#include <memory>

#include <vector>

#include "QxCommandScope.h"
#include "rx/KvRxInitialize.h"
#include "QxTestSupport.h"
#include "ed/KvEdCommandContext.h"
#include "ed/KvEdFunctionIO.h"
#include "ed/KvEdInputTracker.h"
#include "ed/KvEdLispEngine.h"
#include "ed/KvEdUserIO.h"
#include "rx/KvRxClass.h"

namespace {

using qxtest::utf8;

// One row of expected registration. It holds the functions and not their results, because desc()
// is null while a class is unregistered; they are called at the time of the check.
struct ClassCase {
  KvRxClass* (*desc)();
  const char* name;
  KvRxClass* (*parent)();
};

// The classes must be registered by now. Only classes whose create() throws eNotImplemented fit in
// the table, so KvEdCommandStack, which can be made by name, is checked separately.
void expectRegistered(const std::vector<ClassCase>& cases)
{
  KvSmartPtr<KvRxDictionary> classes = kvrxClassDictionary();
  for (const ClassCase& c : cases) {
    SCOPED_TRACE(c.name);
    KvRxClass* pDesc = c.desc();
    // Ends this function, not the calling test, before the null descriptor would be used below.
    ASSERT_NE(pDesc, nullptr);
    EXPECT_EQ(utf8(pDesc->name()), c.name);
    EXPECT_EQ(pDesc->myParent(), c.parent());
    EXPECT_EQ(classes->getAt(qxtest::fromUtf8(c.name)).get(), pDesc);
    // Interfaces only: their descriptors make nothing.
    try {
      pDesc->create();
      // Reached only if create() returns; without it a class that can be made would pass
      // unnoticed.
      ADD_FAILURE() << "created";
    } catch (const KvError& error) {
      EXPECT_EQ(error.code(), eNotImplemented);
    }
  }
}

TEST(KvEdClasses, CommandClassesRegisterInOrderAndUnregister)
{
  // The runtime registers the command classes and unregisters them at its end.
  auto runtime = std::make_unique<qxtest::RuntimeScope>();
  expectRegistered({{&KvEdCommandContext::desc, "KvEdCommandContext", &KvRxObject::desc},
                    {&KvEdCommand::desc, "KvEdCommand", &KvRxObject::desc},
                    {&KvEdCommandStackReactor::desc, "KvEdCommandStackReactor", &KvRxObject::desc},
                    {&KvEdUserIO::desc, "KvEdUserIO", &KvRxObject::desc}});
  // Our own reference keeps the dictionary usable after runtime.reset(), where the last checks
  // look for entries that must have gone.
  KvSmartPtr<KvRxDictionary> classes = kvrxClassDictionary();
  EXPECT_TRUE(classes->has(KvString(u"GroupHolder")));
  // GroupHolder has an entry but cannot be made by name. The stack's lower-case name below does
  // work, so letter case is no obstacle to the lookup.
  EXPECT_THROW(kvrxCreateObject(KvString(u"groupholder")), KvError);
  // The one command class that can be made by name is the stack.
  KvRxObjectPtr stack = kvrxCreateObject(KvString(u"kvedcommandstack"));
  ASSERT_FALSE(stack.isNull());
  EXPECT_EQ(stack->isA(), KvEdCommandStack::desc());
  EXPECT_FALSE(KvEdCommandStack::cast(stack.get()).isNull());
  // Release the object while its class is still registered; the reset below takes the descriptor
  // away.
  stack = nullptr;
  runtime.reset();
  EXPECT_EQ(KvEdCommandStack::desc(), nullptr);
  EXPECT_EQ(KvEdCommand::desc(), nullptr);
  EXPECT_FALSE(classes->has(KvString(u"GroupHolder")));
  EXPECT_FALSE(classes->has(KvString(u"KvEdUserIO")));
}

TEST(KvEdClasses, TrackersAndFunctionIORegisterOnlyWhenAsked)
{
  qxtest::RuntimeScope runtime;
  EXPECT_EQ(KvEdInputTracker::desc(), nullptr);
  EXPECT_EQ(KvEdFunctionIO::desc(), nullptr);
  // A base class goes before those derived from it: KvEdInputTracker before the other trackers,
  // KvEdPointTracker before KvEdPointDefTracker.
  KvEdFunctionIO::rxInit();
  KvEdInputTracker::rxInit();
  KvEdIntegerTracker::rxInit();
  KvEdRealTracker::rxInit();
  KvEdStringTracker::rxInit();
  KvEdPointTracker::rxInit();
  KvEdPointDefTracker::rxInit();
  KvEdColorTracker::rxInit();
  expectRegistered({{&KvEdFunctionIO::desc, "KvEdFunctionIO", &KvRxObject::desc},
                    {&KvEdInputTracker::desc, "KvEdInputTracker", &KvRxObject::desc},
                    {&KvEdIntegerTracker::desc, "KvEdIntegerTracker", &KvEdInputTracker::desc},
                    {&KvEdRealTracker::desc, "KvEdRealTracker", &KvEdInputTracker::desc},
                    {&KvEdStringTracker::desc, "KvEdStringTracker", &KvEdInputTracker::desc},
                    {&KvEdPointTracker::desc, "KvEdPointTracker", &KvEdInputTracker::desc},
                    {&KvEdPointDefTracker::desc, "KvEdPointDefTracker", &KvEdPointTracker::desc},
                    {&KvEdColorTracker::desc, "KvEdColorTracker", &KvEdInputTracker::desc}});
  // The table compares direct parents only. This goes two steps up, from KvEdPointDefTracker
  // through KvEdPointTracker to KvEdInputTracker.
  EXPECT_TRUE(KvEdPointDefTracker::desc()->isDerivedFrom(KvEdInputTracker::desc()));
  // Derived classes leave before their bases, and all of them before the runtime ends with the
  // scope.
  KvEdPointDefTracker::rxUninit();
  KvEdColorTracker::rxUninit();
  KvEdPointTracker::rxUninit();
  KvEdStringTracker::rxUninit();
  KvEdRealTracker::rxUninit();
  KvEdIntegerTracker::rxUninit();
  KvEdInputTracker::rxUninit();
  KvEdFunctionIO::rxUninit();
  EXPECT_EQ(KvEdPointDefTracker::desc(), nullptr);
}

TEST(KvEdClasses, LispClassesAndTheirEmptyHandlers)
{
  auto runtime = std::make_unique<qxtest::RuntimeScope>();  // registers the Lisp classes
  expectRegistered({{&KvEdLispEngineReactor::desc, "KvEdLispEngineReactor", &KvRxObject::desc},
                    {&KvEdLispEngine::desc, "KvEdLispEngine", &KvRxObject::desc},
                    {&KvEdLispModule::desc, "KvEdLispModule", &KvRxModule::desc}});
  // A reactor that overrides nothing hears every event without effect.
  class Quiet : public KvEdLispEngineReactor {};
  KvSmartPtr<KvEdLispEngineReactor> reactor = KvRxObjectImpl<Quiet, KvEdLispEngineReactor>::createObject();
  // The engine pointer is null, so these calls also show that the default handlers do not use it.
  reactor->lispWillStart(nullptr, KvString(u"(+ 1 2)"));
  reactor->lispEnded(nullptr);
  reactor->lispCancelled(nullptr);
  // Quiet declares no descriptor of its own, so isA() answers with that of its base.
  EXPECT_EQ(reactor->isA(), KvEdLispEngineReactor::desc());
  reactor = nullptr;
  runtime.reset();
  EXPECT_EQ(KvEdLispModule::desc(), nullptr);
}

TEST(KvEdClasses, RegisteredCommandsEntry)
{
  auto runtime = std::make_unique<qxtest::RuntimeScope>();  // stores the runtime's stack
  KvSmartPtr<KvEdCommandStack> stack = kvedRegCmds();
  ASSERT_FALSE(stack.isNull());
  EXPECT_EQ(kvrxSysRegistry()->getAt(KvString(u"KVRX_REGISTERED_COMMANDS")).get(), stack.get());
  EXPECT_EQ(kvedRegCmds().get(), stack.get());
  stack = nullptr;
  // Something else stored under the key is no command stack.
  kvrxSysRegistry()->setAt(KvString(kKvedRegisteredCommandsKey), kvrxCreateRxDictionary().get());
  EXPECT_TRUE(kvedRegCmds().isNull());
  kvrxSysRegistry()->remove(KvString(kKvedRegisteredCommandsKey));
  EXPECT_TRUE(kvedRegCmds().isNull());
  runtime.reset();
  EXPECT_EQ(qxtest::codeOf([] { kvedRegCmds(); }), eRuntimeNotInitialized);
}

// Without a runtime there is no registry to read: an error, not an empty "no entry".
TEST(KvEdClasses, NoStackWithoutRuntime)
{
  EXPECT_EQ(qxtest::codeOf([] { kvedRegCmds(); }), eRuntimeNotInitialized);
}

}  // namespace
