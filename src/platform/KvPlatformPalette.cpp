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
// Four entries at a time in 16-bit lanes: a component difference (at most 255 in magnitude) times
// its weighted difference (at most 128 * 255) fits 16 bits each, and madd sums such products
// exactly in 32 bits. Each 32-bit lane keeps the first minimum of the entries it sees; the lanes
// are merged by distance, then by index, which gives the first minimum overall.
int scanVector(const std::uint32_t* pEntries, int count, std::uint32_t colour, const int (&weight)[3],
               int& bestDistance)
{
  const short red = static_cast<short>(component(colour, 0));
  const short green = static_cast<short>(component(colour, 8));
  const short blue = static_cast<short>(component(colour, 16));
  const short wR = static_cast<short>(weight[0]), wG = static_cast<short>(weight[1]);
  const short wB = static_cast<short>(weight[2]);
  const __m128i zero = _mm_setzero_si128();
  const __m128i target = _mm_set_epi16(0, blue, green, red, 0, blue, green, red);
  const __m128i weights = _mm_set_epi16(0, wB, wG, wR, 0, wB, wG, wR);
  const __m128i rgbMask = _mm_set1_epi32(0x00FFFFFF);
  const __m128i step = _mm_set1_epi32(4);
  __m128i minimum = _mm_set1_epi32(INT_MAX);
  __m128i minimumIndex = _mm_setzero_si128();
  __m128i index = _mm_set_epi32(3, 2, 1, 0);
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i entries =
        _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pEntries + i)), rgbMask);
    const __m128i lowDiff = _mm_sub_epi16(_mm_unpacklo_epi8(entries, zero), target);
    const __m128i highDiff = _mm_sub_epi16(_mm_unpackhi_epi8(entries, zero), target);
    // Per entry two lanes: wR dR^2 + wG dG^2, and wB dB^2.
    const __m128 low = _mm_castsi128_ps(_mm_madd_epi16(lowDiff, _mm_mullo_epi16(lowDiff, weights)));
    const __m128 high = _mm_castsi128_ps(_mm_madd_epi16(highDiff, _mm_mullo_epi16(highDiff, weights)));
    const __m128i distance = _mm_add_epi32(_mm_castps_si128(_mm_shuffle_ps(low, high, _MM_SHUFFLE(2, 0, 2, 0))),
                                           _mm_castps_si128(_mm_shuffle_ps(low, high, _MM_SHUFFLE(3, 1, 3, 1))));
    const __m128i nearer = _mm_cmplt_epi32(distance, minimum);
    minimum = _mm_or_si128(_mm_and_si128(nearer, distance), _mm_andnot_si128(nearer, minimum));
    minimumIndex = _mm_or_si128(_mm_and_si128(nearer, index), _mm_andnot_si128(nearer, minimumIndex));
    index = _mm_add_epi32(index, step);
  }
  alignas(16) std::int32_t laneDistance[4];
  alignas(16) std::int32_t laneIndex[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(laneDistance), minimum);
  _mm_store_si128(reinterpret_cast<__m128i*>(laneIndex), minimumIndex);
  int bestIndex = 0;
  for (int lane = 0; lane < 4; ++lane) {
    if (laneDistance[lane] < bestDistance || (laneDistance[lane] == bestDistance && laneIndex[lane] < bestIndex)) {
      bestDistance = laneDistance[lane];
      bestIndex = laneIndex[lane];
    }
  }
  scanScalar(pEntries, i, count, colour, weight, bestDistance, bestIndex);
  return bestIndex;
}
#endif

}  // namespace

int nearestColorEntry(const std::uint32_t* pEntries, int count, std::uint32_t colour, int redWeight,
                      int greenWeight, int blueWeight) noexcept
{
  const int weight[3] = {redWeight, greenWeight, blueWeight};
  int bestDistance = INT_MAX;
#if defined(__SSE2__)
  return scanVector(pEntries, count, colour, weight, bestDistance);
#else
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
