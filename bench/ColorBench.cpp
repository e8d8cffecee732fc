// The nearest palette index of every 24-bit colour, against the plain first-wins scan.
#include <benchmark/benchmark.h>

#include <climits>
#include <cstdint>

#include "color/KvCmEntityColor.h"
#include "color/KvCmPalette.h"

namespace {

// Two benchmarks look up all 16,777,216 colours in the same palette, one with kvcmLookupACI and
// one with a linear scan, and add up the indices so that no lookup can be dropped. A third looks
// up one changing RGB word per iteration.
constexpr std::uint32_t kAllColours = 1u << 24;

void BM_LookupACIAll_Ours(benchmark::State& state)
{
  const std::uint32_t* palette = kvcmDwgDarkPalette();
  for (auto _ : state) {
    std::uint32_t sum = 0;
    for (std::uint32_t colour = 0; colour < kAllColours; ++colour)
      sum += kvcmLookupACI(colour, palette);
    benchmark::DoNotOptimize(sum);
  }
}

// The weighted distance to each entry in turn, the first of equally near entries kept.
std::uint8_t naiveLookupACI(std::uint32_t colour, const std::uint32_t* palette)
{
  const int red = colour & 0xFF, green = (colour >> 8) & 0xFF, blue = (colour >> 16) & 0xFF;
  // The scan starts at entry 1, so index 0 is never returned.
  int best = 1;
  int bestDistance = INT_MAX;
  for (int i = 1; i < 256; ++i) {
    const int dR = static_cast<int>(palette[i] & 0xFF) - red;
    const int dG = static_cast<int>((palette[i] >> 8) & 0xFF) - green;
    const int dB = static_cast<int>((palette[i] >> 16) & 0xFF) - blue;
    // The weights add up to 100, so the largest distance is 100 * 255 * 255 = 6,502,500, well
    // within int.
    const int distance = 30 * dR * dR + 59 * dG * dG + 11 * dB * dB;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
      if (distance == 0)
        break;
    }
  }
  return static_cast<std::uint8_t>(best);
}

void BM_LookupACIAll_PeerNaiveScan(benchmark::State& state)
{
  const std::uint32_t* palette = kvcmDwgDarkPalette();
  for (auto _ : state) {
    std::uint32_t sum = 0;
    for (std::uint32_t colour = 0; colour < kAllColours; ++colour)
      sum += naiveLookupACI(colour, palette);
    benchmark::DoNotOptimize(sum);
  }
}

// colorIndex of RGB colours: the platform palette's unweighted nearest entry.
void BM_ColorIndexOfRGB_Ours(benchmark::State& state)
{
  std::uint32_t colour = 0;
  for (auto _ : state) {
    // The mask keeps the growing counter out of the fixed top byte.
    std::uint32_t word = 0xC2000000u | (colour & 0x00FFFFFFu);
    benchmark::DoNotOptimize(KvCmEntityColor::colorIndex(&word));
    colour += 0x010305u;
  }
}

}  // namespace

// A single iteration is already a pass over all colours.
BENCHMARK(BM_LookupACIAll_Ours)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LookupACIAll_PeerNaiveScan)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ColorIndexOfRGB_Ours);
