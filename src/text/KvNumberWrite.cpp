// Writing doubles as text. std::to_chars, exact and locale-independent, supplies the digits (the
// shortest that read back, or a correctly rounded count of significant digits or places); the
// code here only lays them out. One layout, a template over its output, serves both character
// widths and also measures the text before a KvString is allocated for it. Nothing is shared
// between calls, so no lock is needed.
#include "text/KvNumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "error/KvError.h"
#include "text/KvNearestRounding.h"
#include "text/KvNumberDigits.h"

namespace {

using KvDigits = kvtext::DecimalDigits;

// The exact value of a double has at most 767 significant digits and 1074 places after the point,
// so asking to_chars for more only adds zeros, which the layout pads on its own.
constexpr int kMaxSignificant = 800;
constexpr int kMaxPlaces = 1100;
// Room for what to_chars writes: the longest fixed text (309 integer digits, the point and
// kMaxPlaces places) and the longest scientific one.
constexpr int kScratchSize = 309 + 1 + kMaxPlaces + 16;
static_assert(kScratchSize == kvtext::kDecimalDigitsScratch, "one scratch size for the digits");

int trimmedCount(const char* first, const char* last)
{
  while (last - first > 1 && last[-1] == '0')
    --last;
  return static_cast<int>(last - first);
}

// Takes over to_chars' scientific text "d[.ddd]e+XX" in place: the digits become contiguous.
KvDigits fromScientific(char* text, char* end)
{
  // The exponent has two or three digits after its sign.
  char* e = end - 4;
  int exponent = (e[2] - '0') * 10 + (e[3] - '0');
  if (*e != 'e') {
    --e;
    exponent += (e[2] - '0') * 100;
  }
  if (e[1] == '-')
    exponent = -exponent;
  char* first = text;
  if (text[1] == '.') {
    text[1] = text[0];
    first = text + 1;
  }
  return {first, trimmedCount(first, e), exponent + 1};
}

// Takes over to_chars' fixed text "ddd[.ddd]" with the given places in place.
KvDigits fromFixed(char* text, char* end, int places)
{
  char* point = places > 0 ? end - places - 1 : end;
  if (point - text == 1 && text[0] == '0') {
    // No integer digit: the digits start after the fraction's leading zeros.
    char* first = places > 0 ? point + 1 : end;
    while (first != end && *first == '0')
      ++first;
    if (first == end)
      return {first, 0, -places};
    return {first, trimmedCount(first, end), -static_cast<int>(first - (point + 1))};
  }
  const int integerDigits = static_cast<int>(point - text);
  if (places > 0)
    std::memmove(text + 1, text, static_cast<std::size_t>(integerDigits));
  char* first = places > 0 ? text + 1 : text;
  return {first, trimmedCount(first, end), integerDigits};
}

KvDigits shortestDigits(double magnitude, char* scratch)
{
  const std::to_chars_result r =
      std::to_chars(scratch, scratch + kScratchSize, magnitude, std::chars_format::scientific);
  return fromScientific(scratch, r.ptr);
}

// count (>= 1) significant digits, correctly rounded (ties to even).
KvDigits significantDigits(double magnitude, int count, char* scratch)
{
  count = std::min(count, kMaxSignificant);
  const std::to_chars_result r =
      std::to_chars(scratch, scratch + kScratchSize, magnitude, std::chars_format::scientific, count - 1);
  return fromScientific(scratch, r.ptr);
}

// Powers of ten that doubles hold exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMaxExactPower = 22;

// The digits of n x 10^-places.
KvDigits scaledIntegerDigits(std::uint64_t n, int places, char* scratch)
{
  if (n == 0)
    return {scratch, 0, -places};
  char* end = std::to_chars(scratch, scratch + 24, n).ptr;
  return {scratch, trimmedCount(scratch, end), static_cast<int>(end - scratch) - places};
}

// The value times 10^places correctly rounded to an integer (ties to even), by exact double
// arithmetic: the product is y + error exactly (fma), and y < 2^52 leaves error too small to move
// any rounding but that of an exact half. False when places > 22 or y is not below 2^52. Runs in
// round-to-nearest.
bool quickRounded(double magnitude, int places, double& rounded)
{
  if (places > kMaxExactPower)
    return false;
  const double scale = kExactPowersOfTen[places];
  const double y = magnitude * scale;
  if (!(y < 0x1p52))
    return false;
  const double error = std::fma(magnitude, scale, -y);
  rounded = std::nearbyint(y);  // ties to even
  const double fraction = y - rounded;
  if (fraction == 0.5 && error > 0)
    rounded += 1;
  else if (fraction == -0.5 && error < 0)
    rounded -= 1;
  return true;
}

// The fixed digits without the multi-precision arithmetic of to_chars, for the common case of few
// places and a value whose places fit 52 bits. quickRounded gives R, the value correctly rounded
// to the places. The shortest digits fit the places exactly when R reads back as the value (R is the nearest decimal
// with that many places, so if it is outside the value's rounding interval, all are), and reading
// R is one correctly rounded division. Two limits: a value that is not a power of two (whose
// interval is lopsided, so a decimal farther away may still read back), and at most 22 places.
// Runs in round-to-nearest (KvNearestRounding).
bool quickFixedDigits(double magnitude, int places, char* scratch, KvDigits& digits)
{
  if (places > kMaxExactPower)
    return false;
  int binaryExponent = 0;
  if (std::frexp(magnitude, &binaryExponent) == 0.5)
    return false;  // a power of two (or zero)
  const double scale = kExactPowersOfTen[places];
  if (magnitude * scale >= 0x1p55) {
    // The value's rounding interval is wider than 10^-places: some decimal with the places is in it.
    digits = shortestDigits(magnitude, scratch);
    return true;
  }
  double rounded = 0;
  if (!quickRounded(magnitude, places, rounded))
    return false;
  if (rounded / scale == magnitude)
    digits = shortestDigits(magnitude, scratch);
  else
    digits = scaledIntegerDigits(static_cast<std::uint64_t>(rounded), places, scratch);
  return true;
}

// The shortest digits that read back as the value when they need no more than places places after
// the point; otherwise the value correctly rounded to places places (ties to even).
KvDigits fixedDigits(double magnitude, int places, char* scratch)
{
  KvDigits digits;
  if (magnitude != 0.0 && quickFixedDigits(magnitude, places, scratch, digits))
    return digits;
  places = std::min(places, kMaxPlaces);
  // Below 10^-(places + 2) no digit lands within the places: skip the shortest digits.
  int binaryExponent = 0;
  std::frexp(magnitude, &binaryExponent);
  if (magnitude == 0.0 || binaryExponent * 0.30103 >= -(places + 2.0)) {
    const KvDigits shortest = shortestDigits(magnitude, scratch);
    if (shortest.count - shortest.decpt <= places)
      return shortest;
  }
  const std::to_chars_result r =
      std::to_chars(scratch, scratch + kScratchSize, magnitude, std::chars_format::fixed, places);
  return fromFixed(scratch, r.ptr, places);
}

// Everything the layout needs: the sign and either the digits or the text of a special value.
struct KvNumberText {
  bool negative;
  const char* special;  // "Infinity", "NaN" or null
  KvDigits d;
  char format;
  int precision;
  int flag;
};

// Finds the digits. Throws for an unknown format or a precision that no text length can hold,
// before anything is written.
KvNumberText prepare(double value, char format, int precision, int flag, char* scratch)
{
  if (format != 'f' && format != 'e' && format != 'E' && format != 'g' && format != 'G')
    throw KvError(eInvalidInput);
  if (precision > kKvDToStrMaxPrecision)
    throw KvError(eInvalidInput);
  precision = std::max(precision, 0);

  KvNumberText n{std::signbit(value), nullptr, {nullptr, 0, 0}, format, precision, flag};
  if (std::isnan(value)) {
    n.special = "NaN";
    return n;
  }
  if (std::isinf(value)) {
    n.special = "Infinity";
    return n;
  }
  const double magnitude = std::fabs(value);
  const KvNearestRounding nearest;
  switch (format) {
    case 'f': n.d = fixedDigits(magnitude, precision, scratch); break;
    case 'e':
    case 'E': n.d = significantDigits(magnitude, precision + 1, scratch); break;
    default: n.d = significantDigits(magnitude, std::max(precision, 1), scratch); break;
  }
  return n;
}

// Layout outputs: one that writes characters of either width and one that only counts them.
template <class CharT>
class KvTextWriter {
 public:
  explicit KvTextWriter(CharT* out) : m_out(out) {}
  void put(char ch) { *m_out++ = static_cast<CharT>(ch); }
  void zeros(int count)
  {
    if (count <= 0)
      return;
    if constexpr (sizeof(CharT) == 1)
      std::memset(m_out, '0', static_cast<std::size_t>(count));
    else
      std::fill(m_out, m_out + count, static_cast<CharT>('0'));
    m_out += count;
  }
  void text(const char* chars, int count)
  {
    if (count <= 0)
      return;
    if constexpr (sizeof(CharT) == 1)
      std::memcpy(m_out, chars, static_cast<std::size_t>(count));
    else
      std::copy(chars, chars + count, m_out);
    m_out += count;
  }
  CharT* end() const { return m_out; }

