// UTF-8 conversion of the code page mapper: no tables and no lock.
#include "text/KvCharMapper.h"

#include <cstring>

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

int KvCharMapper::unicodeToUtf8(const KvChar* text, int length, char* out, int outSize)
{
  if (out == nullptr || outSize <= 0)
    return 0;
  const int room = outSize - 1;
  int n = 0;
  for (int i = 0; text != nullptr && i < length && text[i] != 0; ++i) {
    // Each code unit on its own: a surrogate is written as three bytes, as the drawing format
    // stores it, and reads back as the same code unit.
    const unsigned ch = text[i];
    if (ch < 0x80) {
      if (n + 1 > room)
        break;
      out[n++] = static_cast<char>(ch);
    } else if (ch < 0x800) {
      if (n + 2 > room)
        break;
      out[n++] = static_cast<char>(0xC0 | (ch >> 6));
      out[n++] = static_cast<char>(0x80 | (ch & 0x3F));
    } else {
      if (n + 3 > room)
        break;
      out[n++] = static_cast<char>(0xE0 | (ch >> 12));
      out[n++] = static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
      out[n++] = static_cast<char>(0x80 | (ch & 0x3F));
    }
  }
  out[n] = 0;
  return n;
}

int KvCharMapper::utf8ToUnicode(const char* text, int length, KvChar* out, int outSize)
{
  if (out == nullptr || outSize <= 0)
    return 0;
  const int room = outSize - 1;
  int n = 0;
  if (text == nullptr) {
    out[0] = 0;
    return 0;
  }
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
  const std::size_t end = length > 0 ? static_cast<std::size_t>(length) : std::strlen(text);
  std::size_t i = 0;
  // A sequence is read only when all its bytes lie before end (a zero byte is no continuation).
  auto continues = [&](std::size_t k) { return i + k < end && isContinuation(bytes[i + k]); };
  while (i < end && bytes[i] != 0) {
    const unsigned b = bytes[i];
    if (b >= 0xF0 && b <= 0xF4 && continues(1) && continues(2) && continues(3)) {
      const unsigned cp =
          ((b & 0x07u) << 18) | ((bytes[i + 1] & 0x3Fu) << 12) | ((bytes[i + 2] & 0x3Fu) << 6) | (bytes[i + 3] & 0x3Fu);
      if (cp >= 0x10000 && cp <= 0x10FFFF) {
        // A character beyond the first plane: its surrogate pair.
        if (n + 2 > room)
          break;
        out[n++] = static_cast<KvChar>(0xD800 + ((cp - 0x10000) >> 10));
        out[n++] = static_cast<KvChar>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        i += 4;
        continue;
      }
    }
    if (n + 1 > room)
      break;
    if (b >= 0xE0 && continues(1) && continues(2)) {
      out[n++] = static_cast<KvChar>(((b & 0x0Fu) << 12) | ((bytes[i + 1] & 0x3Fu) << 6) | (bytes[i + 2] & 0x3Fu));
      i += 3;
    } else if (b >= 0xC0 && continues(1)) {
      out[n++] = static_cast<KvChar>(((b & 0x1Fu) << 6) | (bytes[i + 1] & 0x3Fu));
      i += 2;
    } else {
      out[n++] = static_cast<KvChar>(b);
      i += 1;
    }
  }
  out[n] = 0;
  return n;
}
