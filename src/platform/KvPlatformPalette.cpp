#include "platform/KvPlatformPalette.h"

#include <algorithm>
#include <climits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kvplatform {

namespace {

int component(std::uint32_t colour, int shift) { return static_cast<int>((colour >> shift) & 0xFFu); }

// Entries from..count-1, updating the best so far with a strictly smaller distance only, so that
// the first of equally near entries stays.
void scanScalar(const std::uint32_t* pEntries, int from, int count, std::uint32_t colour, const int (&weight)[3],
                int& bestDistance, int& bestIndex)
{
  const int red = component(colour, 0), green = component(colour, 8), blue = component(colour, 16);
  for (int i = from; i < count; ++i) {
    const int dR = component(pEntries[i], 0) - red;
    const int dG = component(pEntries[i], 8) - green;
    const int dB = component(pEntries[i], 16) - blue;
    const int distance = weight[0] * dR * dR + weight[1] * dG * dG + weight[2] * dB * dB;
    if (distance < bestDistance) {
      bestDistance = distance;
      bestIndex = i;
    }
  }
}

#if defined(__SSE2__)
// Each entry's distance and index as one key, distance * 256 + index: the smallest key is the
// nearest entry, and of equally near entries the first. Weights that sum to at most 128 keep
// every distance below 2^23, so keys stay positive 32-bit values.
struct VectorScan {
  __m128i target;
  __m128i weights;

  VectorScan(std::uint32_t colour, const int (&weight)[3])
  {
    const short red = static_cast<short>(component(colour, 0));
    const short green = static_cast<short>(component(colour, 8));
    const short blue = static_cast<short>(component(colour, 16));
    const short wR = static_cast<short>(weight[0]), wG = static_cast<short>(weight[1]);
    const short wB = static_cast<short>(weight[2]);
    target = _mm_set_epi16(0, blue, green, red, 0, blue, green, red);
    weights = _mm_set_epi16(0, wB, wG, wR, 0, wB, wG, wR);
  }

  // The keys of the four entries at pEntries, whose indices are in index. In 16-bit lanes a
  // component difference (at most 255 in magnitude) and its weighted difference (at most
  // 128 * 255) fit, and madd sums their products exactly in 32 bits.
  __m128i keys(const std::uint32_t* pEntries, __m128i index) const
  {
    const __m128i zero = _mm_setzero_si128();
    const __m128i entries =
        _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pEntries)), _mm_set1_epi32(0x00FFFFFF));
    const __m128i lowDiff = _mm_sub_epi16(_mm_unpacklo_epi8(entries, zero), target);
    const __m128i highDiff = _mm_sub_epi16(_mm_unpackhi_epi8(entries, zero), target);
    // Per entry two lanes: wR dR^2 + wG dG^2, and wB dB^2.
    const __m128 low = _mm_castsi128_ps(_mm_madd_epi16(lowDiff, _mm_mullo_epi16(lowDiff, weights)));
    const __m128 high = _mm_castsi128_ps(_mm_madd_epi16(highDiff, _mm_mullo_epi16(highDiff, weights)));
    const __m128i distance = _mm_add_epi32(_mm_castps_si128(_mm_shuffle_ps(low, high, _MM_SHUFFLE(2, 0, 2, 0))),
                                           _mm_castps_si128(_mm_shuffle_ps(low, high, _MM_SHUFFLE(3, 1, 3, 1))));
    return _mm_or_si128(_mm_slli_epi32(distance, 8), index);
  }

  static __m128i minimum(__m128i a, __m128i b)
  {
    const __m128i greater = _mm_cmpgt_epi32(a, b);
    return _mm_xor_si128(a, _mm_and_si128(_mm_xor_si128(a, b), greater));
  }
};

int scanVector(const std::uint32_t* pEntries, int count, std::uint32_t colour, const int (&weight)[3])
{
  const VectorScan scan(colour, weight);
  // Two running minima, so that consecutive groups of four do not wait for each other.
  __m128i best0 = _mm_set1_epi32(INT_MAX);
  __m128i best1 = best0;
  __m128i index0 = _mm_set_epi32(3, 2, 1, 0);
  __m128i index1 = _mm_set_epi32(7, 6, 5, 4);
  const __m128i eight = _mm_set1_epi32(8);
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    best0 = VectorScan::minimum(best0, scan.keys(pEntries + i, index0));
    best1 = VectorScan::minimum(best1, scan.keys(pEntries + i + 4, index1));
    index0 = _mm_add_epi32(index0, eight);
    index1 = _mm_add_epi32(index1, eight);
  }
  if (i + 4 <= count) {
    best0 = VectorScan::minimum(best0, scan.keys(pEntries + i, index0));
    i += 4;
  }
  __m128i best = VectorScan::minimum(best0, best1);
  best = VectorScan::minimum(best, _mm_shuffle_epi32(best, _MM_SHUFFLE(1, 0, 3, 2)));
  best = VectorScan::minimum(best, _mm_shuffle_epi32(best, _MM_SHUFFLE(2, 3, 0, 1)));
  const int key = _mm_cvtsi128_si32(best);
  // No group of four at all leaves the keys at INT_MAX: the scalar scan then sees every entry.
  int bestDistance = key == INT_MAX ? INT_MAX : key >> 8;
  int bestIndex = key == INT_MAX ? 0 : key & 0xFF;
  scanScalar(pEntries, i, count, colour, weight, bestDistance, bestIndex);
  return bestIndex;
}
#endif

}  // namespace

int nearestColorEntry(const std::uint32_t* pEntries, int count, std::uint32_t colour, int redWeight, int greenWeight,
                      int blueWeight) noexcept
{
  const int weight[3] = {redWeight, greenWeight, blueWeight};
#if defined(__SSE2__)
  return scanVector(pEntries, count, colour, weight);
#else
  int bestDistance = INT_MAX;
  int bestIndex = 0;
  scanScalar(pEntries, 0, count, colour, weight, bestDistance, bestIndex);
  return bestIndex;
#endif
}

NearestColorPalette::NearestColorPalette(const std::uint32_t* pEntries, int count) noexcept
    : m_count(std::clamp(count, 1, 256))
{
  std::copy(pEntries, pEntries + m_count, m_entries.begin());
}

int NearestColorPalette::nearestIndex(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const noexcept
{
  const std::uint32_t colour = red | (std::uint32_t{green} << 8) | (std::uint32_t{blue} << 16);
  return nearestColorEntry(m_entries.data(), m_count, colour, 1, 1, 1);
}

}  // namespace kvplatform
