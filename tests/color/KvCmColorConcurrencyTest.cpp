// The first nearest-index lookup of the process happens on several threads at once.
#include "color/KvCmEntityColor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstdint>
#include <thread>
#include <vector>

#include "color/KvCmPalette.h"

namespace {

// Recomputes the expected index from the dark palette alone. The strict comparison keeps the
// lowest index on a tie, and entry 0 is skipped, so it never answers.
int nearestUnweighted(int r, int g, int b)
{
  const std::uint32_t* palette = kvcmDwgDarkPalette();
  int best = 0;
  int bestDistance = INT_MAX;
  for (int i = 1; i < 256; ++i) {
    // Palette words hold red in the lowest byte, then green, then blue.
    const int dR = static_cast<int>(palette[i] & 0xFF) - r;
    const int dG = static_cast<int>((palette[i] >> 8) & 0xFF) - g;
    const int dB = static_cast<int>((palette[i] >> 16) & 0xFF) - b;
    const int d = dR * dR + dG * dG + dB * dB;
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

TEST(KvCmEntityColorConcurrency, FirstLookUpACIOnManyThreads)
{
  constexpr int kThreads = 8;
  std::atomic<int> waiting{kThreads};
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      // Everyone starts together, so that the first use really is shared.
      waiting.fetch_sub(1);
      // Spins until the last thread has counted itself in, so no thread starts its lookups early.
      while (waiting.load() > 0) {}
      for (int i = 0; i < 300; ++i) {
        // The masks keep the channels in 0 to 255, and t gives the threads different colours: t =
        // 1, i = 1 gives 48, 53, 92.
        const int r = (i * 37 + t * 11) & 0xFF, g = (i * 53) & 0xFF, b = (i * 91 + t) & 0xFF;
        std::uint32_t word = 0;
        KvCmEntityColor::setRGB(&word, static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                static_cast<std::uint8_t>(b));
        // Mismatches are only counted here and asserted once, after the joins.
        if (KvCmEntityColor::colorIndex(&word) != nearestUnweighted(r, g, b))
          failures.fetch_add(1);
      }
    });
  }
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(failures.load(), 0);
}

}  // namespace
