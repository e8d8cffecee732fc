// Case mapping and case-insensitive comparison of text: the system's text services.
//
// Wide text uses the simple case mappings of each UTF-16 code unit (surrogates stay as they are):
// on POSIX systems the Unicode mappings of the C library's C.UTF-8 locale, taken once into tables;
// on Windows the system's own (CharUpperBuffW, CharLowerBuffW, CompareStringW ignoring case).
// Narrow text maps ASCII letters only, as the "C" locale does.
#pragma once

#include <cstddef>
#include <cstdint>

#include "text/KvChar.h"

namespace kvplatform {

KvChar toUpper(KvChar ch) noexcept;
KvChar toLower(KvChar ch) noexcept;
// lower(upper(ch)) with the simple mappings: the code unit that ignore-case comparisons compare.
KvChar foldCase(KvChar ch) noexcept;

// In place, up to the first zero character.
void toUpperInPlace(KvChar* pText) noexcept;
void toLowerInPlace(KvChar* pText) noexcept;

// Ordinal comparison of two zero-terminated texts after foldCase: -1, 0 or 1.
// Never fails.
int compareIgnoreCase(const KvChar* pA, const KvChar* pB) noexcept;

// Hashes of text for hash tables whose keys compare with compare (ordinal) or with
// compareIgnoreCase. Each reads up to the first zero character or nLength code units, whichever
// comes first (the nLength units must be readable), because the comparisons also end at the first
// zero. The contract that tables rely on: texts that the matching comparison finds equal hash alike.
// For hashIgnoreCase that holds for whatever compareIgnoreCase does on the system, so a port whose
// comparison is linguistic hashes the system's sort key of the text (with the same flags) instead
// of the folded code units. Never fail.
std::uint64_t hashOrdinal(const KvChar* pText, std::size_t nLength) noexcept;
std::uint64_t hashIgnoreCase(const KvChar* pText, std::size_t nLength) noexcept;

// Narrow text: ASCII letters only.
inline char toUpperAscii(char ch) noexcept { return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 32) : ch; }
inline char toLowerAscii(char ch) noexcept { return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch + 32) : ch; }
// Byte comparison after ASCII lower-casing: negative, zero or positive.
int compareIgnoreCaseAscii(const char* pA, const char* pB) noexcept;

}  // namespace kvplatform
