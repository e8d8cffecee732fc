// System text: the UTF-8 bytes that the loader, the environment and the C library's error texts
// take and give, converted to and from the library's UTF-16 text. Used by the layer's library,
// environment and error functions only.
//
// Standard UTF-8 both ways. A surrogate pair combines into one four-byte sequence; a surrogate
// without its partner cannot be written in UTF-8 and becomes U+FFFD. Reading, every maximal part
// of an ill-formed sequence (a stray continuation byte, an overlong form, an encoded surrogate, a
// value above U+10FFFF, a cut sequence) becomes one U+FFFD. Zero characters are kept as zero
// bytes: callers that hand a text to a zero-terminated interface check for them.
#pragma once

#include <cstddef>
#include <string>

#include "text/KvString.h"

namespace kvplatform {

std::string toSystemText(const KvChar* pText, std::size_t nLength);
std::string toSystemText(const KvString& text);

KvString fromSystemText(const char* pText, std::size_t nLength);
// Zero-terminated text; null gives the empty string.
KvString fromSystemText(const char* pText);

}  // namespace kvplatform
