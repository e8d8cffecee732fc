// The C library's numeric conventions, as its formatted output applies them.
#pragma once

namespace kvplatform {

// The decimal point of the calling thread's LC_NUMERIC locale (the thread's own locale when it has
// one): the bytes the C library's printf writes for it, zero-terminated. Valid until that locale
// changes.
const char* decimalPoint() noexcept;

}  // namespace kvplatform
