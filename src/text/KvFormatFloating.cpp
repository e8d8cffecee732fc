#include "text/KvFormatFloating.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace kvformat {
namespace {

// Digits past the exact value of a double are zeros: no more are asked for than it has.
constexpr long long kMaxSignificant = 800;

// The fixed form of d with places places; without bAlternate, g's form: trailing zeros and a
// bare point are dropped.
void fixedLayout(FloatingText& t, const kvtext::DecimalDigits& d, long long places, bool bAlternate, bool bTrim)
{
  static const char kZero[] = "0";
  if (d.count == 0 || d.decpt <= 0) {
    t.integerDigits = kZero;
    t.nIntegerDigits = 1;
  } else {
    t.integerDigits = d.digits;
    t.nIntegerDigits = std::min(d.count, d.decpt);
    t.nIntegerZeros = d.decpt - t.nIntegerDigits;
  }
  const int nFirstFraction = std::max(d.decpt, 0);
  if (d.count > nFirstFraction) {
    t.fractionDigits = d.digits + nFirstFraction;
    t.nFractionDigits = d.count - nFirstFraction;
    t.nLeadingZeros = d.decpt < 0 ? -static_cast<long long>(d.decpt) : 0;
  } else {
    t.nLeadingZeros = d.count == 0 ? places : 0;  // all of the places are zeros
  }
  if (bTrim) {
    if (t.nFractionDigits == 0)
      t.nLeadingZeros = 0;
    t.point = t.nFractionDigits > 0 || bAlternate;
    if (bAlternate)
      t.nTrailingZeros = places - t.nLeadingZeros - t.nFractionDigits;
    return;
  }
  t.point = places > 0 || bAlternate;
  t.nTrailingZeros = places - t.nLeadingZeros - t.nFractionDigits;
}

void exponentLayout(FloatingText& t, const kvtext::DecimalDigits& d, long long places, bool bAlternate, bool bTrim,
                    char letter)
{
  t.integerDigits = d.digits;
  t.nIntegerDigits = 1;
  t.fractionDigits = d.digits + 1;
  t.nFractionDigits = d.count - 1;
  t.point = bTrim ? t.nFractionDigits > 0 || bAlternate : places > 0 || bAlternate;
  if (!bTrim || bAlternate)
    t.nTrailingZeros = places - t.nFractionDigits;
  const int exponent = d.decpt - 1;
  const int magnitude = exponent < 0 ? -exponent : exponent;
  char* e = t.exponent;
  *e++ = letter;
  *e++ = exponent < 0 ? '-' : '+';
  if (magnitude >= 100)
    *e++ = static_cast<char>('0' + magnitude / 100);
  *e++ = static_cast<char>('0' + magnitude / 10 % 10);
  *e++ = static_cast<char>('0' + magnitude % 10);
  t.nExponent = static_cast<int>(e - t.exponent);
}

// Whether d, the value rounded, is a power of ten above the value's own leading digit.
bool roundedUpToAPowerOfTen(const kvtext::DecimalDigits& d, double magnitude)
{
  if (d.count != 1 || d.digits[0] != '1')
    return false;
  char scratch[kvtext::kDecimalDigitsScratch];
  return kvtext::significantDigitsOf(magnitude, static_cast<int>(kMaxSignificant), scratch).decpt < d.decpt;
}

int significantCount(long long count) { return static_cast<int>(std::min(count, kMaxSignificant)); }

}  // namespace

long long FloatingText::length(long long nPoint) const
{
  if (special != nullptr)
    return (sign != 0 ? 1 : 0) + 3;
  return (sign != 0 ? 1 : 0) + nIntegerDigits + nIntegerZeros + (point ? nPoint : 0) + nLeadingZeros + nFractionDigits +
         nTrailingZeros + nExponent;
}

FloatingText floatingText(double value, char conversion, long long precision, bool bAlternate, bool bPlus, bool bSpace,
                          char* scratch)
{
  FloatingText t;
  if (std::signbit(value))
    t.sign = '-';
  else if (bPlus)
    t.sign = '+';
  else if (bSpace)
    t.sign = ' ';
  const bool bUpper = conversion == 'E' || conversion == 'G';
  if (std::isnan(value) || std::isinf(value)) {
    t.special = std::isnan(value) ? (bUpper ? "NAN" : "nan") : (bUpper ? "INF" : "inf");
    return t;
  }
  const double magnitude = std::fabs(value);
  const long long p = precision < 0 ? 6 : precision;
  const char letter = bUpper ? 'E' : 'e';
  switch (conversion) {
    case 'f':
      fixedLayout(t, kvtext::digitsToPlaces(magnitude, static_cast<int>(std::min<long long>(p, INT_MAX)), scratch), p,
                  bAlternate, false);
      break;
    case 'e':
    case 'E':
      exponentLayout(t, kvtext::significantDigitsOf(magnitude, significantCount(p + 1), scratch), p, bAlternate, false,
                     letter);
      break;
    default: {
      // g: the exponent of the value rounded to the significant digits picks the form.
      const long long nSignificant = p == 0 ? 1 : p;
      const kvtext::DecimalDigits d = kvtext::significantDigitsOf(magnitude, significantCount(nSignificant), scratch);
      const long long x = magnitude == 0 ? 0 : d.decpt - 1;
      if (x < nSignificant && x >= -4)
        fixedLayout(t, d, nSignificant - 1 - x, bAlternate, true);
      else if (bAlternate && x == nSignificant && roundedUpToAPowerOfTen(d, magnitude))
        // The C library picks the form before rounding: a value below 10^precision that rounds up
        // to it keeps the fixed form's zero places in the exponent form ("1.e+02" for %#.2g of 99.5).
        exponentLayout(t, d, 0, true, true, letter);
      else
        exponentLayout(t, d, nSignificant - 1, bAlternate, true, letter);
      break;
    }
  }
  return t;
}

}  // namespace kvformat
