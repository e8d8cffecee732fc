/*
 * Converts text between UTF-16 and UTF-8 without ever reporting failure, since ill-formed input
 * comes out as U+FFFD. Both directions handle ASCII on a short path, and otherwise decode one code
 * point and hand it to the append helper of the other encoding. No state is kept between calls.
 */
#include "platform/KvPlatformUtf8.h"

#include <cstdint>
#include <cstring>

namespace kvplatform {
namespace {

const std::uint32_t kReplacement = 0xFFFD;

// c must already be a scalar value, as surrogates are not filtered here. U+20AC, for example,
// takes the three-byte branch and gives E2 82 AC.
void appendUtf8(std::string& out, std::uint32_t c)
{
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void appendUtf16(std::u16string& out, std::uint32_t c)
{
  if (c < 0x10000) {
    out += static_cast<char16_t>(c);
  } else {
    // U+1F600 leaves 0xF600 here: its top ten bits give D83D and its low ten bits DE00.
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 | (c >> 10));
    out += static_cast<char16_t>(0xDC00 | (c & 0x3FF));
  }
}

}  // namespace

std::string toUtf8(const KvChar* pText, std::size_t nLength)
{
  // Paths and names are ASCII as a rule: unit for byte up to the first other character.
  std::size_t nAscii = 0;
  while (nAscii < nLength && pText[nAscii] < 0x80)
    ++nAscii;
  std::string out(nAscii, '\0');
  char* const pOut = &out[0];
  for (std::size_t i = 0; i < nAscii; ++i)
    pOut[i] = static_cast<char>(pText[i]);
  if (nAscii == nLength)
    return out;
  // A lower bound, as each remaining unit gives at least one byte; the string grows when more are
  // needed.
  out.reserve(nLength);
  for (std::size_t i = nAscii; i < nLength; ++i) {
    std::uint32_t c = pText[i];
    if (c >= 0xD800 && c < 0xE000) {
      // A high surrogate in the last position has no partner to read. When the pair fails, only
      // this unit is consumed, so the next one is decoded on its own.
      if (c < 0xDC00 && i + 1 < nLength && pText[i + 1] >= 0xDC00 && pText[i + 1] < 0xE000) {
        c = 0x10000 + ((c - 0xD800) << 10) + (pText[i + 1] - 0xDC00u);
        ++i;
      } else {
        c = kReplacement;
      }
    }
    appendUtf8(out, c);
  }
  return out;
}

std::u16string fromUtf8(const char* pText, std::size_t nLength)
{
  const unsigned char* p = reinterpret_cast<const unsigned char*>(pText);
  std::u16string out;
  // UTF-16 never needs more units than UTF-8 has bytes (four bytes give two units), so the loop
  // does not reallocate.
  out.reserve(nLength);
  std::size_t i = 0;
  while (i < nLength) {
    const unsigned b0 = p[i];
    if (b0 < 0x80) {
      out += static_cast<char16_t>(b0);
      ++i;
      continue;
    }
    // The number of continuation bytes and the range the first of them must lie in; the narrower
    // ranges after E0, ED, F0 and F4 exclude overlong forms, surrogates and values past U+10FFFF.
    int nMore = 0;
    unsigned lo = 0x80;
    unsigned hi = 0xBF;
    std::uint32_t c = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      nMore = 1;
      c = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      nMore = 2;
      c = b0 & 0x0F;
      if (b0 == 0xE0)
        lo = 0xA0;
      else if (b0 == 0xED)
        hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      nMore = 3;
      c = b0 & 0x07;
      if (b0 == 0xF0)
        lo = 0x90;
      else if (b0 == 0xF4)
        hi = 0x8F;
    } else {
      out += static_cast<char16_t>(kReplacement);
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    bool bWellFormed = true;
    for (int k = 0; k < nMore; ++k, ++j) {
      if (j >= nLength || p[j] < lo || p[j] > hi) {
        bWellFormed = false;
        break;
      }
      c = (c << 6) | (p[j] & 0x3Fu);
      // Only the first continuation byte has a narrowed range.
      lo = 0x80;
      hi = 0xBF;
    }
    appendUtf16(out, bWellFormed ? c : kReplacement);
    // j stands on the byte that broke the sequence, which is then read afresh: E2 82 41 gives
    // U+FFFD and then "A".
    i = j;
  }
  return out;
}

std::u16string fromUtf8(const char* pText)
{
  return pText != nullptr ? fromUtf8(pText, std::strlen(pText)) : std::u16string();
}

}  // namespace kvplatform
