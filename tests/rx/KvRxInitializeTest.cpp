/*
 * Exercises the process-wide runtime that kvrxInitialize brings up and kvrxUninitialize takes
 * down: what exists between the two calls, how nested levels count, and what can delay the end.
 * The registry, the class and service dictionaries, the dynamic linker and the host's reference
 * count are the state being watched. Because that state is shared by the whole process, a test
 * ends with the runtime down, through a RuntimeScope or through its own calls. Classes defined
 * here join the class dictionary by rxInit while the runtime is up, and objects are then made from
 * them by name.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "QxTestHost.h"
#include "QxTestSupport.h"
#include "QxTestSystem.h"
#include "dict/KvRxDictionaryIterator.h"
#include "error/KvError.h"
#include "module/KvRxDynamicLinker.h"
#include "rx/KvRxInitialize.h"

class HostThing : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(HostThing);
};
KV_RX_DEFINE_CONCRETE(HostThing, KvRxObject, "HostThing");

// Its name can be registered like that of HostThing, but creating an object from it raises
// eNotImplemented. That separates a class which is known but cannot be made from an unknown name,
// which gives a null pointer.
class HostAbstract : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(HostAbstract);
};
KV_RX_DEFINE_ABSTRACT(HostAbstract, KvRxObject, "HostAbstract");

namespace {

using qxtest::utf8;

using qxtest::codeOf;
using qxtest::errorOf;

// The directory of the runtime library, as the runtime puts it on "PATH".
std::string runtimeDirectory()
{
  std::string path = qxtest::runtimeLibraryFile();
  EXPECT_FALSE(path.empty());
  // Strips the file name but leaves the separator in place, so "/opt/kv/libx.so" becomes
  // "/opt/kv/". A path without a separator ends up empty, which also stops the loop.
  while (!path.empty() && !qxtest::isDirectorySeparator(path.back()))
    path.pop_back();
  return path;
}

std::string pathVariable()
{
  std::string value;
  // The marker keeps an unset variable apart from one that is set to an empty string.
  return qxtest::getEnvironment("PATH", value) ? value : "<unset>";
}

TEST(KvRxInitialize, NestingCountsAndTheLastCallTearsDown)
{
  qxtest::TestHost host;
  EXPECT_TRUE(kvrxInitialize(&host));
  EXPECT_EQ(host.numRefs(), 1) << "the linker holds the services";
  // Only the call that brings the runtime up returns true and takes the host. The inner call
  // merely adds a level, so this second host gains no reference and the first one stays current.
  qxtest::TestHost ignored;
  EXPECT_FALSE(kvrxInitialize(&ignored));
  EXPECT_EQ(ignored.numRefs(), 0);
  EXPECT_EQ(kvrxSystemServices(), &host);
  kvrxUninitialize();
  EXPECT_NE(kvrxSysRegistry(), nullptr) << "an inner level ends without tearing down";
  EXPECT_EQ(utf8(kvrxFontServicesKey()), "KvDbFontServices");
  kvrxUninitialize();
  EXPECT_EQ(errorOf([] { kvrxSysRegistry(); }).code(), eRuntimeNotInitialized);
  EXPECT_EQ(errorOf([] { kvrxSystemServices(); }).code(), eRuntimeNotInitialized);
  EXPECT_EQ(errorOf([] { kvrxClassDictionary(); }).code(), eRuntimeNotInitialized);
  EXPECT_EQ(errorOf([] { kvrxCreateObject(KvString(u"x")); }).code(), eRuntimeNotInitialized);
  // One call too many is reported as an error, so the level count cannot drop below zero
  // unnoticed.
  EXPECT_EQ(errorOf([] { kvrxUninitialize(); }).code(), eRuntimeNotInitialized);
  EXPECT_EQ(host.numRefs(), 0) << "the services are released";
  EXPECT_TRUE(kvrxFontServicesKey().isEmpty());
  EXPECT_EQ(KvRxClass::desc(), nullptr);
  EXPECT_EQ(KvRxIterator::desc(), nullptr);
  EXPECT_EQ(KvRxDictionaryIterator::desc(), nullptr);
  EXPECT_EQ(KvRxDictionary::desc(), nullptr);
  EXPECT_EQ(KvRxModule::desc(), nullptr);
  EXPECT_EQ(KvRxDLinkerReactor::desc(), nullptr);
  EXPECT_EQ(KvRxDynamicLinker::desc(), nullptr);
}

TEST(KvRxInitialize, NullServicesAreRefused)
{
  // The refusal leaves nothing behind: the runtime is still down afterwards, so no matching
  // kvrxUninitialize is needed.
  EXPECT_EQ(errorOf([] { kvrxInitialize(nullptr); }).code(), eNullObjectPointer);
  EXPECT_EQ(errorOf([] { kvrxSysRegistry(); }).code(), eRuntimeNotInitialized);
}

TEST(KvRxInitialize, RegistryAndDictionaries)
{
  qxtest::RuntimeScope runtime;
  KvRxDictionary* pRegistry = kvrxSysRegistry();
  EXPECT_EQ(pRegistry->numItems(), 3u);  // with the standard registrations' command stack
  EXPECT_FALSE(pRegistry->isCaseSensitive());
  // The lower-case key finds the entry because the registry ignores case, as checked just above.
  EXPECT_TRUE(KvRxDictionary::cast(pRegistry->getAt(KvString(u"classdictionary")).get()));
  KvSmartPtr<KvRxDictionary> classes = kvrxClassDictionary();
  KvSmartPtr<KvRxDictionary> services = kvrxServiceDictionary();
  ASSERT_TRUE(classes);
  ASSERT_TRUE(services);
  EXPECT_NE(classes.get(), services.get());
  EXPECT_FALSE(classes->isCaseSensitive());
  for (const char16_t* core : {u"KvRxClass", u"KvRxIterator", u"KvRxDictionaryIterator", u"KvRxDictionary",
                               u"KvRxModule", u"KvRxDLinkerReactor", u"KvRxDynamicLinker", u"KvRxObject"})
    EXPECT_FALSE(classes->has(KvString(core))) << "the core classes register before the dictionary exists";
  // An entry that is not a dictionary reads as none.
  pRegistry->setAt(KvString(u"ServiceDictionary"), KvRxDynamicLinker::cast(kvrxDynamicLinker()).get());
  EXPECT_FALSE(kvrxServiceDictionary());
  // Puts the real dictionary back before the scope ends. It survived being replaced because the
  // local smart pointer still holds a reference to it.
  pRegistry->setAt(KvString(u"ServiceDictionary"), services.get());

  EXPECT_TRUE(kvrxCreateRxDictionary()->isCaseSensitive());
  EXPECT_FALSE(kvrxCreateSyncRxDictionary()->isCaseSensitive());
}

TEST(KvRxInitialize, CreateObjectByName)
{
  qxtest::RuntimeScope runtime;
  EXPECT_FALSE(KvRxModule::createObject()) << "modules are made by their libraries";
  EXPECT_EQ(errorOf([] { KvRxDynamicLinker::createObject(); }).code(), eNotImplemented);
  // An unknown name and a core class give the same null result, since the lookup goes through the
  // class dictionary and the core classes are not entered there. Asking KvRxDynamicLinker
  // directly, as above, throws instead.
  for (const char16_t* pName : {u"KvRxDictionary", u"kvrxdictionary", u"KvRxObject", u"KvRxDynamicLinker", u"Nope"})
    EXPECT_FALSE(kvrxCreateObject(KvString(pName))) << utf8(KvString(pName));
  HostThing::rxInit();
  HostAbstract::rxInit();
  KvRxObjectPtr thing = kvrxCreateObject(KvString(u"hOSTtHING"));
  ASSERT_TRUE(thing);
  EXPECT_EQ(thing->isA(), HostThing::desc());
  EXPECT_EQ(errorOf([] { kvrxCreateObject(KvString(u"HostAbstract")); }).code(), eNotImplemented);
  // Unregisters in the reverse order of registration. The lookup after it shows that the name is
  // gone while the runtime is still up.
  HostAbstract::rxUninit();
  HostThing::rxUninit();
  EXPECT_FALSE(kvrxCreateObject(KvString(u"HostThing")));
}

TEST(KvRxInitialize, ErrorDescriptionsComeFromTheHost)
{
  EXPECT_EQ(errorOf([] { KvError(eInvalidInput).description(); }).code(), eRuntimeNotInitialized);
  qxtest::RuntimeScope runtime;
  runtime.host().setMessage(eInvalidInput, KvString(u"Invalid input"));
  EXPECT_EQ(utf8(KvError(eInvalidInput).description()), "Invalid input");
  HostThing::rxInit();
  KvRxObjectPtr thing = kvrxCreateObject(KvString(u"HostThing"));
  // Building a typed pointer from an object of another class throws, and the error carries both
  // class names for the message checked next.
  const KvError error = errorOf([&] { KvSmartPtr<KvRxDictionary> d(thing); });
  EXPECT_EQ(utf8(error.description()), "An object of class HostThing is not a KvRxDictionary");
  // Drops the last object of the class before its descriptor is retired.
  thing.release();
  HostThing::rxUninit();
}

TEST(KvRxInitialize, LockedModulesMakeTheLastUninitializeFail)
{
  qxtest::TestHost host;
  kvrxInitialize(&host);
  // This reference is what locks the module: while it is held, the last kvrxUninitialize throws
  // and the runtime stays up.
  KvRxModulePtr module = kvrxDynamicLinker()->loadModule(qxtest::modulePath("qxtest_good"), false);
  EXPECT_FALSE(kvrxDynamicLinker()->loadModule(qxtest::modulePath("qxtest_initfails"), true));
  const KvError error = errorOf([] { kvrxUninitialize(); });
  EXPECT_EQ(error.code(), eGeneralError);
  EXPECT_EQ(utf8(error.description()), "Can't unload locked modules\nLocked modules:\nqxtest_good.kvm\n");
  EXPECT_NE(kvrxSysRegistry(), nullptr) << "still initialised";
  EXPECT_EQ(kvrxDynamicLinker()->numModules(), 1) << "the placeholder went";
  // The failed call did not use up its level, so after the lock is gone a single further call
  // completes the tear-down.
  module.release();
  kvrxUninitialize();
  EXPECT_EQ(host.numRefs(), 0);
}

TEST(KvRxInitialize, HeldLinkerKeepsTheRuntimeUp)
{
  qxtest::TestHost host;
  kvrxInitialize(&host);
  kvrxInitialize(&host);
  // Built from a raw pointer, the smart pointer adds its own reference, so the linker counts two:
  // this one and the runtime's.
  KvSmartPtr<KvRxDynamicLinker> held(kvrxDynamicLinker());
  kvrxUninitialize();
  // This call reaches the last level but finds the linker still held. It returns without an error
  // and leaves the runtime up, which is why two initialisations need three calls to end here.
  kvrxUninitialize();
  EXPECT_NE(kvrxSysRegistry(), nullptr) << "the held reference keeps the runtime up";
  EXPECT_EQ(held->numRefs(), 2) << "and the runtime keeps its own";
  held.release();
  kvrxUninitialize();
  EXPECT_EQ(errorOf([] { kvrxSysRegistry(); }).code(), eRuntimeNotInitialized);
}

// A host holding a reference to the linker across the last kvrxUninitialize: it may release the
// reference and call again, or hand it to the runtime (detach it) and call again. Every sequence
// tears the runtime down exactly once (the services are released, which only the linker's
// destruction does) and never destroys the linker while it is current.
TEST(KvRxInitialize, HostReferenceAcrossTheLastUninitialize)
{
  enum Step { kInit, kUninit, kTakeRef, kReleaseRef, kHandBack };
  struct Case {
    const char* name;
    std::vector<Step> steps;  // the runtime is up after every step but the last
  };
  // A kUninit that meets a held reference at the last level does not consume that level. In the
  // last case, step 2 leaves one level, the second kInit makes it two, and the two closing kUninit
  // steps bring it to zero.
  const Case cases[] = {
      {"release, then uninitialize", {kInit, kTakeRef, kUninit, kReleaseRef, kUninit}},
      {"hand back, then uninitialize", {kInit, kTakeRef, kUninit, kHandBack, kUninit}},
      {"nested, reference released in the middle", {kInit, kInit, kTakeRef, kUninit, kReleaseRef, kUninit}},
      {"nested, reference held across both levels", {kInit, kTakeRef, kInit, kUninit, kUninit, kReleaseRef, kUninit}},
      {"nested, reference handed back at the end", {kInit, kTakeRef, kInit, kUninit, kUninit, kHandBack, kUninit}},
      {"released while the runtime is up", {kInit, kTakeRef, kReleaseRef, kUninit}},
      {"initialised again after the level ended", {kInit, kTakeRef, kUninit, kReleaseRef, kInit, kUninit, kUninit}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qxtest::TestHost host;
    // A raw pointer is needed because kHandBack gives the reference up without releasing it, which
    // a smart pointer would do by itself on destruction.
    KvRxDynamicLinker* pHeld = nullptr;  // the host's reference, taken and given up by hand
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i));
      switch (c.steps[i]) {
        // Only step 0 may report a fresh start. A later kInit finds the runtime still up, even
        // after a kUninit that was held off, and must return false.
        case kInit: EXPECT_EQ(kvrxInitialize(&host), i == 0); break;
        case kUninit: kvrxUninitialize(); break;
        case kTakeRef:
          pHeld = kvrxDynamicLinker();
          pHeld->addRef();
          break;
        case kReleaseRef:
          pHeld->release();
          pHeld = nullptr;
          break;
        // Forgets the pointer but leaves the count that addRef made. The next kUninit must still
        // destroy the linker.
        case kHandBack: pHeld = nullptr; break;
      }
      if (i + 1 < c.steps.size()) {
        ASSERT_EQ(codeOf([] { kvrxSysRegistry(); }), eOk) << "torn down early";
        EXPECT_GE(kvrxDynamicLinker()->numRefs(), 1);  // a destroyed linker would fail under the sanitizer
        // The linker holds the one reference to the host, so a count of 1 shows that it is alive
        // and was not created twice.
        EXPECT_EQ(host.numRefs(), 1);
      }
    }
    EXPECT_EQ(errorOf([] { kvrxSysRegistry(); }).code(), eRuntimeNotInitialized) << "not torn down";
    EXPECT_EQ(host.numRefs(), 0) << "the linker is not destroyed";
    // Still up after a failure: end it, so that the next case starts afresh.
    for (int n = 0; n < 8 && codeOf([] { kvrxUninitialize(); }) != eRuntimeNotInitialized; ++n) {}
  }
}

TEST(KvRxInitialize, InitialisesAgainAfterACompleteTearDown)
{
  for (int run = 0; run < 3; ++run) {
    qxtest::TestHost host;
    EXPECT_TRUE(kvrxInitialize(&host)) << "run " << run;
    EXPECT_EQ(kvrxSysRegistry()->numItems(), 3u) << "nothing left from the last run";
    EXPECT_FALSE(kvrxClassDictionary()->has(KvString(u"HostThing")));
    // Left in the registry on purpose: if the registry outlived the tear-down, the next run would
    // count more than three items.
    kvrxSysRegistry()->setAt(KvString(u"HostEntry"), kvrxCreateRxDictionary().get());
    HostThing::rxInit();
    KvRxModulePtr module = kvrxDynamicLinker()->loadModule(qxtest::modulePath("qxtest_good"), false);
    ASSERT_TRUE(module);
    EXPECT_TRUE(kvrxCreateObject(KvString(u"QxGoodThing")));
    // Without this release the module would stay locked and kvrxUninitialize would throw.
    module.release();
    kvrxUninitialize();
    // Unregistered after the class dictionary went: the descriptor is simply retired.
    HostThing::rxUninit();
    EXPECT_EQ(host.numRefs(), 0);
  }
}

TEST(KvRxInitialize, RuntimeDirectoryGoesOnPathOnce)
{
  const std::string directory = runtimeDirectory();
  const std::string sep(1, qxtest::pathListSeparator());
  // The variable is edited while the runtime comes up, so every variation sets PATH first and then
  // opens a new RuntimeScope.
  qxtest::unsetEnvironment("PATH");
  {
    qxtest::RuntimeScope runtime;
    EXPECT_EQ(pathVariable(), directory) << "a missing PATH holds the directory alone";
  }
  // Cuts the trailing separator from the entry. With the directory "/opt/kv/" and ":" between
  // entries, PATH is "/usr/bin:/opt/kv:/bin", which has to count as already holding it.
  qxtest::setEnvironment("PATH", "/usr/bin" + sep + directory.substr(0, directory.size() - 1) + sep + "/bin");
  const std::string holding = pathVariable();
  {
    qxtest::RuntimeScope runtime;
    EXPECT_EQ(pathVariable(), holding) << "already there (without its trailing separator)";
  }
  // Here the entry is "/opt/kv/old", which merely begins with the directory. A plain text search
  // would find a match, so this shows that whole entries are compared and the directory is
  // appended at the end.
  qxtest::setEnvironment("PATH", "/usr/bin" + sep + directory + "old");
  {
    qxtest::RuntimeScope runtime;
    EXPECT_EQ(pathVariable(), "/usr/bin" + sep + directory + "old" + sep + directory)
        << "a longer entry is another directory";
  }
}

}  // namespace
