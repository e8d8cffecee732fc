// Number text: exact, locale-independent conversion between decimal text and doubles.
//
// Reading (kvStrToD) gives the double nearest to the decimal value of the text, ties to even,
// however long the text is. Writing (kvDToStr) gives correctly rounded digits. The decimal point
// is always "."; no locale setting is consulted. Both are pure functions of their arguments (the
// only shared state they touch is the calling thread's errno), so any thread may convert at any
// time without a lock.
//
// Text read: leading tab, line feed, vertical tab, form feed, carriage return and space are
// skipped; then one optional "+" or "-"; digits, optionally "." and more digits (at least one digit
// in all); optionally "e" or "E", an optional sign and at least one digit. An exponent letter not
// followed by digits is not part of the number. Exponent magnitudes of 20000 and more count as
// 19999. No infinity, not-a-number or hexadecimal form is read. Text without any digit gives 0
// with the end at the start of the whole text (whitespace and sign included). A null text gives 0
// and a null end. Reading stops at the first character that does not fit, at the latest at the
// terminator.
//
// Range errors: errno becomes ERANGE when the result is an infinity (the decimal value is too
// large) or zero although the text has a nonzero digit (too small even for the smallest
// subnormal). Subnormal results are representable and set nothing. errno is not otherwise changed.
#pragma once

#include <cstddef>

#include "rx/KvRootExport.h"
#include "text/KvChar.h"
#include "text/KvString.h"

// Precisions above this count as this: no double needs more places after the point (2^-1074 has
// 1074) or more significant digits (767) for its exact value, so only padding zeros are lost.
// Negative precisions count as 0.
constexpr int kKvDToStrMaxPrecision = 1074;
// The longest text kvDToStr writes, terminator not counted: sign, the 309 integer digits of the
// largest double, the point and kKvDToStrMaxPrecision places ("f"). "e" and "g" write less.
constexpr int kKvDToStrMaxLength = 1 + 309 + 1 + kKvDToStrMaxPrecision;
// A buffer of this many characters always holds what kvDToStr writes, terminator included.
constexpr int kKvDToStrBufferSize = kKvDToStrMaxLength + 1;

// Reads a double from zero-terminated text. When end is not null it receives the first character
// not used.
KVROOT_API double kvStrToD(const char* text, char** end = nullptr);
KVROOT_API double kvStrToD(const KvChar* text, KvChar** end = nullptr);
// The string's text up to its first zero character.
KVROOT_API double kvStrToD(const KvString& text);

// Writes value as text.
//
// format "f": precision places after the point. The digits are the shortest that read back as
//   value when they fit in those places, else the value correctly rounded to them; padded with
//   zeros to exactly precision places; no point when precision is 0.
// format "e", "E": precision + 1 significant digits, correctly rounded: the first digit, always a
//   point, the other digits padded with zeros to precision places, the format letter, the
//   exponent's sign and exactly three exponent digits (1.235E+004, 1.e+000).
// format "g", "G": precision significant digits (at least one), correctly rounded. With X the
//   decimal exponent of the first digit, exponent form when X < -4 or X >= precision, fixed form
//   otherwise. flag 0 removes trailing zeros (and a point left bare); flag 1 keeps precision
//   significant digits and the point (100.000); flag 2 removes trailing zeros but keeps ".0"
//   after a bare integer or a single exponent-form digit (100.0, 1.0e+005). Other flags act as 0.
//   flag is ignored by "f" and "e".
// A negative value, negative zero included, starts with "-". Infinities and not-a-numbers give
// "Infinity" and "NaN" after the sign, whatever the format and precision.
//
// Any other format character throws KvError(eInvalidInput).
KVROOT_API KvString kvDToStr(double value, char format, int precision, int flag);
// The same text written with its terminator into buffer, which must hold its length + 1
// characters (kKvDToStrBufferSize always suffices). Returns the length, terminator not counted.
KVROOT_API int kvDToStr(char* buffer, double value, char format, int precision, int flag);
// Bounded form: writes the text only when its length is less than bufferSize, else (when
// bufferSize > 0) an empty text. Never writes beyond bufferSize characters. Returns the length
// of the whole text, terminator not counted, in both cases, so the caller can retry.
KVROOT_API int kvDToStr(char* buffer, std::size_t bufferSize, double value, char format, int precision,
                        int flag);
