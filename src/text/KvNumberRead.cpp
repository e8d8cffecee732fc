// Reading decimal text. Numbers of up to 19 significant digits whose value is a normal double, the
// common case, are read by one pass over the text, narrow or wide alike, and converted with integer
// arithmetic (nearestDouble). Everything else (longer mantissas, range errors, subnormals, texts
// without a number) takes the slow path: one scanner, a template over the character width, checks
// the syntax and finds the parts of the number, which std::from_chars (exact: the nearest double,
// ties to even, for any number of digits) converts, after rewriting them into a short canonical
// narrow form when it cannot take them as they stand.
#include "text/KvNumberText.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>
#include <type_traits>

#include "text/KvNearestRounding.h"
#include "text/KvPowersOfFive.h"

namespace {

template <class CharT>
inline unsigned codeOf(CharT ch)
{
  return static_cast<unsigned>(static_cast<std::make_unsigned_t<CharT>>(ch));
}

template <class CharT>
inline bool isDigit(CharT ch)
{
  return codeOf(ch) - '0' < 10u;
}

// Exponent magnitudes from this on count as kExponentClamp.
constexpr int kExponentLimit = 20000;
constexpr int kExponentClamp = 19999;

// The parts of a number found in the text.
template <class CharT>
struct KvNumberParts {
  const CharT* mantissa;     // the first digit or point after the sign
  const CharT* point;        // the decimal point, or null
  const CharT* mantissaEnd;  // just after the last mantissa digit or point
  const CharT* end;          // the first character not used
  int exponent;              // the exponent written, clamped to +-kExponentClamp
  bool clamped;              // the written exponent was clamped
  bool negative;
};

// Skips the leading white space (tab to carriage return, space) and one sign.
template <class CharT>
const CharT* skipSpaceAndSign(const CharT* p, bool& negative)
{
  while (codeOf(*p) == ' ' || codeOf(*p) - '\t' <= unsigned('\r' - '\t'))
    ++p;
  negative = codeOf(*p) == '-';
  if (codeOf(*p) == '-' || codeOf(*p) == '+')
    ++p;
  return p;
}

// Reads an exponent ("e" or "E", an optional sign, digits) at p and returns its end; p itself when
// there is none (without a digit the letter is not part of the number). Magnitudes from
// kExponentLimit on give kExponentClamp and set clamped.
template <class CharT>
const CharT* scanExponent(const CharT* p, int& exponent, bool& clamped)
{
  exponent = 0;
  clamped = false;
  if (codeOf(*p) != 'e' && codeOf(*p) != 'E')
    return p;
  const CharT* pDigit = p + 1;
  const bool negative = codeOf(*pDigit) == '-';
  if (codeOf(*pDigit) == '-' || codeOf(*pDigit) == '+')
    ++pDigit;
  if (!isDigit(*pDigit))
    return p;
  int magnitude = 0;
  do {
    if (magnitude < kExponentLimit)
      magnitude = magnitude * 10 + static_cast<int>(codeOf(*pDigit) - '0');
    ++pDigit;
  } while (isDigit(*pDigit));
  if (magnitude >= kExponentLimit) {
    magnitude = kExponentClamp;
    clamped = true;
  }
  exponent = negative ? -magnitude : magnitude;
  return pDigit;
}

// Finds the number at the start of text. False when there is none (no mantissa digit).
template <class CharT>
bool scanNumber(const CharT* p, KvNumberParts<CharT>& parts)
{
  p = skipSpaceAndSign(p, parts.negative);
  parts.mantissa = p;
  while (isDigit(*p))
    ++p;
  bool anyDigit = p != parts.mantissa;
  parts.point = nullptr;
  if (codeOf(*p) == '.') {
    parts.point = p++;
    const CharT* pFraction = p;
    while (isDigit(*p))
      ++p;
    anyDigit = anyDigit || p != pFraction;
  }
  if (!anyDigit)
    return false;
  parts.mantissaEnd = p;
  p = scanExponent(p, parts.exponent, parts.clamped);
  parts.end = p;
  return true;
}

// Significant digits kept by the canonical form. Rounding a decimal to a double only ever depends
// on its first 768 significant digits and on whether any later digit is nonzero (every midpoint
// between two doubles has at most 767 significant digits), so later digits are folded into one
// final "1" that stands for all of them.
constexpr int kKeptDigits = 800;

// Beyond these decimal exponents (value = 0.d1d2... x 10^exponent, d1 nonzero) every value
// overflows or underflows; clamping there keeps the canonical exponent short.
constexpr std::int64_t kCanonicalExponentLimit = 400;

// The magnitude of the number: converted from a canonical narrow text "d1d2...dn" "e" exponent,
// whatever the character width and the length of the original text. Sets rangeError when the
// result overflowed to infinity or a nonzero value underflowed to zero.
template <class CharT>
double convertCanonical(const KvNumberParts<CharT>& parts, bool& rangeError)
{
  const CharT* pIntegerEnd = parts.point != nullptr ? parts.point : parts.mantissaEnd;
  const CharT* p = parts.mantissa;
  // Leading zeros move the point, not the digits.
  std::int64_t pointShift = 0;
  while (p != pIntegerEnd && codeOf(*p) == '0')
    ++p;
  if (p == pIntegerEnd && parts.point != nullptr) {
    p = parts.point + 1;
    while (p != parts.mantissaEnd && codeOf(*p) == '0')
      ++p;
    pointShift = -(p - (parts.point + 1));
  }
  if (p == parts.mantissaEnd)
    return 0.0;  // all digits zero: an exact zero, no range error

  char text[kKeptDigits + 32];
  int kept = 0;
  bool dropped = false;
  std::int64_t integerDigits = 0;  // significant digits before the point
  for (; p != parts.mantissaEnd; ++p) {
    if (p == parts.point)
      continue;
    if (p < pIntegerEnd)
      ++integerDigits;
    if (kept < kKeptDigits)
      text[kept++] = static_cast<char>(codeOf(*p));
    else if (codeOf(*p) != '0')
      dropped = true;
  }
  if (dropped)
    text[kept++] = '1';

  const std::int64_t decimalExponent = integerDigits + pointShift + parts.exponent;
  if (decimalExponent > kCanonicalExponentLimit) {
    rangeError = true;
    return std::numeric_limits<double>::infinity();
  }
  if (decimalExponent < -kCanonicalExponentLimit) {
    rangeError = true;
    return 0.0;
  }
  char* pOut = text + kept;
  *pOut++ = 'e';
  pOut = std::to_chars(pOut, text + sizeof text, decimalExponent - kept).ptr;

  double value = 0.0;
  const std::from_chars_result result = std::from_chars(text, pOut, value);
  if (result.ec == std::errc::result_out_of_range) {
    rangeError = true;
    return decimalExponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return value;
}

template <class CharT>
double finish(const KvNumberParts<CharT>& parts, double magnitude, bool rangeError)
{
  if (rangeError)
    errno = ERANGE;
  return parts.negative ? -magnitude : magnitude;
}

// The double nearest to w x 10^q, ties to even, for a w of up to 19 digits, found with integer
// arithmetic alone: w is multiplied by a 128-bit approximation of 5^q (Eisel and Lemire). False
// when the approximation cannot decide, or when the result is subnormal, zero or infinite: the
// slow path then decides, and reports range errors.
bool nearestDouble(std::uint64_t w, int q, double& value)
{
  using kvnumber::kPowersOfFive;
  if (q < kvnumber::kSmallestPowerOfFive || q > kvnumber::kLargestPowerOfFive)
    return false;
  constexpr int kMantissaBits = 52;
  constexpr int kExponentBias = 1023;
  const int leadingZeros = __builtin_clzll(w);
  w <<= leadingZeros;
  const std::size_t index = 2 * static_cast<std::size_t>(q - kvnumber::kSmallestPowerOfFive);
  __extension__ using Wide = unsigned __int128;
  Wide product = static_cast<Wide>(w) * kPowersOfFive[index];
  std::uint64_t high = static_cast<std::uint64_t>(product >> 64);
  std::uint64_t low = static_cast<std::uint64_t>(product);
  // When the bits below the kept 55 are all ones, the low half of the power may carry into them.
  constexpr std::uint64_t kBelowKept = ~std::uint64_t(0) >> (kMantissaBits + 3);
  if ((high & kBelowKept) == kBelowKept) {
    const auto carry = static_cast<std::uint64_t>((static_cast<Wide>(w) * kPowersOfFive[index + 1]) >> 64);
    low += carry;
    high += low < carry ? 1 : 0;
  }
  // Still undecided: the product may lie on either side of a rounding boundary.
  if (low == ~std::uint64_t(0) && (q < -27 || q > 55))
    return false;
  const int upperBit = static_cast<int>(high >> 63);
  const int shift = upperBit + 64 - kMantissaBits - 3;
  std::uint64_t mantissa = high >> shift;
  // floor(q x log2(10)) + 63, exact over the table's range.
  int exponent = (((152170 + 65536) * q) >> 16) + 63 + upperBit - leadingZeros + kExponentBias;
  if (exponent <= 0)
    return false;
  // Exactly halfway between two doubles (possible only where 5^q is exact in 64 bits): to even.
  if (low <= 1 && q >= -4 && q <= 23 && (mantissa & 3) == 1 && (mantissa << shift) == high)
    mantissa &= ~std::uint64_t(1);
  mantissa += mantissa & 1;
  mantissa >>= 1;
  if (mantissa >= std::uint64_t(2) << kMantissaBits) {
    mantissa = std::uint64_t(1) << kMantissaBits;
    ++exponent;
  }
  if (exponent >= 0x7FF)
    return false;
  const std::uint64_t bits = (mantissa & ~(std::uint64_t(1) << kMantissaBits)) | static_cast<std::uint64_t>(exponent)
                                                                                     << kMantissaBits;
  std::memcpy(&value, &bits, sizeof value);
  return true;
}

// Digits a 64-bit mantissa always holds.
constexpr int kQuickDigits = 19;

// Adds the digits at p to the mantissa w and returns their end. w is exact while it has at most
// kQuickDigits digits; later ones may wrap it, but their count then rules it out.
template <class CharT>
inline const CharT* appendDigits(const CharT* p, std::uint64_t& w)
{
  for (; isDigit(*p); ++p)
    w = w * 10 + (codeOf(*p) - '0');
  return p;
}

// Skips zeros.
template <class CharT>
inline const CharT* skipZeros(const CharT* p)
{
  while (codeOf(*p) == '0')
    ++p;
  return p;
}

// Reads a number of up to 19 significant digits from its first digit or point, in the scanner's
// syntax, directly from the text: each character is read only once the one before is known not
// to end it. Returns the end of the number, or null when the slow path must decide: more digits,
// no number, an exponent beyond the table's range, or a result that is not a normal double.
template <class CharT>
const CharT* quickRead(const CharT* p, double& value)
{
  std::uint64_t w = 0;
  int exponent = 0;
  const CharT* pStart = p;
  // Significant digits count from the first nonzero one.
  const CharT* pSignificant = skipZeros(p);
  p = appendDigits(pSignificant, w);
  std::ptrdiff_t digits = p - pSignificant;
  bool anyDigit = p != pStart;
  if (codeOf(*p) == '.') {
    const CharT* pFraction = ++p;
    pSignificant = digits == 0 ? skipZeros(p) : p;
    p = appendDigits(pSignificant, w);
    digits += p - pSignificant;
    // Only leading zeros make a fraction this long; the slow path takes it.
    if (p - pFraction >= kExponentLimit)
      return nullptr;
    exponent = -static_cast<int>(p - pFraction);
    anyDigit = anyDigit || p != pFraction;
  }
  if (!anyDigit || digits > kQuickDigits)
    return nullptr;
  int written = 0;
  bool clamped = false;
  p = scanExponent(p, written, clamped);
  // A clamped exponent is the slow path's.
  if (clamped)
    return nullptr;
  exponent += written;
  if (w == 0) {
    value = 0.0;
    return p;
  }
  return nearestDouble(w, exponent, value) ? p : nullptr;
}

template <class CharT>
double readNumber(const CharT* pText, CharT** pEnd)
{
  if (pText == nullptr) {
    if (pEnd != nullptr)
      *pEnd = nullptr;
    return 0.0;
  }
  bool negative = false;
  const CharT* p = skipSpaceAndSign(pText, negative);
  double value = 0.0;
  if (const CharT* pQuickEnd = quickRead(p, value)) {
    if (pEnd != nullptr)
      *pEnd = const_cast<CharT*>(pQuickEnd);
    return negative ? -value : value;
  }
  // The quick path's integer arithmetic needs no rounding mode; from_chars does.
  const KvNearestRounding nearest;

  KvNumberParts<CharT> parts;
  if (!scanNumber(pText, parts)) {
    if (pEnd != nullptr)
      *pEnd = const_cast<CharT*>(pText);
    return 0.0;
  }
  if (pEnd != nullptr)
    *pEnd = const_cast<CharT*>(parts.end);

  if constexpr (std::is_same_v<CharT, char>) {
    // A long narrow text in from_chars' syntax (it takes no sign, which the scanner has consumed)
    // needs no rewriting. Range errors take the canonical path, which tells overflow from
    // underflow.
    if (!parts.clamped) {
      const std::from_chars_result result = std::from_chars(parts.mantissa, parts.end, value);
      if (result.ec == std::errc() && result.ptr == parts.end)
        return finish(parts, value, false);
    }
  }
  bool rangeError = false;
  const double magnitude = convertCanonical(parts, rangeError);
  return finish(parts, magnitude, rangeError);
}

}  // namespace

double kvStrToD(const char* pText, char** pEnd) { return readNumber(pText, pEnd); }

double kvStrToD(const KvChar* pText, KvChar** pEnd) { return readNumber(pText, pEnd); }

double kvStrToD(const KvString& text) { return readNumber(text.c_str(), static_cast<KvChar**>(nullptr)); }

double kvStrToD(const KvAnsiString& text) { return readNumber(text.c_str(), static_cast<char**>(nullptr)); }
