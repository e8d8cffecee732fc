#include "platform/KvPlatformError.h"

#include <errno.h>
#include <string.h>

#include <utility>

#include "platform/KvPlatformUtf8.h"
#include "platform/posix/KvPosixError.h"

namespace kvplatform {
namespace {

std::u16string errnoText(int errnoValue)
{
  char buffer[256];
  // The GNU form: returns the text, which may or may not be in the buffer.
  return fromUtf8(strerror_r(errnoValue, buffer, sizeof(buffer)));
}

}  // namespace

const std::uint32_t kInvalidArgumentCode = EINVAL;

std::u16string systemMessageText(std::uint32_t code) { return errnoText(static_cast<int>(code)); }

void setLastError(int errnoValue, const char* pText)
{
  std::u16string text;
  if (pText != nullptr)
    text = fromUtf8(pText);
  else
    text = errnoValue != 0 ? errnoText(errnoValue) : std::u16string(u"Unknown failure");
  recordLastError(static_cast<std::uint32_t>(errnoValue), std::move(text));
}

}  // namespace kvplatform
