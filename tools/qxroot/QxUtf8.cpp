#include "QxUtf8.h"

#include <cstring>

namespace qxtool {

int utf8SequenceLength(unsigned char lead)
{
  if (lead < 0x80)
    return 1;
  if (lead < 0xC2)
    return 0;
  if (lead < 0xE0)
    return 2;
  if (lead < 0xF0)
    return 3;
  return lead < 0xF5 ? 4 : 0;
}

namespace {

// The allowed range of the second byte: narrower after E0, ED, F0 and F4, which keeps out overlong
// forms, surrogates and values above U+10FFFF.
bool secondByteFits(unsigned char lead, unsigned char second)
{
  switch (lead) {
    case 0xE0: return second >= 0xA0 && second <= 0xBF;
    case 0xED: return second >= 0x80 && second <= 0x9F;
    case 0xF0: return second >= 0x90 && second <= 0xBF;
    case 0xF4: return second >= 0x80 && second <= 0x8F;
    default: return second >= 0x80 && second <= 0xBF;
  }
}

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the valid prefix of the sequence at p (at most its full length, limited by size).
int validPrefix(const unsigned char* p, std::size_t size, int length)
{
  int valid = 1;
  if (size > 1 && secondByteFits(p[0], p[1])) {
    valid = 2;
    while (valid < length && static_cast<std::size_t>(valid) < size && isContinuation(p[valid]))
      ++valid;
  }
  return valid;
}

void writeCodePoint(char32_t cp, KvChar* pOut, std::size_t& n)
{
  if (cp < 0x10000) {
    pOut[n++] = static_cast<KvChar>(cp);
  } else {
    cp -= 0x10000;
    pOut[n++] = static_cast<KvChar>(0xD800 + (cp >> 10));
    pOut[n++] = static_cast<KvChar>(0xDC00 + (cp & 0x3FF));
  }
}

char32_t codePointOf(const unsigned char* p, int length)
{
  if (length == 2)
    return (char32_t(p[0] & 0x1F) << 6) | (p[1] & 0x3F);
  if (length == 3)
    return (char32_t(p[0] & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
  return (char32_t(p[0] & 0x07) << 18) | (char32_t(p[1] & 0x3F) << 12) | (char32_t(p[2] & 0x3F) << 6) | (p[3] & 0x3F);
}

// Copies ASCII bytes while there are eight in a row; the common case of most text.
std::size_t copyAscii(const unsigned char* p, std::size_t size, KvChar* pOut)
{
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, p + i, sizeof(word));
    if ((word & 0x8080808080808080ull) != 0)
      break;
    for (std::size_t k = 0; k < 8; ++k)
      pOut[i + k] = p[i + k];
  }
  return i;
}

// The general case: sequences of three and four bytes, and everything invalid or incomplete.
// Returns the bytes used, 0 for an incomplete sequence left for the next piece.
std::size_t decodeOther(const unsigned char* p, std::size_t size, bool final, KvChar* pOut, std::size_t& n,
                        bool& invalid)
{
  const int length = utf8SequenceLength(p[0]);
  const int valid = length == 0 ? 1 : validPrefix(p, size, length);
  invalid = false;
  if (valid == length) {
    writeCodePoint(codePointOf(p, length), pOut, n);
    return static_cast<std::size_t>(length);
  }
  if (!final && length > 0 && static_cast<std::size_t>(valid) == size)
    return 0;
  invalid = true;
  pOut[n++] = kReplacementCharacter;
  return static_cast<std::size_t>(valid);
}

}  // namespace

Utf8Decoded decodeUtf8(const char* pBytes, std::size_t size, bool final, KvChar* pOut)
{
  const auto* p = reinterpret_cast<const unsigned char*>(pBytes);
  Utf8Decoded r;
  std::size_t i = 0;
  std::size_t n = 0;
  while (i < size) {
    const unsigned char lead = p[i];
    if (lead < 0x80) {
      pOut[n++] = lead;
      ++i;
      // Runs of ASCII go eight bytes at a time; a lone one (a space between words) does not try.
      if (i < size && p[i] < 0x80) {
        const std::size_t run = copyAscii(p + i, size - i, pOut + n);
        i += run;
        n += run;
      }
      continue;
    }
    // Two-byte sequences inline: the letters of most alphabets beyond Latin.
    if (lead >= 0xC2 && lead <= 0xDF && i + 1 < size && isContinuation(p[i + 1])) {
      pOut[n++] = static_cast<KvChar>(((lead & 0x1F) << 6) | (p[i + 1] & 0x3F));
      i += 2;
      continue;
    }
    bool invalid = false;
    const std::size_t used = decodeOther(p + i, size - i, final, pOut, n, invalid);
    if (used == 0)
      break;  // the rest of the sequence comes with the next piece
    if (invalid && r.invalid++ == 0)
      r.firstInvalid = i;
    i += used;
  }
  r.consumed = i;
  r.written = n;
  return r;
}

std::size_t Utf8Encoder::encode(const KvChar* pUnits, std::size_t count, bool final, char* pOut)
{
  std::size_t n = 0;
  auto put = [&](char32_t cp) {
    if (cp < 0x80) {
      pOut[n++] = static_cast<char>(cp);
    } else if (cp < 0x800) {
      pOut[n++] = static_cast<char>(0xC0 | (cp >> 6));
      pOut[n++] = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      pOut[n++] = static_cast<char>(0xE0 | (cp >> 12));
      pOut[n++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      pOut[n++] = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      pOut[n++] = static_cast<char>(0xF0 | (cp >> 18));
      pOut[n++] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      pOut[n++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      pOut[n++] = static_cast<char>(0x80 | (cp & 0x3F));
    }
  };
  for (std::size_t i = 0; i < count; ++i) {
    const KvChar unit = pUnits[i];
    if (m_pendingHigh != 0) {
      const KvChar high = m_pendingHigh;
      m_pendingHigh = 0;
      if (unit >= 0xDC00 && unit <= 0xDFFF) {
        put(0x10000 + ((char32_t(high) - 0xD800) << 10) + (unit - 0xDC00));
        continue;
      }
      ++m_replaced;
      put(kReplacementCharacter);
    }
    if (unit < 0x80) {
      pOut[n++] = static_cast<char>(unit);
    } else if (unit >= 0xD800 && unit <= 0xDBFF) {
      m_pendingHigh = unit;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      ++m_replaced;
      put(kReplacementCharacter);
    } else {
      put(unit);
    }
  }
  if (final && m_pendingHigh != 0) {
    m_pendingHigh = 0;
    ++m_replaced;
    put(kReplacementCharacter);
  }
  return n;
}

std::string utf8Of(const KvChar* pUnits, std::size_t count)
{
  std::string out(Utf8Encoder::bound(count), '\0');
  Utf8Encoder encoder;
  out.resize(encoder.encode(pUnits, count, true, &out[0]));
  return out;
}

std::u16string utf16Of(const std::string& bytes)
{
  std::u16string out(bytes.size(), u'\0');
  out.resize(decodeUtf8(bytes.data(), bytes.size(), true, &out[0]).written);
  return out;
}

}  // namespace qxtool
