// KvArray append against std::vector: 1M ints (plain data, grown in place) and 100k strings
// (objects, copied on growth); 1M ints into reserved places, which times the append alone.
#include <benchmark/benchmark.h>

#include <vector>

#include "rx/KvArray.h"
#include "text/KvString.h"

namespace {

// Times filling a container from empty, in pairs: a KvArray case and the same loop over
// std::vector. The container is created inside the timed loop, so each iteration pays for its
// allocations and its destruction as well as for the appends. The two halves of a pair must keep
// the same element type and count, or their times no longer compare.
constexpr int kInts = 1000000;
constexpr int kStrings = 100000;

void BM_ArrayAppend_Ours(benchmark::State& state)
{
  for (auto _ : state) {
    KvArray<int, KvMemoryAllocator<int>> array;
    for (int i = 0; i < kInts; ++i)
      array.append(i);
    // Passing the data pointer to DoNotOptimize makes the buffer count as used, so the compiler
    // cannot drop the fill as dead work.
    benchmark::DoNotOptimize(array.getPtr());
  }
}
BENCHMARK(BM_ArrayAppend_Ours)->Unit(benchmark::kMillisecond);

void BM_ArrayAppend_PeerStdVector(benchmark::State& state)
{
  for (auto _ : state) {
    std::vector<int> vector;
    for (int i = 0; i < kInts; ++i)
      vector.push_back(i);
    benchmark::DoNotOptimize(vector.data());
  }
}
BENCHMARK(BM_ArrayAppend_PeerStdVector)->Unit(benchmark::kMillisecond);

void BM_ArrayAppendStrings_Ours(benchmark::State& state)
{
  // Built once, outside the loop: the appends time copying a string, not making one from the
  // literal.
  const KvString text(u"identifier");
  for (auto _ : state) {
    KvArray<KvString> array;
    for (int i = 0; i < kStrings; ++i)
      array.append(text);
    benchmark::DoNotOptimize(array.getPtr());
  }
}
BENCHMARK(BM_ArrayAppendStrings_Ours)->Unit(benchmark::kMillisecond);

void BM_ArrayAppendStrings_PeerStdVector(benchmark::State& state)
{
  const KvString text(u"identifier");
  for (auto _ : state) {
    std::vector<KvString> vector;
    for (int i = 0; i < kStrings; ++i)
      vector.push_back(text);
    benchmark::DoNotOptimize(vector.data());
  }
}
BENCHMARK(BM_ArrayAppendStrings_PeerStdVector)->Unit(benchmark::kMillisecond);

void BM_ArrayAppendReserved_Ours(benchmark::State& state)
{
  for (auto _ : state) {
    KvArray<int, KvMemoryAllocator<int>> array;
    // The reservation is inside the timed loop, so its allocation counts in the result.
    array.reserve(kInts);
    for (int i = 0; i < kInts; ++i)
      array.append(i);
    benchmark::DoNotOptimize(array.getPtr());
  }
}
BENCHMARK(BM_ArrayAppendReserved_Ours)->Unit(benchmark::kMillisecond);

void BM_ArrayAppendReserved_PeerStdVector(benchmark::State& state)
{
  for (auto _ : state) {
    std::vector<int> vector;
    vector.reserve(kInts);
    for (int i = 0; i < kInts; ++i)
      vector.push_back(i);
    benchmark::DoNotOptimize(vector.data());
  }
}
BENCHMARK(BM_ArrayAppendReserved_PeerStdVector)->Unit(benchmark::kMillisecond);

}  // namespace
