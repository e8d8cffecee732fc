// The formatting engine of the library's strings: one printf-style engine for both character
// widths, with the conventions of the original platform's formatted output.
//
// The width of the format text picks the conventions:
//   wide format (KvChar):  %s %ls %lS %ws wide text (const KvChar*), %S %hs %hS narrow text
//                          (const char*); %c %lc wide character, %C %hc %hC narrow character.
//   narrow format (char):  %s %hs %hS narrow text, %S %ls %lS wide text; %c %hc narrow
//                          character, %C %lc wide character.
// Both: flags - + space # 0; width and precision as digits or *; size prefixes h, hh, l (the
// platform's long: 64 bits on Linux, 32 on Windows), ll, I64, I (pointer width, 64 bits), I32, z,
// j, t, and F, L, N, which are skipped (L does not make a long double: floating arguments are
// always double);
// conversions d i o u x X e E f g G c C s S p n and %%.
//   %p    16 upper-case hexadecimal digits, no prefix; width pads it.
//   %n    consumes its pointer and writes nothing: a format that writes through a pointer is a
//         known hole.
//   null text gives "(null)"; precision cuts text (and "(null)") to that many units.
//   0 pads text and characters with zeros, as the original platform did.
//   any other conversion character is written as itself and consumes no argument.
// Integers follow C's rules for flags, width and precision (which the original platform shares)
// and are written by the engine itself. Floating numbers are written as the C library writes
// them, from the library's own correctly rounded digits: the decimal point follows the C
// library's LC_NUMERIC locale, exponents have at least two digits, and infinities and NaNs read
// "inf" and "nan" (a NaN with its sign bit set "-nan").
//
// Text of the other width goes through the text converters below. Until the code page mapper is
// attached they map each byte to the character of the same value (Latin-1) and each character
// above 0xFF to '?'.
//
// Neither function consumes the caller's va_list: both walk copies of it, so one list serves the
// estimate and any number of formatting passes.
#pragma once

#include <cstdarg>
#include <string>

#include "platform/KvInternalExport.h"
#include "text/KvChar.h"

namespace kvformat {

// The length estimate with which a string reserves room before formatting: 2 per ordinary wide
// character (1 per narrow one) and per "%%", 2 per flag #, and per conversion an item length from
// its width, precision and argument (text arguments are measured). *pAliases becomes true when the
// format or a text argument points into [pRangeBegin, pRangeEnd) (the destination's own buffer).
// Throws KvError(eOutOfMemory) when the estimate exceeds the longest string.
KV_INTERNAL_API int estimate(const KvChar* pFormat, va_list args, const void* pRangeBegin, const void* pRangeEnd,
                             bool* pAliases);
KV_INTERNAL_API int estimate(const char* pFormat, va_list args, const void* pRangeBegin, const void* pRangeEnd,
                             bool* pAliases);

// Formats into pBuffer, writing at most nCapacity units and no terminator. Returns the length of
// the whole text, which exceeds nCapacity when the buffer was too small (format again with more
// room). Throws KvError(eOutOfMemory) when the text would exceed the longest string.
KV_INTERNAL_API int format(KvChar* pBuffer, int nCapacity, const KvChar* pFormat, va_list args);
KV_INTERNAL_API int format(char* pBuffer, int nCapacity, const char* pFormat, va_list args);

// estimate and format in one walk over the format (which must not be null): the text goes to
// pBuffer as format writes it. Throws KvError(eOutOfMemory) as either would.
struct Formatted {
  int nLength = 0;            // the length of the whole text, as format returns it
  int nEstimate = 0;          // as estimate returns it
  bool bAliases = false;      // as estimate sets *pAliases
  bool bMayHoldZero = false;  // false when the text surely holds no zero character
};
KV_INTERNAL_API Formatted estimateAndFormat(KvChar* pBuffer, int nCapacity, const KvChar* pFormat, va_list args,
                                            const void* pRangeBegin, const void* pRangeEnd);
KV_INTERNAL_API Formatted estimateAndFormat(char* pBuffer, int nCapacity, const char* pFormat, va_list args,
                                            const void* pRangeBegin, const void* pRangeEnd);

// The text converters: narrow text in a wide format, and wide text in a narrow format. Each
// appends the converted form of exactly nLength units (zero units included) to rOut.
typedef void (*NarrowToWide)(const char* pBytes, int nLength, std::u16string& rOut);
typedef void (*WideToNarrow)(const KvChar* pChars, int nLength, std::string& rOut);
// Installs the converters (null restores the default of that direction). Install them before
// other threads format; formatting only reads them.
KV_INTERNAL_API void setTextConverters(NarrowToWide pNarrowToWide, WideToNarrow pWideToNarrow);

}  // namespace kvformat
