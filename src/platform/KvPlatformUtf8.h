// UTF-8 and UTF-16: the conversion between the library's text and the byte text that system
// interfaces, files and messages take and give. Pure code, the same on every system.
//
// Standard UTF-8 both ways. A surrogate pair combines into one four-byte sequence; a surrogate
// without its partner cannot be written in UTF-8 and becomes U+FFFD. Reading, every maximal part
// of an ill-formed sequence (a stray continuation byte, an overlong form, an encoded surrogate, a
// value above U+10FFFF, a cut sequence) becomes one U+FFFD. Zero characters are kept as zero
// bytes: callers that hand a text to a zero-terminated interface check for them.
#pragma once

#include <cstddef>
#include <string>

#include "platform/KvInternalExport.h"
#include "text/KvChar.h"

namespace kvplatform {

KV_INTERNAL_API std::string toUtf8(const KvChar* pText, std::size_t nLength);

KV_INTERNAL_API std::u16string fromUtf8(const char* pText, std::size_t nLength);
// Zero-terminated text; null gives the empty text.
KV_INTERNAL_API std::u16string fromUtf8(const char* pText);

}  // namespace kvplatform
