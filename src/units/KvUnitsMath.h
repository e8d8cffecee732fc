// Helpers shared by the units formatter's sources.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "error/KvError.h"
#include "text/KvString.h"
#include "units/KvStackText.h"

namespace kvunits {

[[noreturn]] inline void badInput() { throw KvError(eInvalidInput); }

// x as an int, saturated at the 32-bit limits (not a number gives 0), so that huge or broken
// values never reach an undefined conversion.
inline int saturatedInt(double x)
{
  if (std::isnan(x))
    return 0;
  if (x >= static_cast<double>(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  if (x <= static_cast<double>(std::numeric_limits<int>::min()))
    return std::numeric_limits<int>::min();
  return static_cast<int>(x);
}

// Powers that doubles hold exactly, for the precisions the formatter clamps to.
inline constexpr double kPowersOf12[] = {1.0,
                                         12.0,
                                         144.0,
                                         1728.0,
                                         20736.0,
                                         248832.0,
                                         2985984.0,
                                         35831808.0,
                                         429981696.0,
                                         5159780352.0,
                                         61917364224.0,
                                         743008370688.0,
                                         8916100448256.0,
                                         106993205379072.0,
                                         1283918464548864.0};
inline constexpr double kPowersOf10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
inline constexpr int kTabled = 15;

// 2^n for -1022 <= n <= 1023, built from its bits (ldexp is a library call).
inline double powerOfTwo(int n)
{
  const std::uint64_t bits = static_cast<std::uint64_t>(1023 + n) << 52;
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// base to the power n; 1 for n <= 0.
inline double power(double base, int n)
{
  if (n <= 0)
    return 1.0;
  if (n < kTabled && base == 12.0)
    return kPowersOf12[n];
  if (n < kTabled && base == 10.0)
    return kPowersOf10[n];
  if (base == 2.0 && n <= 1023)
    return powerOfTwo(n);
  return std::pow(base, n);
}

// x rounded to the nearest multiple of 1 / 2^precision (precision clamped to 0 ... 30), as whole +
// numerator / denominator in lowest terms.
inline void fraction(double x, int& whole, int& numerator, int& denominator, int precision)
{
  const int p = precision < 0 ? 0 : precision > 30 ? 30 : precision;
  int den = 1 << p;
  // Dividing by a power of two is exact, and so is multiplying by its reciprocal.
  const double rounded = std::trunc(den * x + 0.5) * powerOfTwo(-p);
  const double floorValue = std::floor(rounded);
  whole = saturatedInt(floorValue);
  int num = saturatedInt(std::trunc((rounded - floorValue) * den));
  while (num != 0 && num % 2 == 0) {
    num /= 2;
    den /= 2;
  }
  numerator = num;
  denominator = den;
}

// The text of a format with its arguments.
template <class... Args>
KvString formatted(const KvChar* pFormat, Args... args)
{
  KvString text;
  text.format(pFormat, args...);
  return text;
}

// The text parts of KvUnitsFormatterTool, appended to out (see the tool's functions of the same
// names for what they write).
void appendArchitectural(StackText& out, bool negative, int feet, int inches, int numerator, int denominator,
                         int dimzin, int unitMode);
void appendDecimal(StackText& out, double x, int precision, int dimzin, KvChar decimalSeparator);
void appendDegrees(StackText& out, int d, int m, double s, int precision);
// value in the library's fixed ('f') or scientific ('E') form.
void appendNumber(StackText& out, double value, char format, int precision);

}  // namespace kvunits
