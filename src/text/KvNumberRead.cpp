// Reading decimal text. std::from_chars, which is exact (the nearest double, ties to even, for any
// number of digits) and locale-independent, does the conversion. Short numbers in range, the
// common case, go to it directly (wide text copied to narrow first). Everything else (long texts,
// range errors, texts without a number) takes the slow path: one scanner, a template over the
// character width, checks the syntax and finds the parts of the number, which are then rewritten
// into a short canonical narrow form when from_chars cannot take them as they stand.
#include "text/KvNumberText.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>
#include <type_traits>

#include "text/KvNearestRounding.h"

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
    const CharT* fraction = p;
    while (isDigit(*p))
      ++p;
    anyDigit = anyDigit || p != fraction;
  }
  if (!anyDigit)
    return false;
  parts.mantissaEnd = p;
  parts.exponent = 0;
  parts.clamped = false;
  if (codeOf(*p) == 'e' || codeOf(*p) == 'E') {
    const CharT* q = p + 1;
    const bool negativeExponent = codeOf(*q) == '-';
    if (codeOf(*q) == '-' || codeOf(*q) == '+')
      ++q;
    // Without a digit the letter is not part of the number.
    if (isDigit(*q)) {
      int exponent = 0;
      do {
        if (exponent < kExponentLimit)
          exponent = exponent * 10 + static_cast<int>(codeOf(*q) - '0');
        ++q;
      } while (isDigit(*q));
      if (exponent >= kExponentLimit) {
        exponent = kExponentClamp;
        parts.clamped = true;
      }
      parts.exponent = negativeExponent ? -exponent : exponent;
      p = q;
    }
  }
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
  const CharT* integerEnd = parts.point != nullptr ? parts.point : parts.mantissaEnd;
  const CharT* p = parts.mantissa;
  // Leading zeros move the point, not the digits.
  std::int64_t pointShift = 0;
  while (p != integerEnd && codeOf(*p) == '0')
    ++p;
  if (p == integerEnd && parts.point != nullptr) {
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
    if (p < integerEnd)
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
  char* out = text + kept;
  *out++ = 'e';
  out = std::to_chars(out, text + sizeof text, decimalExponent - kept).ptr;

  double value = 0.0;
  const std::from_chars_result result = std::from_chars(text, out, value);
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

// The quick path sees at most this many characters of the text, so that a number at the start of
// a long text costs no more than one in a short one.
constexpr std::size_t kQuickLength = 64;

// from_chars on n narrow characters from the first digit or point. Returns the end of the number,
// or null when the slow path must decide: a range error, no number, or a number that may go on
// beyond the n characters seen (cut is true when the text does not end there).
const char* quickParse(const char* p, std::size_t n, bool cut, double& value)
{
  // from_chars also reads "inf", "nan" and a "-", which are not numbers here.
  if (n == 0 || !(isDigit(p[0]) || (p[0] == '.' && n > 1 && isDigit(p[1]))))
    return nullptr;
  const std::from_chars_result result = std::from_chars(p, p + n, value);
  if (result.ec != std::errc())
    return nullptr;
  // Where a number ends depends on up to three characters after it ("e", a sign, a digit).
  if (cut && result.ptr + 3 > p + n)
    return nullptr;
  return result.ptr;
}

// Stores an ASCII unit other than the terminator as a byte; false for any other unit.
inline bool narrowed(KvChar unit, char& out)
{
  out = static_cast<char>(unit);
  return static_cast<unsigned>(unit) - 1u < 0x7Fu;
}

template <class CharT>
const CharT* quickRead(const CharT* p, double& value)
{
  if constexpr (std::is_same_v<CharT, char>) {
    const std::size_t n = strnlen(p, kQuickLength);
    return quickParse(p, n, n == kQuickLength, value);
  } else {
    // Code units beyond ASCII are never part of a number: they end the copy as the terminator does.
    // Four units a step, each read only once the one before is known not to end the text.
    static_assert(kQuickLength % 4 == 0, "whole steps");
    char narrow[kQuickLength];
    std::size_t n = 0;
    for (; n < kQuickLength; n += 4) {
      if (!narrowed(p[n], narrow[n]))
        break;
      if (!narrowed(p[n + 1], narrow[n + 1])) {
        n += 1;
        break;
      }
      if (!narrowed(p[n + 2], narrow[n + 2])) {
        n += 2;
        break;
      }
      if (!narrowed(p[n + 3], narrow[n + 3])) {
        n += 3;
        break;
      }
    }
    const char* end = quickParse(narrow, n, n == kQuickLength, value);
    return end != nullptr ? p + (end - narrow) : nullptr;
  }
}

template <class CharT>
double readNumber(const CharT* text, CharT** end)
{
  if (text == nullptr) {
    if (end != nullptr)
      *end = nullptr;
    return 0.0;
  }
  bool negative = false;
  const CharT* p = skipSpaceAndSign(text, negative);
  const KvNearestRounding nearest;
  double value = 0.0;
  if (const CharT* quickEnd = quickRead(p, value)) {
    if (end != nullptr)
      *end = const_cast<CharT*>(quickEnd);
    return negative ? -value : value;
  }

  KvNumberParts<CharT> parts;
  if (!scanNumber(text, parts)) {
    if (end != nullptr)
      *end = const_cast<CharT*>(text);
    return 0.0;
  }
  if (end != nullptr)
    *end = const_cast<CharT*>(parts.end);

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

double kvStrToD(const char* text, char** end) { return readNumber(text, end); }

double kvStrToD(const KvChar* text, KvChar** end) { return readNumber(text, end); }

double kvStrToD(const KvString& text) { return readNumber(text.c_str(), static_cast<KvChar**>(nullptr)); }

double kvStrToD(const KvAnsiString& text) { return readNumber(text.c_str(), static_cast<char**>(nullptr)); }
