// The hash of text that every implementation of the layer uses: four code units at a time, each
// passed through the caller's folding first. Private to the layer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "text/KvChar.h"

namespace kvplatform {
namespace texthash {

// Four code units at a time: one multiply per 64-bit word keeps the hash well ahead of the table
// probe and the key comparison that follow it.
constexpr std::uint64_t kHashMultiplier = 0x9E3779B97F4A7C15ull;

inline std::uint64_t mixWord(std::uint64_t hash, std::uint64_t word)
{
  hash = (hash ^ word) * kHashMultiplier;
  return hash ^ (hash >> 29);
}

// Whether one of the four 16-bit lanes of the word is zero.
inline bool hasZeroUnit(std::uint64_t word)
{
  return ((word - 0x0001000100010001ull) & ~word & 0x8000800080008000ull) != 0;
}

template <class TFold>
std::uint64_t hashUnits(const KvChar* pText, std::size_t nLength, TFold fold)
{
  std::uint64_t hash = 0x2545F4914F6CDD1Dull;
  std::size_t nUnits = 0;
  for (; nLength - nUnits >= 4; nUnits += 4) {
    const KvChar* p = pText + nUnits;
    const std::uint64_t word = std::uint64_t(fold(p[0])) | std::uint64_t(fold(p[1])) << 16 |
                               std::uint64_t(fold(p[2])) << 32 | std::uint64_t(fold(p[3])) << 48;
    if (hasZeroUnit(word))
      break;
    hash = mixWord(hash, word);
  }
  // At most three units are left before the end or the first zero one.
  std::uint64_t word = 0;
  for (unsigned nShift = 0; nUnits < nLength && pText[nUnits] != 0; ++nUnits, nShift += 16)
    word |= std::uint64_t(fold(pText[nUnits])) << nShift;
  hash = mixWord(hash, word) ^ nUnits;
  // The finaliser of MurmurHash3: every input bit reaches the low bits that index a table.
  hash = (hash ^ (hash >> 33)) * 0xFF51AFD7ED558CCDull;
  hash = (hash ^ (hash >> 33)) * 0xC4CEB9FE1A85EC53ull;
  return hash ^ (hash >> 33);
}

}  // namespace texthash
}  // namespace kvplatform
