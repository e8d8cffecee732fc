// Standard UTF-8 (RFC 3629) for the tool's input and output, independent of the library's own
// conversions: characters beyond the Basic Multilingual Plane are four bytes, and overlong forms,
// encoded surrogates and values above U+10FFFF are invalid.
#pragma once

#include <cstddef>
#include <string>

#include "text/KvChar.h"

namespace qxtool {

constexpr KvChar kReplacementCharacter = 0xFFFD;

struct Utf8Decoded {
  std::size_t consumed = 0;                      // bytes read
  std::size_t written = 0;                       // UTF-16 units written
  std::size_t invalid = 0;                       // invalid sequences, each replaced by U+FFFD
  std::size_t firstInvalid = std::string::npos;  // byte offset of the first one
};

// The bytes of the sequence that lead starts, 0 for a byte that starts none.
int utf8SequenceLength(unsigned char lead);

// Decodes size bytes into out, which needs room for size units (a unit never takes more than one
// byte). Each maximal invalid subpart becomes one U+FFFD. Unless final, a valid but incomplete
// sequence at the end is left unread, for the next piece.
Utf8Decoded decodeUtf8(const char* pBytes, std::size_t size, bool final, KvChar* pOut);

// UTF-16 to UTF-8, a surrogate pair split between two calls included. An unpaired surrogate
// becomes U+FFFD and is counted.
class Utf8Encoder {
 public:
  // Bytes out needs for units more units: three each, and one pending high surrogate.
  static constexpr std::size_t bound(std::size_t units) { return 3 * units + 3; }
  // Writes the units to out, returns the bytes written. With final, a pending high surrogate is
  // written as U+FFFD.
  std::size_t encode(const KvChar* pUnits, std::size_t count, bool final, char* pOut);
  std::size_t replaced() const { return m_replaced; }

 private:
  KvChar m_pendingHigh = 0;
  std::size_t m_replaced = 0;
};

// Whole strings, for arguments and messages; invalid input becomes U+FFFD.
std::string utf8Of(const KvChar* pUnits, std::size_t count);
std::u16string utf16Of(const std::string& bytes);

}  // namespace qxtool
