/*
 * Converts text one code point at a time in both directions. Each public function decodes a code
 * point from its input, puts U+FFFD in place of what it cannot accept, and passes the value to an
 * append helper that encodes it. The helpers check nothing, so validation has to happen in the
 * loops. toUtf8 stops at the first zero unit, while fromUtf8 goes by length and keeps zero bytes
 * as characters.
 */
#include "platform/KvPlatformUtf8.h"

namespace kvplatform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Expects a value up to 0x10FFFF that is no surrogate. U+20AC takes the three-byte branch and
// gives E2 82 AC.
void appendUtf8(std::string& out, char32_t c)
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

void appendUtf16(std::u16string& out, char32_t c)
{
  if (c < 0x10000) {
    out += static_cast<char16_t>(c);
  } else {
    // Leaves 20 bits, ten for each half: U+1F600 becomes 0xF600, which splits into D83D and DE00.
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 | (c >> 10));
    out += static_cast<char16_t>(0xDC00 | (c & 0x3FF));
  }
}

bool isHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

std::string toUtf8(const KvChar* pText)
{
  std::string out;
  if (pText == nullptr)
    return out;
  for (const KvChar* p = pText; *p != 0; ++p) {
    char32_t c = *p;
    // Reading p[1] stays inside the text: *p is not zero, so p[1] is at worst the terminator,
    // which is no low surrogate.
    if (isHighSurrogate(c) && isLowSurrogate(p[1])) {
      c = 0x10000 + ((c - 0xD800) << 10) + (p[1] - 0xDC00);
      ++p;
    } else if (isHighSurrogate(c) || isLowSurrogate(c)) {
      c = kReplacement;
    }
    appendUtf8(out, c);
  }
  return out;
}

std::u16string fromUtf8(const char* pText, std::size_t length)
{
  std::u16string out;
  const auto* p = reinterpret_cast<const unsigned char*>(pText);
  std::size_t i = 0;
  while (i < length) {
    const unsigned char lead = p[i];
    int trail = 0;
    char32_t c = 0;
    // The smallest value that needs this many bytes; E0 80 AF decodes to 0x2F, below 0x800, and is
    // refused as overlong.
    char32_t minimum = 0;
    if (lead < 0x80) {
      c = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      trail = 1, c = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      trail = 2, c = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      trail = 3, c = lead & 0x07, minimum = 0x10000;
    } else {
      appendUtf16(out, kReplacement);
      ++i;
      continue;
    }
    // Counts the bytes taken, lead included, so a complete sequence ends with j equal to trail + 1
    // and a cut one with less.
    std::size_t j = 1;
    for (; j <= static_cast<std::size_t>(trail) && i + j < length && (p[i + j] & 0xC0) == 0x80; ++j)
      c = (c << 6) | (p[i + j] & 0x3F);
    if (j <= static_cast<std::size_t>(trail) || c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      // A broken sequence: its lead byte is replaced and decoding resumes after it.
      appendUtf16(out, kReplacement);
      ++i;
      continue;
    }
    appendUtf16(out, c);
    i += j;
  }
  return out;
}

}  // namespace kvplatform
