#if !defined(_WIN32)
#include <dlfcn.h>
#include <link.h>
#include <sys/mman.h>
#endif
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include "QxChildRun.h"
#endif
#include "QxModuleEvents.h"
#include "QxTestHost.h"
#include "QxTestSupport.h"
#include "QxTestSystem.h"
#include "error/KvError.h"
#include "module/KvModuleErrorContexts.h"
#include "module/KvRxDynamicLinker.h"
#include "rx/KvRxInitialize.h"

namespace {

using qxtest::modulePath;
using qxtest::utf8;
typedef std::vector<std::string> Log;

using qxtest::codeOf;
using qxtest::errorOf;

std::string nameOf(KvRxModule* pModule) { return utf8(pModule->moduleName()); }

// Writes every event to the log, as "<event> <module name>".
class RecordingReactor : public KvRxDLinkerReactor {
 public:
  // The tag goes in front of each entry, so reactors sharing a log can be told apart: the tag
  // "late " gives "late loaded staticmod".
  explicit RecordingReactor(Log& log, const char* pTag = "") : m_log(log), m_tag(pTag) {}
  void rxAppWillBeLoaded(const KvString& name) override { add("willLoad", utf8(name)); }
  void rxAppLoaded(KvRxModule* pModule) override { add("loaded", nameOf(pModule)); }
  void rxAppLoadAborted(const KvString& name) override { add("loadAborted", utf8(name)); }
  void rxAppWillBeUnloaded(KvRxModule* pModule) override { add("willUnload", nameOf(pModule)); }
  void rxAppUnloaded(const KvString& name) override { add("unloaded", utf8(name)); }
  void rxAppUnloadAborted(KvRxModule* pModule) override { add("unloadAborted", nameOf(pModule)); }

 private:
  void add(const char* pEvent, const std::string& name) { m_log.push_back(m_tag + pEvent + " " + name); }
  Log& m_log;
  std::string m_tag;
};

// Module events reported by the test modules' initApp and uninitApp.
class EventSink : public qxtest::ModuleEventSink {
 public:
  explicit EventSink(Log& log) : m_log(log) {}
  void moduleEvent(const char* pModule, const char* pEvent) override
  {
    // Same "<event> <module name>" form as the reactor's entries, so one expected list can cover
    // both sources.
    m_log.push_back(std::string(pEvent) + " " + pModule);
  }

 private:
  Log& m_log;
};

// A module linked into the tests, with its behaviour set by the test.
class TestModule : public KvRxModuleImpl<KvRxModule> {
 public:
  enum Failure { kNone, kKvError, kOtherException, kInt };
  TestModule(const char16_t* pName, Log& log) : KvRxModuleImpl<KvRxModule>(nullptr, KvString(pName)), m_log(log) {}
  // Makes deletion by the linker visible in the log. The log must therefore outlive the module.
  ~TestModule() override { m_log.push_back("deleted " + nameOf(this)); }
  void initApp() override
  {
    // The " (loading)" mark appears just when the linker names this very module as the one being
    // loaded during the call.
    m_log.push_back("initApp " + nameOf(this) + (kvrxLoadingModule() == this ? " (loading)" : ""));
    // Fails after logging, so a call that throws still leaves its entry.
    fail(m_initFailure, "initApp failed");
  }
  void uninitApp() override
  {
    m_log.push_back("uninitApp " + nameOf(this));
    fail(m_uninitFailure, "uninitApp failed");
  }
  // Read at the time of the call, so a test can change the outcome between two operations on the
  // same module.
  Failure m_initFailure = kNone;
  Failure m_uninitFailure = kNone;

 private:
  static void fail(Failure failure, const char* pText)
  {
    if (failure == kKvError)
      throw KvError(KvString(u"") + qxtest::fromUtf8(pText));
    if (failure == kOtherException)
      throw std::runtime_error(pText);
    if (failure == kInt)
      throw 7;
  }
  Log& m_log;
};

// Gives each test a fresh runtime with an empty log. Members are destroyed in reverse order, so
// reactor and sink references go first, then the runtime, then the log.
class DynamicLinker : public testing::Test {
 protected:
  void SetUp() override
  {
    reactor = KvRxObjectImpl<RecordingReactor>::createObject(log);
    linker()->addReactor(reactor.get());
    sink = KvRxObjectImpl<EventSink>::createObject(log);
    kvrxServiceDictionary()->setAt(KvString(qxtest::kQxModuleEventsKey), sink.get());
  }
  void TearDown() override
  {
    // Runs while the runtime member is still alive, because both the dictionary and the linker are
    // reached through it.
    kvrxServiceDictionary()->remove(KvString(qxtest::kQxModuleEventsKey));
    linker()->removeReactor(reactor.get());
  }
  KvRxDynamicLinker* linker() { return kvrxDynamicLinker(); }
  qxtest::TestHost& host() { return runtime.host(); }
  std::vector<std::string> warnings()
  {
    std::vector<std::string> texts;
    for (const KvString& warning : host().warnings())
      texts.push_back(utf8(warning));
    return texts;
  }

