/// \file
/// Rounding to binary fractions, splitting degrees into degrees, minutes and seconds, decimal and
/// feet-and-inches text, and the small parsers the formatter's unformat functions are made of.
/// Every function is static; the class holds nothing. The parsers advance the text pointer past
/// what they read and throw KvError code 5 (eInvalidInput) on text that does not fit.
#pragma once

#include "rx/KvRootExport.h"
#include "text/KvString.h"

/// The building blocks of the units formatter.
class KVROOT_API KvUnitsFormatterTool {
 public:
  KvUnitsFormatterTool() = delete;

  /// x rounded to the nearest multiple of 1 / 2^precision, as whole + numerator / denominator in
  /// lowest terms (denominator 1 and numerator 0 for a whole number). The precision is clamped to
  /// 0 ... 30; whole numbers beyond the 32-bit range saturate.
  static void fraction(double x, int& whole, int& numerator, int& denominator, int precision);
  /// base to the power n; 1 for n <= 0.
  static double base_denominator(int n, double base);
  /// base_denominator with base 2.
  static double linear_denominator(int n);
  /// The resolution of the degrees-minutes-seconds style in parts of a degree: 1, 60 (one or two
  /// places), 3600 (three or four) and 3600 * 10^(precision - 4) beyond.
  static double denominator(int precision);
  /// degrees rounded to that resolution, split into degrees d, minutes m and seconds s.
  static void decomp(double degrees, int& d, int& m, double& s, int precision);
  /// Whether x is below half a unit of the last place of precision decimals.
  static bool isZero(double x, int precision);
  /// Whether ch is one of the decimal digits 0 to 9.
  static bool digit(KvChar ch);

  /// Feet and inches text (see KvUnitsFormatter for the zero suppression and the unit mode).
  static KvString formatArchitectural(bool negative, int feet, int inches, int numerator, int denominator, int dimzin,
                                      int unitMode);
  /// Fixed notation with precision decimals of |x| with the zero suppression of dimzin (bit 2: no
  /// leading zero below 1; bit 3: no trailing zeros), decimalSeparator in place of the point when
  /// it is not 0 or '.', and "-" in front for x < 0. thousandsSeparator is accepted and not used.
  static KvString formatDecimal(double x, int precision, int dimzin, KvChar decimalSeparator,
                                KvChar thousandsSeparator);
  /// Degrees ("45d"), minutes ("45d30'") or seconds ("45d30'15.5\"") as precision asks.
  static KvString format(int d, int m, double s, int precision);

  /// Skips one "+"; then skips a "-" and returns true when there is one.
  static bool negative(const KvChar*& p);
  /// One or more digits as a decimal number; code 5 without a digit or beyond the 32-bit range.
  static int integer(const KvChar*& p);
  /// Digits with an optional fractional part after "." (at least one digit in all), with
  /// allowExponent optionally followed by "e" or "E", a sign and exponent digits. The value is
  /// correctly rounded.
  static double number(const KvChar*& p, bool allowExponent);
  /// Degrees with optional "d", minutes before "'" and seconds before '"', in degrees.
  static double angle(const KvChar*& p);

  /// Removes and returns the part of text before the first character in pDelimiters, and that
  /// character; without one, all of text.
  static KvString next(KvString& text, const KvChar* pDelimiters);
  /// The number of ch separators between groups of an optional sign and digits, counted up to the
  /// first character that breaks that pattern.
  static int countOccurences(const KvString& text, KvChar ch);
  /// The decimal integer of text: one optional sign and at least one digit, nothing else, within
  /// min ... max; anything else code 5.
  static int toInt(const KvString& text, int min, int max);
};
