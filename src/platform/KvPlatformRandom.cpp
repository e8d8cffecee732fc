#include "platform/KvPlatformRandom.h"

#include <cstdint>

#include "text/KvChar.h"

namespace kvplatform {

std::u16string createGuidText()
{
  std::uint8_t bytes[16];
  if (!randomBytes(bytes, sizeof(bytes)))
    return std::u16string();
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4: random
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // variant 10
  static const char kDigits[] = "0123456789ABCDEF";
  KvChar text[38];
  int at = 0;
  text[at++] = u'{';
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10)
      text[at++] = u'-';
    text[at++] = static_cast<KvChar>(kDigits[bytes[i] >> 4]);
    text[at++] = static_cast<KvChar>(kDigits[bytes[i] & 0xF]);
  }
  text[at++] = u'}';
  return std::u16string(text, static_cast<std::size_t>(at));
}

}  // namespace kvplatform
