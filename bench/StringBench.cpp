// KvString against std::u16string and the floor of a counted copy (std::shared_ptr).
#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <string>

#include "text/KvString.h"

namespace {

// N is the text length in characters. Copying and destroying are both timed, since the copy goes
// out of scope at the end of each iteration.
template <int N>
void BM_StringCopy_Ours(benchmark::State& state)
{
  // KvString takes the character first and the count second, the reverse of std::u16string. Both
  // are integral types, so swapped arguments could compile unnoticed.
  const KvString source(u'x', N);
  for (auto _ : state) {
    KvString copy(source);
    benchmark::DoNotOptimize(copy);
  }
}

template <int N>
void BM_StringCopy_PeerStdU16String(benchmark::State& state)
{
  // This copy duplicates all N characters, and it allocates once N exceeds the small buffer of the
  // standard library in use.
  const std::u16string source(N, u'x');
  for (auto _ : state) {
    std::u16string copy(source);
    benchmark::DoNotOptimize(copy);
  }
}

template <int N>
void BM_StringCopy_PeerSharedPtr(benchmark::State& state)
{
  // Copying the pointer only changes the reference count and never touches the text, so the length
  // should make no difference here.
  const auto source = std::make_shared<std::u16string>(N, u'x');
  for (auto _ : state) {
    std::shared_ptr<std::u16string> copy(source);
    benchmark::DoNotOptimize(copy);
  }
}

// The floor of any thread-safe counted copy: one atomic increment and one atomic decrement.
void BM_CountedCopyFloor_PeerTwoAtomics(benchmark::State& state)
{
  std::atomic<int> count{1};
  for (auto _ : state) {
    // An increment needs no ordering, but a decrement that may end an object's life does, hence
    // the stronger order below. The count goes from 1 to 2 and back, and the barrier between keeps
    // the compiler from merging the two steps.
    count.fetch_add(1, std::memory_order_relaxed);
    benchmark::DoNotOptimize(count);
    count.fetch_sub(1, std::memory_order_acq_rel);
  }
}
BENCHMARK(BM_CountedCopyFloor_PeerTwoAtomics);

// These plain functions give each length its own readable name in the report.
void BM_StringCopy8_Ours(benchmark::State& s) { BM_StringCopy_Ours<8>(s); }
void BM_StringCopy8_PeerStdU16String(benchmark::State& s) { BM_StringCopy_PeerStdU16String<8>(s); }
void BM_StringCopy8_PeerSharedPtr(benchmark::State& s) { BM_StringCopy_PeerSharedPtr<8>(s); }
void BM_StringCopy64_Ours(benchmark::State& s) { BM_StringCopy_Ours<64>(s); }
void BM_StringCopy64_PeerStdU16String(benchmark::State& s) { BM_StringCopy_PeerStdU16String<64>(s); }
void BM_StringCopy64_PeerSharedPtr(benchmark::State& s) { BM_StringCopy_PeerSharedPtr<64>(s); }
void BM_StringCopy1024_Ours(benchmark::State& s) { BM_StringCopy_Ours<1024>(s); }
void BM_StringCopy1024_PeerStdU16String(benchmark::State& s) { BM_StringCopy_PeerStdU16String<1024>(s); }
void BM_StringCopy1024_PeerSharedPtr(benchmark::State& s) { BM_StringCopy_PeerSharedPtr<1024>(s); }
BENCHMARK(BM_StringCopy8_Ours);
BENCHMARK(BM_StringCopy8_PeerStdU16String);
BENCHMARK(BM_StringCopy8_PeerSharedPtr);
BENCHMARK(BM_StringCopy64_Ours);
BENCHMARK(BM_StringCopy64_PeerStdU16String);
BENCHMARK(BM_StringCopy64_PeerSharedPtr);
BENCHMARK(BM_StringCopy1024_Ours);
BENCHMARK(BM_StringCopy1024_PeerStdU16String);
BENCHMARK(BM_StringCopy1024_PeerSharedPtr);

// Ordinal comparison of two equal 64-character texts (the worst case: every character is read).
void BM_StringCompare64_Ours(benchmark::State& state)
{
  // The two strings are built separately instead of one being copied from the other, so they are
  // not handed a common buffer that would let equality be seen without reading the text.
  const KvString a(u'k', 64);
  const KvString b(u'k', 64);
  for (auto _ : state)
    benchmark::DoNotOptimize(a.compare(b));
}

void BM_StringCompare64_PeerStdU16String(benchmark::State& state)
{
  const std::u16string a(64, u'k');
  const std::u16string b(64, u'k');
  for (auto _ : state)
    benchmark::DoNotOptimize(a.compare(b));
}
BENCHMARK(BM_StringCompare64_Ours);
BENCHMARK(BM_StringCompare64_PeerStdU16String);

}  // namespace
