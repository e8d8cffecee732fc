#include "platform/KvPlatformNumeric.h"

#include <langinfo.h>

namespace kvplatform {

// Unlike localeconv, nl_langinfo reads the locale without writing shared state, and it follows
// the thread's own locale as printf does.
const char* decimalPoint() noexcept { return nl_langinfo(RADIXCHAR); }

}  // namespace kvplatform
