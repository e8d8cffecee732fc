// The floating conversions of the format engine (f e E g G) in the C library's layout, built from
// the library's own correctly rounded digits: a sign, integer digits, the decimal point, fraction
// digits and an exponent of at least two digits; "inf" and "nan" (upper case for E and G) after
// the sign, which not-a-numbers with their sign bit set show too. The text is described as pieces,
// so that a precision of millions costs no buffer: the zeros are counted, not stored.
#pragma once

#include "text/KvNumberDigits.h"

namespace kvformat {

struct FloatingText {
  char sign = 0;                  // '-', '+', ' ' or none (0)
  const char* special = nullptr;  // "inf", "nan", "INF", "NAN": the whole text after the sign
  const char* integerDigits = nullptr;
  int nIntegerDigits = 0;
  long long nIntegerZeros = 0;  // after the integer digits
  bool point = false;
  long long nLeadingZeros = 0;  // after the point
  const char* fractionDigits = nullptr;
  int nFractionDigits = 0;
  long long nTrailingZeros = 0;
  char exponent[8] = {};  // "e+05", or empty
  int nExponent = 0;

  // The length of the text when the point takes nPoint units.
  long long length(long long nPoint) const;
};

// The pieces of value for a conversion ('f', 'e', 'E', 'g' or 'G') with precision places (a
// negative precision counts as 6), # (bAlternate), + and space. The digits point into scratch.
// Call in the round-to-nearest mode.
FloatingText floatingText(double value, char conversion, long long precision, bool bAlternate, bool bPlus, bool bSpace,
                          char* scratch);

}  // namespace kvformat
