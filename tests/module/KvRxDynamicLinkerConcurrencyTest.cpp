/*
 * Runs four threads that load, query and unload the same modules, then checks that the events of
 * each module form whole cycles. Modules report initApp and uninitApp through a sink in the
 * service dictionary, a reactor adds the linker's loaded and unloaded, and both write to one map
 * guarded by a mutex. The history is read after the threads have joined and a last sweep has
 * unloaded what remained.
 */
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "QxModuleEvents.h"
#include "QxTestHost.h"
#include "QxTestSupport.h"
#include "module/KvRxDynamicLinker.h"
#include "rx/KvRxInitialize.h"

namespace {

// Events of the modules and of the linker, in the order they happened.
class Recorder : public qxtest::ModuleEventSink {
 public:
  void moduleEvent(const char* pModule, const char* pEvent) override { add(pModule, pEvent); }
  void add(const std::string& module, const std::string& event)
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_events[module].push_back(event);
  }
  // Returns a copy made under the lock, so the caller can walk it without holding the mutex.
  std::map<std::string, std::vector<std::string>> events()
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_events;
  }

 private:
  std::mutex m_mutex;
  std::map<std::string, std::vector<std::string>> m_events;
};

class LinkerReactor : public KvRxDLinkerReactor {
 public:
  explicit LinkerReactor(Recorder& recorder) : m_recorder(recorder) {}
  void rxAppLoaded(KvRxModule* pModule) override { m_recorder.add(qxtest::utf8(pModule->moduleName()), "loaded"); }
  void rxAppUnloaded(const KvString& name) override { m_recorder.add(qxtest::utf8(name), "unloaded"); }

 private:
  Recorder& m_recorder;
};

TEST(KvRxDynamicLinkerConcurrency, ThreadsLoadUnloadAndQueryTheSameModules)
{
  qxtest::RuntimeScope runtime;
  KvSmartPtr<Recorder> recorder = KvRxObjectImpl<Recorder>::createObject();
  kvrxServiceDictionary()->setAt(KvString(qxtest::kQxModuleEventsKey), recorder.get());
  KvSmartPtr<LinkerReactor> reactor = KvRxObjectImpl<LinkerReactor>::createObject(*recorder);
  kvrxDynamicLinker()->addReactor(reactor.get());

  const KvString good = qxtest::modulePath("qxtest_good");
  const KvString holder = qxtest::modulePath("qxtest_b");
  std::vector<std::thread> threads;
  // One counter per thread, so the threads write to different elements and need no lock.
  std::vector<int> failures(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 40; ++i) {
        KvRxDynamicLinker* pLinker = kvrxDynamicLinker();
        // With the same i, neighbouring threads ask for different modules: at i = 0, threads 0 and
        // 2 take good while 1 and 3 take holder.
        const bool bGood = (i + t) % 2 == 0;
        KvRxModulePtr module = pLinker->loadModule(bGood ? good : holder, false);
        if (!module || module->numRefs() < 1)
          ++failures[t];
        // The class of a module may be used while the module is held, never after.
        if (bGood && !kvrxCreateObject(KvString(u"QxGoodThing")))
          ++failures[t];
        KvString key;
        // Another thread may shrink the table between the two calls. An index past the end then
        // gives an empty result, which is fine here.
        for (std::int32_t n = 0; n < pLinker->numModules(); ++n)
          pLinker->getModuleAt(n, key);
        kvrxLoadedApps();
        kvrxAppIsLoaded(KvString(u"qxtest_good.kvm"));
        // The reference must go first, because a held module refuses to unload. The results below
        // are ignored, since other threads may still hold the module or have unloaded it already.
        module.release();
        pLinker->unloadModule(KvString(u"qxtest_good"));
        pLinker->unloadModule(KvString(u"qxtest_b"));
        pLinker->unloadModule(KvString(u"qxtest_a"));
      }
    });
  }
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(failures, std::vector<int>(4, 0));
  // No thread holds a module any more, so this closes the last open cycle of each one before the
  // counts are checked.
  EXPECT_TRUE(kvrxDynamicLinker()->unloadUnreferenced());

  // Each module went through whole load and unload cycles, never two loads or two unloads in a row.
  const std::vector<std::string> cycle = {"initApp", "loaded", "uninitApp", "unloaded"};
  for (const auto& entry : recorder->events()) {
    const std::vector<std::string>& events = entry.second;
    ASSERT_FALSE(events.empty());
    // Eight events are two whole cycles. Six would leave a remainder of 2, a module loaded but not
    // yet unloaded.
    ASSERT_EQ(events.size() % cycle.size(), 0u) << entry.first;
    for (std::size_t i = 0; i < events.size(); ++i)
      ASSERT_EQ(events[i], cycle[i % cycle.size()]) << entry.first << " event " << i;
  }
  EXPECT_EQ(recorder->events().count("qxtest_a"), 1u);
  kvrxDynamicLinker()->removeReactor(reactor.get());
  kvrxServiceDictionary()->remove(KvString(qxtest::kQxModuleEventsKey));
}

}  // namespace