  Log log;  // outlives the runtime: modules still loaded at the end log their unloading
  qxtest::RuntimeScope runtime;
  KvSmartPtr<RecordingReactor> reactor;
  KvSmartPtr<EventSink> sink;
};

TEST_F(DynamicLinker, LoadRecordsOnceLocksWhileHeldAndUnloadsCleanly)
{
  // The result is a counted reference. The first load leaves the count at 1, and each further load
  // of the same module adds one.
  KvRxModulePtr module = linker()->loadModule(modulePath("qxtest_good"), false);
  ASSERT_TRUE(module);
  EXPECT_EQ(log, (Log{"willLoad qxtest_good", "initApp qxtest_good", "loaded qxtest_good"}));
  EXPECT_EQ(module->numRefs(), 1);
  EXPECT_EQ(kvrxLoadingModule(), nullptr);

  // Already recorded, under any spelling of the name: the same object, one more reference, no events.
  log.clear();
  KvRxModulePtr again = linker()->loadModule(KvString(u"qxtest_good"), false);
  EXPECT_EQ(again.get(), module.get());
  EXPECT_EQ(module->numRefs(), 2);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(kvrxAppIsLoaded(KvString(u"qxtest_good.kvm")));
  EXPECT_FALSE(kvrxAppIsLoaded(KvString(u"qxtest_good"))) << "keys are compared unchanged";
  EXPECT_EQ(linker()->getModule(KvString(u"qxtest_good.kvm")).get(), module.get());
  EXPECT_FALSE(linker()->getModule(KvString(u"Qxtest_good.kvm"))) << "keys differ by case";

  // The module's class is registered, and knows its module.
  KvRxObjectPtr thing = kvrxCreateObject(KvString(u"QXGOODTHING"));
  ASSERT_TRUE(thing);
  EXPECT_EQ(thing->isA()->module(), module.get());
  // The object's class lives in the module, so the object is let go before the unloads below.
  thing.release();

  // Two references are left, module and again, so releasing one is not enough. The refused
  // attempts cause no events: the log checked after the successful unload holds just its three
  // entries.
  EXPECT_FALSE(linker()->unloadModule(KvString(u"qxtest_good"))) << "locked while held";
  again.release();
  EXPECT_FALSE(linker()->unloadModule(KvString(u"qxtest_good")));
  module.release();
  EXPECT_TRUE(linker()->unloadModule(KvString(u"qxtest_good")));
  EXPECT_EQ(log, (Log{"willUnload qxtest_good", "uninitApp qxtest_good", "unloaded qxtest_good"}));
  EXPECT_FALSE(kvrxCreateObject(KvString(u"QxGoodThing")));
  EXPECT_EQ(linker()->numModules(), 0);
  EXPECT_FALSE(linker()->unloadModule(KvString(u"qxtest_good"))) << "no longer in the table";
  // The streamed text is evaluated only when the check fails, so the list is not indexed while
  // empty.
  EXPECT_TRUE(warnings().empty()) << warnings()[0];
}

TEST_F(DynamicLinker, InitAppFailureUnloadsTheModule)
{
  // The module's own error reaches the caller, and the host is told to unload the library. Both
  // the throwing and the silent load report willLoad and then loadAborted.
  const KvString path = modulePath("qxtest_initfails");
  const KvError error = errorOf([&] { linker()->loadModule(path, false); });
  EXPECT_EQ(utf8(error.description()), "qxtest_initfails refuses to load");
  EXPECT_EQ(log, (Log{"willLoad qxtest_initfails", "loadAborted qxtest_initfails"}));
  EXPECT_EQ(host().unloadCount(), 1);
  EXPECT_EQ(kvrxLoadingModule(), nullptr);
  EXPECT_EQ(linker()->numModules(), 0) << "a failure that is thrown leaves no entry";

  // Silent: an empty result and a placeholder, which stops every further try.
  log.clear();
  EXPECT_FALSE(linker()->loadModule(path, true));
  EXPECT_EQ(log, (Log{"willLoad qxtest_initfails", "loadAborted qxtest_initfails"}));
  EXPECT_EQ(host().unloadCount(), 2);
  // A placeholder counts as loaded here although getModule returns nothing for it, so this answer
  // alone does not mean that a module can be used.
  EXPECT_TRUE(kvrxAppIsLoaded(KvString(u"qxtest_initfails.kvm")));
  EXPECT_EQ(linker()->numModules(), 1);
  EXPECT_FALSE(linker()->getModule(KvString(u"qxtest_initfails.kvm")));
  log.clear();
  // Clears the recorded requests, so the empty list below proves that the placeholder answered and
  // the host was not asked again.
  host().clearRecords();
  EXPECT_FALSE(linker()->loadModule(path, true));
  EXPECT_FALSE(linker()->loadModule(path, false)) << "even when not silent";
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(host().loadRequests().empty());
  EXPECT_EQ(utf8(kvrxLoadedApps()[0]), "qxtest_initfails.kvm");

  EXPECT_TRUE(linker()->unloadModule(path)) << "removing a placeholder";
  EXPECT_EQ(linker()->numModules(), 0);
}

// An exception of a class that the module's library defines outlives the module: the caller
// reads it and destroys it after the module is gone. A KvError reaches the caller as a copy of
// ours; any other exception as it was thrown, its library kept in the process.
TEST_F(DynamicLinker, AModulesOwnExceptionOutlivesItsLibrary)
{
  const KvError error = errorOf([&] { linker()->loadModule(modulePath("qxtest_initthrows"), false); });
  EXPECT_EQ(utf8(error.description()), "qxtest_initthrows: its own error");
  EXPECT_EQ(host().unloadCount(), 1);

  std::string text;
  try {
    linker()->loadModule(modulePath("qxtest_initthrowsstd"), true);
  } catch (const std::exception& e) {
    text = e.what();
  }
  EXPECT_EQ(text, "qxtest_initthrows: its own exception");
  EXPECT_EQ(host().unloadCount(), 2);
  EXPECT_EQ(linker()->numModules(), 0);
  EXPECT_EQ(log, (Log{"willLoad qxtest_initthrows", "loadAborted qxtest_initthrows", "willLoad qxtest_initthrowsstd",
                      "loadAborted qxtest_initthrowsstd"}));
}

TEST_F(DynamicLinker, MissingLibraries)
{
  EXPECT_FALSE(linker()->loadModule(KvString(u"/no/such/dir/nothing"), true));
  EXPECT_EQ(linker()->numModules(), 0) << "a library that is not there leaves no placeholder";
  // A name with a directory is tried as it stands, silently, then by its file name.
  const std::vector<KvString> requests = host().loadRequests();
  // The first request is the name unchanged. The second adds suffix and extension, so "nothing"
  // becomes "nothing_3.05_9.kvm" in the same directory.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0], KvString(u"/no/such/dir/nothing"));
  EXPECT_EQ(requests[1], KvString(u"/no/such/dir/nothing_3.05_9.kvm"));

  const KvError error = errorOf([&] { linker()->loadModule(KvString(u"nothing"), false); });
  // The cast gives null for another kind of context, so it also checks which error came through.
  const auto* pContext = dynamic_cast<const LoadPLXModuleErrorCtx*>(error.context());
  ASSERT_NE(pContext, nullptr) << "the services' error passes through";
  EXPECT_EQ(pContext->path(), KvString(u"nothing_3.05_9.kvm"));
}

// A half-copied module file is a load error, at every length: the host lives on.
TEST_F(DynamicLinker, TruncatedModuleFileIsALoadError)
{
  std::ifstream in(utf8(modulePath("qxtest_good")), std::ios::binary);
  const std::string image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::filesystem::path directory =
      std::filesystem::path(testing::TempDir()) / ("qx_cut_modules_" + std::to_string(getpid()));
  std::filesystem::create_directories(directory);
  const std::string file = (directory / "qxtest_cut_3.05_9.kvm").string();
  const KvString name = qxtest::fromUtf8((directory / "qxtest_cut").string());
  for (std::size_t size = 0; size < image.size(); size += 1024) {
    SCOPED_TRACE(size);
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(image.data(), static_cast<std::streamsize>(size));
    const KvError error = errorOf([&] { linker()->loadModule(name, false); });
    const auto* pContext = dynamic_cast<const LoadPLXModuleErrorCtx*>(error.context());
    ASSERT_NE(pContext, nullptr);
    EXPECT_NE(utf8(error.description()).find("the library file is damaged"), std::string::npos)
        << utf8(error.description());
    EXPECT_FALSE(linker()->loadModule(name, true));
  }
  EXPECT_TRUE(log.empty()) << "no module was ever created";
  EXPECT_EQ(linker()->numModules(), 0);
  std::filesystem::remove_all(directory);
}

TEST(KvRxDynamicLinkerServices, ServicesGivingNoModuleMeanFileNotFound)
{
  // Stands for services that report no error and give no module, which the linker itself has to
  // turn into an error.
  class NothingHost : public qxtest::TestHost {
   public:
    KvRxModule* loadModule(const KvString&, bool) override { return nullptr; }
  } host;
  // Started by hand because the host is a local object: the runtime must be shut down before the
  // host leaves scope, and its reference count is checked in between.
  kvrxInitialize(&host);
  const KvError error = errorOf([] { kvrxDynamicLinker()->loadModule(KvString(u"d/foo"), false); });
  EXPECT_EQ(error.code(), eFileNotFound);
  // The error carries the name the caller asked for, without the suffix or extension used for the
  // file.
  EXPECT_EQ(static_cast<const KvError_FileException&>(error).getFileName(), KvString(u"d/foo"));
  EXPECT_FALSE(kvrxDynamicLinker()->loadModule(KvString(u"d/foo"), true));
  kvrxUninitialize();
  EXPECT_EQ(host.numRefs(), 0) << "the linker let the services go";
}

TEST_F(DynamicLinker, HolderUnloadsFirstThenTheModuleItHeld)
{
  KvRxModulePtr b = linker()->loadModule(modulePath("qxtest_b"), false);
  ASSERT_TRUE(b);
  // Loading qxtest_b brings in qxtest_a: the whole load of qxtest_a sits between willLoad and
  // initApp of its holder.
  EXPECT_EQ(log, (Log{"willLoad qxtest_b", "willLoad qxtest_a", "initApp qxtest_a", "loaded qxtest_a",
                      "initApp qxtest_b", "loaded qxtest_b"}));
  b.release();
  log.clear();
  EXPECT_FALSE(linker()->unloadModule(KvString(u"qxtest_a"))) << "qxtest_b holds it";
  // One walk in key order would meet qxtest_a while qxtest_b still holds it. The sweep has to come
  // back to it after the holder is gone.
  EXPECT_TRUE(linker()->unloadUnreferenced());
  EXPECT_EQ(log, (Log{"willUnload qxtest_b", "uninitApp qxtest_b", "unloaded qxtest_b", "willUnload qxtest_a",
                      "uninitApp qxtest_a", "unloaded qxtest_a"}));
  EXPECT_EQ(linker()->numModules(), 0);
}

TEST_F(DynamicLinker, UnloadUnreferencedKeepsWhatIsHeldAndDropsPlaceholders)
{
  KvRxModulePtr good = linker()->loadModule(modulePath("qxtest_good"), false);
  EXPECT_FALSE(linker()->loadModule(modulePath("qxtest_initfails"), true));
  EXPECT_EQ(linker()->numModules(), 2);
  // False because a held module remains, yet the sweep still did its work: the placeholder is gone
  // and the count falls from 2 to 1.
  EXPECT_FALSE(linker()->unloadUnreferenced());
  EXPECT_EQ(linker()->numModules(), 1);
  KvString key;
  EXPECT_EQ(linker()->getModuleAt(0, key).get(), good.get());
  EXPECT_EQ(key, KvString(u"qxtest_good.kvm"));
  good.release();
  EXPECT_TRUE(linker()->unloadUnreferenced());
}

TEST_F(DynamicLinker, ReactorListChangesDuringAnEvent)
{
  Log otherLog;
  KvSmartPtr<RecordingReactor> late = KvRxObjectImpl<RecordingReactor>::createObject(otherLog, "late ");
  KvSmartPtr<RecordingReactor> removed = KvRxObjectImpl<RecordingReactor>::createObject(otherLog, "removed ");
  // Registered first, it removes the second reactor and adds a third at the first event.
  class Editor : public KvRxDLinkerReactor {
   public:
    Editor(KvRxDLinkerReactor* pRemove, KvRxDLinkerReactor* pAdd) : m_pRemove(pRemove), m_pAdd(pAdd) {}
    void rxAppWillBeLoaded(const KvString&) override
    {
      kvrxDynamicLinker()->removeReactor(m_pRemove);
      kvrxDynamicLinker()->addReactor(m_pAdd);
    }
    KvRxDLinkerReactor* m_pRemove;
    KvRxDLinkerReactor* m_pAdd;
  };
  // Takes the fixture's reactor out, so the log receives just what the module itself writes.
  linker()->removeReactor(reactor.get());
  KvSmartPtr<Editor> editor = KvRxObjectImpl<Editor>::createObject(removed.get(), late.get());
  linker()->addReactor(editor.get());
  linker()->addReactor(removed.get());
  // If the second call added another entry, the single removeReactor in Editor would leave one
  // behind and "removed " entries would show up.
  linker()->addReactor(removed.get());  // once only

  TestModule* pModule = new TestModule(u"staticmod", log);
  EXPECT_EQ(linker()->registerModule(pModule, false), pModule);
  // The reactor added during willLoad misses that event and hears the next one. The removed
  // reactor hears nothing, although it was registered when the event began.
  EXPECT_EQ(otherLog, (Log{"late loaded staticmod"}));
  EXPECT_EQ(log, (Log{"initApp staticmod (loading)"}));
  linker()->removeReactor(editor.get());
  linker()->removeReactor(late.get());
  linker()->removeReactor(late.get());  // absent: nothing
}

TEST_F(DynamicLinker, RegisterModuleRules)
{
  // Thrown even though the call is silent.
  EXPECT_EQ(errorOf([&] { linker()->registerModule(nullptr, true); }).code(), eNullObjectPointer);
  // The key comes from the module's own name without its directory and with the extension in lower
  // case: "dir/Same.KVM" is recorded as "Same.kvm".
  TestModule* pFirst = new TestModule(u"dir/Same.KVM", log);
  ASSERT_EQ(linker()->registerModule(pFirst, false), pFirst);
  EXPECT_TRUE(kvrxAppIsLoaded(KvString(u"Same.kvm")));
  // A second module under a key in the table is returned untouched.
  log.clear();
  // Lives on the stack, so the linker must not take ownership of it. The empty log shows that
  // neither initApp nor a reactor was called for it.
  TestModule second(u"Same", log);
  EXPECT_EQ(linker()->registerModule(&second, false), &second);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(linker()->getModule(KvString(u"Same.kvm")).get(), pFirst);
  log.push_back("end");  // second is destroyed at the end of the test, not by the linker
}

TEST_F(DynamicLinker, UninitAppKvErrorIsAWarningAndTheUnloadGoesOn)
{
  TestModule* pModule = new TestModule(u"fragile", log);
  pModule->m_uninitFailure = TestModule::kKvError;
  linker()->registerModule(pModule, false);
  log.clear();
  EXPECT_TRUE(linker()->unloadModule(KvString(u"fragile")));
  // After a KvError, unloadAborted takes the place of unloaded, but the module is still deleted
  // and its entry removed. A reactor must not take this event to mean that the module stays.
  EXPECT_EQ(log, (Log{"willUnload fragile", "uninitApp fragile", "unloadAborted fragile", "deleted fragile"}));
  // The warning joins the module's name with the description of the error that uninitApp threw.
  EXPECT_EQ(warnings(), (std::vector<std::string>{"Module fragile could not be unloaded cleanly: uninitApp failed"}));
  EXPECT_EQ(linker()->numModules(), 0);
}

// What an exception thrown by f is, in words: its type and text.
template <class F>
std::string thrownBy(F&& f)
{
  try {
    f();
  } catch (const std::runtime_error& e) {
    return std::string("runtime_error ") + e.what();
  } catch (int value) {
    return "int " + std::to_string(value);
  } catch (...) {
    return "other";
  }
  return "nothing";
}

// Any exception from initApp refuses the module as a KvError does, and reaches the caller as it
// was thrown, silent or not.
TEST_F(DynamicLinker, OtherExceptionsFromInitAppRefuseTheModule)
{
  struct Case {
    TestModule::Failure failure;
    bool silent;
    const char* thrown;
  };
  const Case cases[] = {{TestModule::kOtherException, false, "runtime_error initApp failed"},
                        {TestModule::kOtherException, true, "runtime_error initApp failed"},
                        {TestModule::kInt, false, "int 7"},
                        {TestModule::kInt, true, "int 7"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.thrown + std::string(c.silent ? " silent" : ""));
    log.clear();
    host().clearRecords();
    TestModule* pModule = new TestModule(u"odd", log);
    pModule->m_initFailure = c.failure;
    EXPECT_EQ(thrownBy([&] { linker()->registerModule(pModule, c.silent); }), c.thrown);
    EXPECT_EQ(log, (Log{"willLoad odd", "initApp odd (loading)", "loadAborted odd", "deleted odd"}));
    EXPECT_EQ(host().unloadCount(), 1);
    EXPECT_EQ(linker()->numModules(), 0);
    EXPECT_EQ(kvrxLoadingModule(), nullptr);
  }
}

// Reactors that throw while a module loads: the same as initApp throwing, and a reactor that
// throws while told of the abort does not keep the module.
class ThrowingReactor : public KvRxDLinkerReactor {
 public:
  bool m_bOnWillLoad = false, m_bOnAborted = false, m_bOnWillUnload = false;
  void rxAppWillBeLoaded(const KvString&) override { throwIf(m_bOnWillLoad, "willLoad"); }
  void rxAppLoadAborted(const KvString&) override { throwIf(m_bOnAborted, "loadAborted"); }
  void rxAppWillBeUnloaded(KvRxModule*) override { throwIf(m_bOnWillUnload, "willUnload"); }

