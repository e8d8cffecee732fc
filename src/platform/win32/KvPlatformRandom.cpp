#include "platform/KvPlatformRandom.h"

#include "platform/KvPlatformError.h"
#include "platform/win32/KvWin32.h"

#include <bcrypt.h>

namespace kvplatform {

// The system's preferred generator; the GUID texts made from it are version 4 (random), as the
// system's own CoCreateGuid makes them.
bool randomBytes(void* pBuffer, std::size_t nBytes)
{
  unsigned char* p = static_cast<unsigned char*>(pBuffer);
  while (nBytes != 0) {
    const ULONG chunk = nBytes > 0x40000000u ? 0x40000000u : static_cast<ULONG>(nBytes);
    if (BCryptGenRandom(nullptr, p, chunk, BCRYPT_USE_SYSTEM_PREFERRED_RNG) < 0)
      return recordSystemError(ERROR_GEN_FAILURE);
    p += chunk;
    nBytes -= chunk;
  }
  clearLastError();
  return true;
}

}  // namespace kvplatform
