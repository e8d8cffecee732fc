// Nearest-colour searches over palettes of colour references: the platform's logical palette.
//
// Colour references hold red in bits 0-7, green in 8-15 and blue in 16-23; bits 24-31 are ignored.
#pragma once

#include <array>
#include <cstdint>

namespace kvplatform {

// The index (0 to count - 1) of the entry nearest to colour: the smallest weighted sum
// redWeight * dR^2 + greenWeight * dG^2 + blueWeight * dB^2, the lowest index among equally near
// entries. Weights are 0 or more and sum to at most 128; count is 1 to 256.
int nearestColorEntry(const std::uint32_t* pEntries, int count, std::uint32_t colour, int redWeight, int greenWeight,
                      int blueWeight) noexcept;

// A logical palette: a fixed copy of up to 256 colour references, searched by the unweighted sum
// of squared component differences (lowest index on ties). Immutable once built, so one palette
// may be searched from any number of threads.
class NearestColorPalette {
 public:
  // The first count entries (at most 256, at least 1) of pEntries.
  NearestColorPalette(const std::uint32_t* pEntries, int count) noexcept;
  int size() const noexcept { return m_count; }
  int nearestIndex(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const noexcept;

 private:
  std::array<std::uint32_t, 256> m_entries{};
  int m_count;
};

}  // namespace kvplatform
