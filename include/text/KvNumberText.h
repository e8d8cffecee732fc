/// \file
/// Number text: exact, locale-independent conversion between decimal text and doubles.
///
/// Reading (kvStrToD) gives the double nearest to the decimal value of the text, ties to even,
/// however long the text is. Writing (kvDToStr) gives correctly rounded digits. The decimal point
/// is always "."; no locale setting is consulted. Both are pure functions of their arguments (the
/// only state they touch is the calling thread's own: errno, and its floating-point rounding mode,
/// held at round-to-nearest during the call and then restored, so the caller's mode changes
/// nothing), so any thread may convert at any time without a lock.
///
/// Text read: leading tab, line feed, vertical tab, form feed, carriage return and space are
/// skipped; then one optional "+" or "-"; digits, optionally "." and more digits (at least one digit
/// in all); optionally "e" or "E", an optional sign and at least one digit. An exponent letter not
/// followed by digits is not part of the number. Exponent magnitudes of 20000 and more count as
/// 19999. No infinity, not-a-number or hexadecimal form is read. Text without any digit gives 0
/// with the end at the start of the whole text (whitespace and sign included). A null text gives 0
/// and a null end. Reading stops at the first character that does not fit, at the latest at the
/// terminator.
///
/// Range errors: errno becomes ERANGE when the result is an infinity (the decimal value is too
/// large) or zero although the text has a nonzero digit (too small even for the smallest
/// subnormal). Subnormal results are representable and set nothing. errno is not otherwise changed.
#pragma once

#include <climits>
#include <cstddef>

#include "rx/KvRootExport.h"
#include "text/KvAnsiString.h"
#include "text/KvChar.h"
#include "text/KvString.h"

/// The largest precision kvDToStr accepts, so that the length of any text fits an int. Digits
/// beyond the exact value (767 significant digits, 1074 places at most) are zeros.
constexpr int kKvDToStrMaxPrecision = INT_MAX - 512;

/// The buffer size, terminator included, that always holds what kvDToStr writes with this
/// precision: the sign, the 309 integer digits of the largest double, the point and the places of
/// "f"; "e", "g", "Infinity" and "NaN" need less.
constexpr std::size_t kvDToStrBufferSize(int precision)
{
  return static_cast<std::size_t>(precision > 0 ? precision : 0) + 312;
}

///@{
/// Reads a double from the zero-terminated text pText. When ppEnd is not null it receives the first
/// character not used.
KVROOT_API double kvStrToD(const char* pText, char** ppEnd = nullptr);
KVROOT_API double kvStrToD(const KvChar* pText, KvChar** ppEnd = nullptr);
///@}
/// The string's text up to its first zero character.
KVROOT_API double kvStrToD(const KvString& text);
/// The narrow string's bytes up to the first zero byte; its code page plays no part (the number
/// syntax is ASCII, which every supported code page shares).
KVROOT_API double kvStrToD(const KvAnsiString& text);

/// Writes value as text.
///
/// format "f": precision places after the point. The digits are the shortest that read back as
///   value when they fit in those places, else the value correctly rounded to them; padded with
///   zeros to exactly precision places; no point when precision is 0.
/// format "e", "E": precision + 1 significant digits, correctly rounded: the first digit, always a
///   point, the other digits padded with zeros to precision places, the format letter, the
///   exponent's sign and exactly three exponent digits (1.235E+004, 1.e+000).
/// format "g", "G": precision significant digits (at least one), correctly rounded. With X the
///   decimal exponent of the first digit, exponent form when X < -4 or X >= precision, fixed form
///   otherwise. flag 0 removes trailing zeros (and a point left bare); flag 1 keeps precision
///   significant digits and the point (100.000); flag 2 removes trailing zeros but keeps ".0"
///   after a bare integer or a single exponent-form digit (100.0, 1.0e+005). Other flags act as 0.
///   flag is ignored by "f" and "e".
/// A negative value, negative zero included, starts with "-". Infinities and not-a-numbers give
/// "Infinity" and "NaN" after the sign, whatever the format and precision.
///
/// Any other format character, and a precision above kKvDToStrMaxPrecision, throw
/// KvError(eInvalidInput). Negative precisions count as 0.
KVROOT_API KvString kvDToStr(double value, char format, int precision, int flag);
/// The same text written with its terminator into pBuffer, which must hold
/// kvDToStrBufferSize(precision) characters (or the text's length + 1). Returns the length,
/// terminator not counted.
KVROOT_API int kvDToStr(char* pBuffer, double value, char format, int precision, int flag);