 private:
  CharT* m_out;
};

class KvTextCounter {
 public:
  void put(char) { ++m_length; }
  void zeros(int count) { m_length += std::max(count, 0); }
  void text(const char*, int count) { m_length += std::max(count, 0); }
  std::int64_t length() const { return m_length; }

 private:
  std::int64_t m_length = 0;
};

// The letter, the sign and exactly three digits (no double has a decimal exponent beyond 324).
template <class Out>
void putExponent(Out& out, char letter, int exponent)
{
  const unsigned magnitude = static_cast<unsigned>(exponent < 0 ? -exponent : exponent);
  const char text[] = {letter, exponent < 0 ? '-' : '+', static_cast<char>('0' + magnitude / 100),
                       static_cast<char>('0' + magnitude / 10 % 10), static_cast<char>('0' + magnitude % 10)};
  out.text(text, 5);
}

template <class Out>
void layoutFixed(Out& out, const KvDigits& d, int places)
{
  if (d.decpt <= 0) {
    out.put('0');
    if (places > 0) {
      out.put('.');
      out.zeros(-d.decpt);
      out.text(d.digits, d.count);
      out.zeros(places + d.decpt - d.count);
    }
    return;
  }
  const int integerDigits = std::min(d.count, d.decpt);
  out.text(d.digits, integerDigits);
  out.zeros(d.decpt - integerDigits);
  if (places > 0) {
    out.put('.');
    out.text(d.digits + integerDigits, d.count - integerDigits);
    out.zeros(places - (d.count - integerDigits));
  }
}

template <class Out>
void layoutScientific(Out& out, const KvDigits& d, int places, char letter)
{
  out.put(d.digits[0]);
  out.put('.');
  out.text(d.digits + 1, d.count - 1);
  out.zeros(places - (d.count - 1));
  putExponent(out, letter, d.decpt - 1);
}

// precision significant digits were asked for; d holds them without trailing zeros.
template <class Out>
void layoutGeneral(Out& out, const KvDigits& d, int precision, int flag, char letter)
{
  const int exponent = d.decpt - 1;
  if (exponent < -4 || exponent >= precision) {
    out.put(d.digits[0]);
    if (d.count > 1) {
      out.put('.');
      out.text(d.digits + 1, d.count - 1);
      if (flag == 1)
        out.zeros(precision - d.count);
    } else if (flag == 2) {
      out.text(".0", 2);
    } else if (flag == 1) {
      out.put('.');
      out.zeros(precision - 1);
    }
    putExponent(out, letter, exponent);
    return;
  }
  if (exponent < 0) {
    out.text("0.", 2);
    out.zeros(-exponent - 1);
    out.text(d.digits, d.count);
    if (flag == 1)
      out.zeros(precision - d.count);
    return;
  }
  const int integerDigits = exponent + 1;
  if (d.count > integerDigits) {
    out.text(d.digits, integerDigits);
    out.put('.');
    out.text(d.digits + integerDigits, d.count - integerDigits);
    if (flag == 1)
      out.zeros(precision - d.count);
    return;
  }
  out.text(d.digits, d.count);
  out.zeros(integerDigits - d.count);
  if (flag == 1) {
    out.put('.');
    out.zeros(precision - integerDigits);
  } else if (flag == 2) {
    out.text(".0", 2);
  }
}

template <class Out>
void layout(Out& out, const KvNumberText& n)
{
  if (n.negative)
    out.put('-');
  if (n.special != nullptr) {
    out.text(n.special, static_cast<int>(std::strlen(n.special)));
    return;
  }
  switch (n.format) {
    case 'f': layoutFixed(out, n.d, n.precision); break;
    case 'e':
    case 'E': layoutScientific(out, n.d, n.precision, n.format); break;
    default: layoutGeneral(out, n.d, n.precision, n.flag, n.format == 'g' ? 'e' : 'E'); break;
  }
}

}  // namespace

