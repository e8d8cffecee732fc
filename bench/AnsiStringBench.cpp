// KvAnsiString against std::string and the C library's formatting, and the first narrow read of a
// wide KvString (the conversion that creates its narrow cache).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "text/KvAnsiString.h"
#include "text/KvString.h"

namespace {

// A 64-byte text: past the small-string buffer of std::string, as most drawing texts are.
const char kText64[] = "The quick brown fox jumps over the lazy dog, then naps in the sun";

void BM_AnsiCopy_Ours(benchmark::State& state)
{
  const KvAnsiString source(kText64, CP_ANSI_1252);
  for (auto _ : state) {
    KvAnsiString copy(source);
    benchmark::DoNotOptimize(copy);
  }
}

void BM_AnsiCopy_PeerStdString(benchmark::State& state)
{
  const std::string source(kText64);
  for (auto _ : state) {
    std::string copy(source);
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_AnsiCopy_Ours);
BENCHMARK(BM_AnsiCopy_PeerStdString);

// A typical message: integers, text and a fixed-point number.
void BM_AnsiFormat_Ours(benchmark::State& state)
{
  KvAnsiString s;
  int i = 0;
  for (auto _ : state) {
    s.format("Entity %d on layer %s at %.3f", ++i, "Walls", 12.5);
    benchmark::DoNotOptimize(s.c_str());
  }
}

void BM_AnsiFormat_PeerSnprintf(benchmark::State& state)
{
  char buffer[512];
  int i = 0;
  for (auto _ : state) {
    std::snprintf(buffer, sizeof buffer, "Entity %d on layer %s at %.3f", ++i, "Walls", 12.5);
    benchmark::DoNotOptimize(buffer);
  }
}
BENCHMARK(BM_AnsiFormat_Ours);
BENCHMARK(BM_AnsiFormat_PeerSnprintf);

// operator const char* on a wide string of 64 characters (one of them Latin) whose narrow cache
// was just discarded: one conversion with the platform's ANSI code page, one allocation.
void BM_NarrowCache_Ours(benchmark::State& state)
{
  KvString s(u"The quick brown fox jumps over the lazy dog, then naps in the s\u00FCn");
  for (auto _ : state) {
    s.setAt(0, u'T');  // discards the cache
    const char* narrow = s;
    benchmark::DoNotOptimize(narrow);
  }
}
BENCHMARK(BM_NarrowCache_Ours);

}  // namespace