 private:
  static void throwIf(bool bThrow, const char* pText)
  {
    if (bThrow)
      throw std::runtime_error(std::string("reactor failed at ") + pText);
  }
};

TEST_F(DynamicLinker, ThrowingReactorsWhileLoading)
{
  KvSmartPtr<ThrowingReactor> thrower = KvRxObjectImpl<ThrowingReactor>::createObject();
  linker()->addReactor(thrower.get());
  thrower->m_bOnWillLoad = true;
  EXPECT_EQ(thrownBy([&] { linker()->registerModule(new TestModule(u"first", log), true); }),
            "runtime_error reactor failed at willLoad");
  EXPECT_EQ(log, (Log{"willLoad first", "loadAborted first", "deleted first"}));

  log.clear();
  thrower->m_bOnWillLoad = false;
  thrower->m_bOnAborted = true;
  TestModule* pModule = new TestModule(u"second", log);
  pModule->m_initFailure = TestModule::kKvError;
  EXPECT_EQ(thrownBy([&] { linker()->registerModule(pModule, true); }), "runtime_error reactor failed at loadAborted");
  EXPECT_EQ(log, (Log{"willLoad second", "initApp second (loading)", "loadAborted second", "deleted second"}));
  EXPECT_EQ(linker()->numModules(), 0);
  EXPECT_EQ(kvrxLoadingModule(), nullptr);
  linker()->removeReactor(thrower.get());
}

// Outside the end of the runtime, an exception that is not a KvError from an unload passes on and
// the module stays.
TEST_F(DynamicLinker, OtherExceptionsFromUninitAppPassThroughAndKeepTheModule)
{
  TestModule* pModule = new TestModule(u"odd", log);
  pModule->m_uninitFailure = TestModule::kOtherException;
  linker()->registerModule(pModule, false);
  log.clear();
  EXPECT_THROW(linker()->unloadModule(KvString(u"odd")), std::runtime_error);
  EXPECT_EQ(log, (Log{"willUnload odd", "uninitApp odd", "unloadAborted odd"}));
  EXPECT_TRUE(kvrxAppIsLoaded(KvString(u"odd.kvm"))) << "the entry stays";
  pModule->m_uninitFailure = TestModule::kNone;
}

// At the last kvrxUninitialize nobody is left to handle an exception from an unload: each one is a
// warning and the tear-down goes on to the end.
TEST(KvRxDynamicLinkerEnd, ExceptionsOfAnyKindWhileTheRuntimeEndsAreWarnings)
{
  Log log;
  qxtest::TestHost host;
  kvrxInitialize(&host);
  TestModule* pThrowsInt = new TestModule(u"throwsint", log);
  pThrowsInt->m_uninitFailure = TestModule::kInt;
  TestModule* pThrowsStd = new TestModule(u"throwsstd", log);
  pThrowsStd->m_uninitFailure = TestModule::kOtherException;
  TestModule* pWatched = new TestModule(u"watched", log);
  kvrxDynamicLinker()->registerModule(pThrowsInt, false);
  kvrxDynamicLinker()->registerModule(pThrowsStd, false);
  kvrxDynamicLinker()->registerModule(pWatched, false);
  KvSmartPtr<ThrowingReactor> thrower = KvRxObjectImpl<ThrowingReactor>::createObject();
  kvrxDynamicLinker()->addReactor(thrower.get());
  thrower->m_bOnWillUnload = true;
  log.clear();
  EXPECT_NO_THROW(kvrxUninitialize());
  EXPECT_EQ(codeOf([] { kvrxDynamicLinker(); }), eRuntimeNotInitialized) << "the runtime ended";
  EXPECT_EQ(log, (Log{"deleted throwsint", "deleted throwsstd", "deleted watched"}))
      << "the reactor threw before each uninitApp";
  std::vector<std::string> warnings;
  for (const KvString& warning : host.warnings())
    warnings.push_back(utf8(warning));
  const std::string reactorText = "reactor failed at willUnload";
  EXPECT_EQ(warnings, (std::vector<std::string>{"Module throwsint could not be unloaded cleanly: " + reactorText,
                                                "Module throwsstd could not be unloaded cleanly: " + reactorText,
                                                "Module watched could not be unloaded cleanly: " + reactorText}));

  // Without the reactor, the modules' own exceptions.
  log.clear();
  kvrxInitialize(&host);
  host.clearRecords();
  pThrowsInt = new TestModule(u"throwsint", log);
  pThrowsInt->m_uninitFailure = TestModule::kInt;
  pThrowsStd = new TestModule(u"throwsstd", log);
  pThrowsStd->m_uninitFailure = TestModule::kOtherException;
  kvrxDynamicLinker()->registerModule(pThrowsInt, false);
  kvrxDynamicLinker()->registerModule(pThrowsStd, false);
  EXPECT_NO_THROW(kvrxUninitialize());
  warnings.clear();
  for (const KvString& warning : host.warnings())
    warnings.push_back(utf8(warning));
  EXPECT_EQ(
      warnings,
      (std::vector<std::string>{
          "Module throwsint could not be unloaded cleanly: an exception that is neither a KvError nor a std::exception",
          "Module throwsstd could not be unloaded cleanly: uninitApp failed"}));
  EXPECT_EQ(log, (Log{"initApp throwsint (loading)", "initApp throwsstd (loading)", "uninitApp throwsint",
                      "deleted throwsint", "uninitApp throwsstd", "deleted throwsstd"}));
}

// Names that are empty or only blanks name no module.
TEST_F(DynamicLinker, BlankModuleNamesAreRefused)
{
  for (const char16_t* pName : {u"", u"  ", u"\t", u"dir/", u" .kvm", u"/x/ \t"}) {
    SCOPED_TRACE(utf8(KvString(pName)));
    EXPECT_EQ(codeOf([&] { linker()->loadModule(KvString(pName), true); }), eInvalidInput);
    KvString text(pName);
    const bool bBlankText = text.trimLeft().isEmpty();
    if (bBlankText) {
      EXPECT_EQ(codeOf([&] { linker()->loadApp(KvString(pName), true); }), eInvalidInput);
    }
    TestModule module(pName, log);
    EXPECT_EQ(codeOf([&] { linker()->registerModule(&module, true); }), eInvalidInput);
  }
  EXPECT_EQ(linker()->numModules(), 0);
  EXPECT_TRUE(host().loadRequests().empty());
  // A leading dot is a name, not an extension.
  TestModule* pDotted = new TestModule(u".hidden", log);
  EXPECT_EQ(linker()->registerModule(pDotted, false), pDotted);
  EXPECT_TRUE(linker()->unloadModule(KvString(u".hidden")));
}

TEST_F(DynamicLinker, KvErrorInInitAppOfAStaticModule)
{
  TestModule* pModule = new TestModule(u"refuses", log);
  pModule->m_initFailure = TestModule::kKvError;
  // Silent, so the refusal becomes a null result. The linker has deleted the module, as the log
  // shows, and pModule must not be used after this.
  EXPECT_EQ(linker()->registerModule(pModule, true), nullptr);
  EXPECT_EQ(log, (Log{"willLoad refuses", "initApp refuses (loading)", "loadAborted refuses", "deleted refuses"}));
  EXPECT_EQ(linker()->numModules(), 0) << "registerModule alone makes no placeholder";
}

TEST_F(DynamicLinker, TableWalksAndPlaceholders)
{
  EXPECT_FALSE(linker()->loadModule(modulePath("qxtest_initfails"), true));
  linker()->registerModule(new TestModule(u"beta", log), false);
  linker()->registerModule(new TestModule(u"Alpha", log), false);
  EXPECT_EQ(linker()->numModules(), 3);
  // The walk follows the order of the keys, not the order of registration, which was the reverse
  // here.
  const char* const keys[] = {"Alpha.kvm", "beta.kvm", "qxtest_initfails.kvm"};
  KvString key;
  for (int i = 0; i < 3; ++i) {
    KvRxModulePtr module = linker()->getModuleAt(i, key);
    EXPECT_EQ(utf8(key), keys[i]);
    EXPECT_EQ(bool(module), i < 2) << "a placeholder has no module";
  }
  EXPECT_EQ(utf8(kvrxLoadedApps()[2]), "qxtest_initfails.kvm");
  EXPECT_EQ(kvrxLoadedApps().length(), 3u);
  // A negative index is taken as 0, while one past the end gives no module and empties the key.
  EXPECT_TRUE(linker()->getModuleAt(-5, key));
  EXPECT_EQ(utf8(key), "Alpha.kvm");
  EXPECT_FALSE(linker()->getModuleAt(3, key));
  EXPECT_TRUE(key.isEmpty());
  // A module that names itself differently is recorded under its own name, with a placeholder
  // under the name asked for.
  static Log* s_pLog = &log;
  static const STATIC_MODULE_DESC table[] = {
      {u"alias_3.05_9", [](const KvString&) -> KvRxModule* { return new TestModule(u"realname", *s_pLog); }},
      {nullptr, nullptr}};
  kvrxInitStaticModuleMap(table);
  // The name "alias" becomes the file name "alias_3.05_9.kvm", which matches the table entry
  // "alias_3.05_9" plus ".kvm". The table entry therefore has to carry the suffix.
  KvRxModulePtr module = linker()->loadModule(KvString(u"alias"), false);
  ASSERT_TRUE(module);
  EXPECT_EQ(utf8(module->moduleName()), "realname");
  EXPECT_TRUE(kvrxAppIsLoaded(KvString(u"realname.kvm")));
  EXPECT_TRUE(kvrxAppIsLoaded(KvString(u"alias.kvm")));
  EXPECT_FALSE(linker()->getModule(KvString(u"alias.kvm")));
  kvrxInitStaticModuleMap(nullptr);
}

// The entry points below are plain functions without state, so a test must set this before either
// of them runs.
Log* g_pInternalLog = nullptr;
KvRxModule* makeInternal(const KvString& name)
{
  return new TestModule(name == KvString(u"unlisted") ? u"unlisted" : u"listed", *g_pInternalLog);
}
// Ignores the name asked for, so the module is recorded as "unlisted2.kvm" even when it is loaded
// as "somewhere".
KvRxModule* makeUnlisted(const KvString&) { return new TestModule(u"unlisted2", *g_pInternalLog); }

TEST_F(DynamicLinker, LoadModuleInternal)
{
  g_pInternalLog = &log;
  static const STATIC_MODULE_DESC table[] = {{u"listed_3.05_9", &makeInternal}, {nullptr, nullptr}};
  kvrxInitStaticModuleMap(table);
  // Found through the table by the linker's own load.
  KvRxModule* pListed = kvrxLoadModuleInternal(KvString(u"listed"), &makeInternal);
  ASSERT_NE(pListed, nullptr);
  EXPECT_EQ(pListed->numRefs(), 0) << "the reference of the load is dropped";
  // Another name with the same entry point: loaded by the entry's name.
  EXPECT_EQ(kvrxLoadModuleInternal(KvString(u"other"), &makeInternal), pListed);
  // An entry point not in the table: it makes the module and the module is registered.
  KvRxModule* pUnlisted = kvrxLoadModuleInternal(KvString(u"somewhere"), &makeUnlisted);
  ASSERT_NE(pUnlisted, nullptr);
  EXPECT_TRUE(kvrxAppIsLoaded(KvString(u"unlisted2.kvm")));
  // With no entry point and a name that cannot be found, the result is null and nothing is thrown.
  EXPECT_EQ(kvrxLoadModuleInternal(KvString(u"nowhere"), nullptr), nullptr);
  kvrxInitStaticModuleMap(nullptr);
}

TEST_F(DynamicLinker, LoadAppSearchesPath)
{
  // The bare file name is found in an absolute "PATH" entry.
  const std::string directory = utf8(qxtest::moduleDirectory());
  const std::string sep(1, qxtest::pathListSeparator());
  qxtest::setEnvironment("PATH", "relative/dir" + sep + sep + directory);
  KvRxModulePtr module = linker()->loadApp(KvString(u"  qxtest_good "), false);
  ASSERT_TRUE(module);
  EXPECT_EQ(host().loadRequests().back(), KvString(u"qxtest_good_3.05_9.kvm"));
  module.release();
  EXPECT_TRUE(linker()->unloadModule(KvString(u"qxtest_good.kvm")));
}

TEST_F(DynamicLinker, LeftoversAreReported)
{
  KvRxModulePtr leaky = linker()->loadModule(modulePath("qxtest_leaky"), false);
  leaky.release();
  EXPECT_TRUE(linker()->unloadModule(KvString(u"qxtest_leaky")));
  EXPECT_EQ(
      warnings(),
      (std::vector<std::string>{"Module \"qxtest_leaky\" was unloaded but left class \"QxLeakyThing\" registered"}));
  // What the host can do about it: retire the descriptor the module forgot.
  KvSmartPtr<KvRxClass> leftover = KvRxClass::cast(kvrxClassDictionary()->getAt(KvString(u"QxLeakyThing")).get());
  ASSERT_TRUE(leftover);
  deleteKvRxClass(leftover.get());
  EXPECT_FALSE(kvrxClassDictionary()->has(KvString(u"QxLeakyThing")));
}

// The class finder is registered with each lifetime of the runtime and removed with it: a second
// lifetime reports a leftover once, not once per lifetime so far.
TEST(KvRxDynamicLinkerLeftovers, EveryLifetimeOfTheRuntimeReportsALeftoverOnce)
{
  qxtest::TestHost host;
  for (int lifetime = 1; lifetime <= 2; ++lifetime) {
    SCOPED_TRACE(lifetime);
    ASSERT_TRUE(kvrxInitialize(&host));
    const std::size_t before = host.warnings().size();
    kvrxDynamicLinker()->loadModule(modulePath("qxtest_leaky"), false).release();
    EXPECT_TRUE(kvrxDynamicLinker()->unloadModule(KvString(u"qxtest_leaky")));
    ASSERT_EQ(host.warnings().size(), before + 1);
    EXPECT_EQ(utf8(host.warnings().back()),
              "Module \"qxtest_leaky\" was unloaded but left class \"QxLeakyThing\" registered");
    deleteKvRxClass(KvRxClass::cast(kvrxClassDictionary()->getAt(KvString(u"QxLeakyThing")).get()).get());
    kvrxUninitialize();
  }
}

TEST_F(DynamicLinker, LibraryThatStaysLoadedIsReported)
{
  const KvString path = modulePath("qxtest_good");
  void* hExtra = qxtest::openLibraryApart(utf8(path));  // someone else keeps it open
  ASSERT_NE(hExtra, nullptr);
  KvRxModulePtr module = linker()->loadModule(path, false);
  module.release();
  EXPECT_TRUE(linker()->unloadModule(KvString(u"qxtest_good")));
  EXPECT_EQ(warnings(),
            (std::vector<std::string>{"Module \"qxtest_good\": its library is still loaded after it was closed"}));
  qxtest::closeLibraryApart(hExtra);
}

// A Linux fact: a forked child, and the module's ELF segments made unexecutable in it.
#if !defined(_WIN32)
// Once the last reference is dropped another thread may unload the module and unmap its library,
// so dropping it must not run the module's code. Shown in a child whose module code is made
// non-executable before the reference goes.
TEST_F(DynamicLinker, TheLastReleaseRunsNoModuleCode)
{
  KvRxModulePtr module = linker()->loadModule(modulePath("qxtest_good"), false);
  ASSERT_TRUE(module);
  const qxtest::ChildResult result = qxtest::runInChild([&] {
    dl_iterate_phdr(
        [](struct dl_phdr_info* pInfo, std::size_t, void*) {
          if (pInfo->dlpi_name == nullptr ||
              std::string(pInfo->dlpi_name).find("qxtest_good_3.05_9") == std::string::npos)
            return 0;
          const long page = sysconf(_SC_PAGESIZE);
          for (int i = 0; i < pInfo->dlpi_phnum; ++i) {
            const ElfW(Phdr)& segment = pInfo->dlpi_phdr[i];
            if (segment.p_type != PT_LOAD || (segment.p_flags & PF_X) == 0)
              continue;
            // The loader gives the library's base as an integer.
            char* const pSegment =
                reinterpret_cast<char*>(pInfo->dlpi_addr) + segment.p_vaddr;  // NOLINT(performance-no-int-to-ptr)
            char* const pBegin = pSegment - (reinterpret_cast<std::uintptr_t>(pSegment) & std::uintptr_t(page - 1));
            mprotect(pBegin, static_cast<std::size_t>(pSegment + segment.p_memsz - pBegin), PROT_READ);
          }
          return 1;
        },
        nullptr);
    module.release();
    return 0;
  });
  EXPECT_EQ(result.end, qxtest::ChildEnd::kExited) << "the module's own code ran";
  module.release();
  EXPECT_TRUE(linker()->unloadModule(KvString(u"qxtest_good")));
}
#endif

TEST(KvRxDynamicLinkerNoRuntime, FreeFunctionsWithoutALinker)
{
  // No runtime is started here. Asking for the linker throws, while the query functions below
  // answer as if the table were empty.
  EXPECT_EQ(errorOf([] { kvrxDynamicLinker(); }).code(), eRuntimeNotInitialized);
  EXPECT_FALSE(kvrxAppIsLoaded(KvString(u"foo.kvm")));
  EXPECT_TRUE(kvrxLoadedApps().isEmpty());
  EXPECT_EQ(kvrxLoadingModule(), nullptr);
}

}  // namespace