namespace kvtext {

DecimalDigits digitsToPlaces(double magnitude, int places, char* scratch)
{
  places = std::min(places, kMaxPlaces);
  double rounded = 0;
  if (quickRounded(magnitude, places, rounded))
    return scaledIntegerDigits(static_cast<std::uint64_t>(rounded), places, scratch);
  const std::to_chars_result r =
      std::to_chars(scratch, scratch + kScratchSize, magnitude, std::chars_format::fixed, places);
  return fromFixed(scratch, r.ptr, places);
}

DecimalDigits significantDigitsOf(double magnitude, int count, char* scratch)
{
  return significantDigits(magnitude, count, scratch);
}

}  // namespace kvtext

KvString kvDToStr(double value, char format, int precision, int flag)
{
  char scratch[kScratchSize];
  const KvNumberText n = prepare(value, format, precision, flag, scratch);
  KvTextCounter counter;
  layout(counter, n);
  KvString result;
  KvTextWriter<KvChar> writer(result.getBufferSetLength(static_cast<int>(counter.length())));
  layout(writer, n);
  return result;
}

int kvDToStr(char* buffer, double value, char format, int precision, int flag)
{
  char scratch[kScratchSize];
  const KvNumberText n = prepare(value, format, precision, flag, scratch);
  KvTextWriter<char> writer(buffer);
  layout(writer, n);
  *writer.end() = '\0';
  return static_cast<int>(writer.end() - buffer);
}
