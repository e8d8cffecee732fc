#include "platform/KvPlatformNumeric.h"

#include <clocale>

namespace kvplatform {

// The C runtime keeps its locale per thread where the program asked for it, and localeconv reads
// the calling thread's.
const char* decimalPoint() noexcept
{
  const std::lconv* pConventions = std::localeconv();
  return pConventions != nullptr && pConventions->decimal_point != nullptr ? pConventions->decimal_point : ".";
}

}  // namespace kvplatform
