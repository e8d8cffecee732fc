/*
 * Fills a buffer from the kernel's random generator and reports failure through the last error.
 */
#include "platform/KvPlatformRandom.h"

#include <errno.h>
#include <sys/random.h>

#include "platform/KvPlatformError.h"
#include "platform/posix/KvPosixError.h"

namespace kvplatform {

bool randomBytes(void* pBuffer, std::size_t nBytes)
{
  unsigned char* p = static_cast<unsigned char*>(pBuffer);
  while (nBytes != 0) {
    const ssize_t n = getrandom(p, nBytes, 0);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      setLastError(errno, nullptr);
      return false;
    }
    // A call may return short: with 300 wanted and 256 received, 44 remain.
    p += n;
    nBytes -= static_cast<std::size_t>(n);
  }
  clearLastError();
  return true;
}

}  // namespace kvplatform
