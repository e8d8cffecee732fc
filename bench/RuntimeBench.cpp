// The whole runtime's start and end: kvrxInitialize (core classes, dynamic linker, registries, the
// standard registrations of every subsystem, the code page mapper) and the last kvrxUninitialize.
// No peer: the figure is recorded to show what a host pays once per process.
#include <benchmark/benchmark.h>

#include "host/QxHostServices.h"
#include "rx/KvRxInitialize.h"

namespace {

void BM_RuntimeInitializeUninitialize_Ours(benchmark::State& state)
{
  QxHostServices host;
  for (auto _ : state) {
    kvrxInitialize(&host);
    kvrxUninitialize();
  }
}
BENCHMARK(BM_RuntimeInitializeUninitialize_Ours)->Unit(benchmark::kMicrosecond);

}  // namespace
