// The digits of the library's number writer, for the format engine's own layouts: correctly
// rounded (ties to even) decimal digits of a finite, non-negative double, exact however many are
// asked for (past the exact value they are zeros, which the caller pads). Call in the
// round-to-nearest mode (KvNearestRounding).
#pragma once

namespace kvtext {

// A decimal 0.d1 d2 ... dn x 10^decpt without trailing zeros; n is 0 only when the value rounded
// to nothing at the places asked for.
struct DecimalDigits {
  const char* digits;
  int count;
  int decpt;
};

// The room the digits are written in.
constexpr int kDecimalDigitsScratch = 309 + 1 + 1100 + 16;

// The value rounded to places places after the point (places >= 0).
DecimalDigits digitsToPlaces(double magnitude, int places, char* scratch);
// The value rounded to count significant digits (count >= 1).
DecimalDigits significantDigitsOf(double magnitude, int count, char* scratch);

}  // namespace kvtext
