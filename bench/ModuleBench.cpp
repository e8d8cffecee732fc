// A load and unload cycle of a module through the dynamic linker (library, module object, initApp,
// reactors, table, uninitApp), against the raw library calls it is built on: dlopen, dlsym of the
// create entry point, dlclose.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cstdio>

#include "host/QxHostServices.h"
#include "module/KvRxDynamicLinker.h"
#include "module/KvRxSystemServices.h"
#include "rx/KvRxInitialize.h"

namespace {

using BenchHost = QxHostServices;

void BM_ModuleLoadUnload_Ours(benchmark::State& state)
{
  BenchHost host;
  kvrxInitialize(&host);
  const KvString path(u"" QX_BENCH_MODULE);
  const KvString key(u"qxbench_module.kvm");
  KvRxDynamicLinker* pLinker = kvrxDynamicLinker();
  for (auto _ : state) {
    KvRxModulePtr module = pLinker->loadModule(path, false);
    benchmark::DoNotOptimize(module.get());
    module.release();
    if (!pLinker->unloadModule(key))
      state.SkipWithError("the module did not unload");
  }
  kvrxUninitialize();
}

void BM_ModuleLoadUnload_PeerRawDlopen(benchmark::State& state)
{
  for (auto _ : state) {
    void* hLibrary = dlopen(QX_BENCH_MODULE, RTLD_NOW | RTLD_LOCAL);
    void* pCreate = hLibrary != nullptr ? dlsym(hLibrary, "kvrxCreateModuleObject") : nullptr;
    benchmark::DoNotOptimize(pCreate);
    if (hLibrary == nullptr || dlclose(hLibrary) != 0)
      state.SkipWithError("the library did not load");
  }
}

// The same, also making and destroying the module object: running any of the module's code costs
// the page fault that brings its code in, which the bare peer never pays.
void BM_ModuleLoadUnload_PeerRawDlopenAndCreate(benchmark::State& state)
{
  for (auto _ : state) {
    void* hLibrary = dlopen(QX_BENCH_MODULE, RTLD_NOW | RTLD_LOCAL);
    auto pCreate = hLibrary != nullptr
                       ? reinterpret_cast<KvRxCreateModuleFunc>(dlsym(hLibrary, "kvrxCreateModuleObject"))
                       : nullptr;
    if (pCreate == nullptr) {
      state.SkipWithError("the library did not load");
      break;
    }
    pCreate(&hLibrary)->deleteModule();
    dlclose(hLibrary);
  }
}

BENCHMARK(BM_ModuleLoadUnload_Ours);
BENCHMARK(BM_ModuleLoadUnload_PeerRawDlopen);
BENCHMARK(BM_ModuleLoadUnload_PeerRawDlopenAndCreate);

}  // namespace
