/*
 * Fills buffers from the kernel's random source and formats sixteen such bytes as a GUID text.
 */
#include "platform/KvPlatformRandom.h"

#include <errno.h>
#include <sys/random.h>

#include <cstdint>

#include "platform/KvPlatformError.h"

namespace kvplatform {

bool randomBytes(void* pBuffer, std::size_t nBytes)
{
  unsigned char* p = static_cast<unsigned char*>(pBuffer);
  while (nBytes != 0) {
    // May deliver fewer bytes than asked, so the loop goes on with the rest; a call interrupted by
    // a signal is simply repeated.
    const ssize_t n = getrandom(p, nBytes, 0);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      setLastError(errno, nullptr);
      return false;
    }
    p += n;
    nBytes -= static_cast<std::size_t>(n);
  }
  clearLastError();
  return true;
}

KvString createGuidText()
{
  std::uint8_t bytes[16];
  if (!randomBytes(bytes, sizeof(bytes)))
    return KvString();
  // Only the high bits are fixed, the others stay random: 0x3A becomes 0x4A here, and 0xF5 becomes
  // 0xB5 below.
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4: random
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // variant 10
  static const char kDigits[] = "0123456789ABCDEF";
  // 32 digits, 4 hyphens and 2 braces, without a terminator: the length is passed on.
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
  return KvString(text, at);
}

}  // namespace kvplatform
