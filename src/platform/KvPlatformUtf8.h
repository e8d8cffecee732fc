// Conversion between UTF-16 and UTF-8, for the C library's narrow interfaces (time formatting,
// and other texts the operating system takes as UTF-8).
//
// Malformed input never fails: an unpaired surrogate, and in UTF-8 any byte that does not start
// a complete, shortest-form sequence of a scalar value, each become U+FFFD.
#pragma once

#include <cstddef>
#include <string>

#include "text/KvChar.h"

namespace kvplatform {

// The text up to its first zero character; null gives the empty text.
std::string toUtf8(const KvChar* pText);
std::u16string fromUtf8(const char* pText, std::size_t length);

}  // namespace kvplatform
