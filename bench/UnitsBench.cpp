// The units formatter against the C library a host would otherwise call: snprintf for writing
// a decimal distance, strtod for reading one.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "units/KvUnitsFormatter.h"

namespace {

// The values mix whole numbers, binary fractions and numbers with four decimals, so that no single
// easy case sets the timing.
constexpr double kValues[] = {0.5, 15.5, 1234.5678, 98765.4321, 3.25, 12.0, 0.0625, 777.125};
// Eight values, so the modulo in the loops reduces to a bit mask and adds next to nothing to the
// time measured.
constexpr std::size_t kCount = sizeof(kValues) / sizeof(kValues[0]);

void BM_FormatLDecimal_Ours(benchmark::State& state)
{
  std::size_t i = 0;
  for (auto _ : state) {
    KvString text = KvUnitsFormatter::formatL(kValues[i++ % kCount], KvUnitsFormatter::kDecimal, 4, 0, 0, 0, 0);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_FormatLDecimal_Ours);

void BM_FormatLDecimal_PeerSnprintf(benchmark::State& state)
{
  std::size_t i = 0;
  char buffer[64];
  for (auto _ : state) {
    // The longest result, 98765.4321, takes 10 characters and fits the buffer easily.
    int n = std::snprintf(buffer, sizeof(buffer), "%.4f", kValues[i++ % kCount]);
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(buffer);
  }
}
BENCHMARK(BM_FormatLDecimal_PeerSnprintf);

// Feet, inches and a fraction: the peer writes the same parts with one snprintf.
void BM_FormatLArchitectural_Ours(benchmark::State& state)
{
  std::size_t i = 0;
  for (auto _ : state) {
    KvString text = KvUnitsFormatter::formatL(kValues[i++ % kCount], KvUnitsFormatter::kArchitectural, 4, 0, 0, 0, 0);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_FormatLArchitectural_Ours);

void BM_FormatLArchitectural_PeerSnprintf(benchmark::State& state)
{
  std::size_t i = 0;
  char buffer[64];
  for (auto _ : state) {
    const double v = kValues[i++ % kCount];
    // The value counts as inches and the casts drop the fraction: 15.5 gives 1 foot, 3 whole
    // inches and 8 sixteenths, written 1'-3 8/16". The fraction is not reduced to 1/2.
    const int feet = static_cast<int>(v / 12);
    const double inches = v - 12.0 * feet;
    const int whole = static_cast<int>(inches);
    // Adding 0.5 before the cast rounds to the nearest sixteenth: 0.5678 of an inch is 9.08
    // sixteenths and becomes 9.
    const int sixteenths = static_cast<int>((inches - whole) * 16 + 0.5);
    int n = std::snprintf(buffer, sizeof(buffer), "%d'-%d %d/16\"", feet, whole, sixteenths);
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(buffer);
  }
}
BENCHMARK(BM_FormatLArchitectural_PeerSnprintf);

void BM_UnformatL_Ours(benchmark::State& state)
{
  // Built before the loop, so only the parsing is timed. The peer reads the same four numbers as
  // narrow text.
  const KvString texts[] = {KvString(u"1234.5678"), KvString(u"0.0625"), KvString(u"98765.4321"), KvString(u"15.5")};
  std::size_t i = 0;
  for (auto _ : state) {
    double v = KvUnitsFormatter::unformatL(texts[i++ % 4]);
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_UnformatL_Ours);

void BM_UnformatL_PeerStrtod(benchmark::State& state)
{
  const char* texts[] = {"1234.5678", "0.0625", "98765.4321", "15.5"};
  std::size_t i = 0;
  for (auto _ : state) {
    double v = std::strtod(texts[i++ % 4], nullptr);
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_UnformatL_PeerStrtod);

void BM_UnformatLFeetInches_Ours(benchmark::State& state)
{
  // In inches this is 12 * 12 + 6 + 3/16 = 150.1875. It has no strtod peer, since strtod would
  // stop at the apostrophe and return 12.
  const KvString text(u"12'-6 3/16\"");
  for (auto _ : state) {
    double v = KvUnitsFormatter::unformatL(text);
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_UnformatLFeetInches_Ours);

}  // namespace
