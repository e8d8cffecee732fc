// Writing doubles as text. std::to_chars, exact and locale-independent, supplies the digits (the
// shortest that read back, or a correctly rounded count of significant digits or places); the
// code here only lays them out. Nothing is shared between calls, so no lock is needed.
#include "text/KvNumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "error/KvError.h"

namespace {

// A decimal d1 d2 ... dn x 10^(decpt - n): value = 0.d1d2...dn x 10^decpt. No trailing zeros;
// n is 0 only when the value rounded to nothing at the places asked for.
struct KvDigits {
  const char* digits;
  int count;
  int decpt;
};

// Room for what to_chars writes: the longest fixed text (309 integer digits, the point and
// kKvDToStrMaxPrecision places) and the longest scientific one.
constexpr int kScratchSize = kKvDToStrMaxLength + 16;

int trimmedCount(const char* first, const char* last)
{
  while (last - first > 1 && last[-1] == '0')
    --last;
  return static_cast<int>(last - first);
}

// Takes over to_chars' scientific text "d[.ddd]e+XX" in place: the digits become contiguous.
KvDigits fromScientific(char* text, char* end)
{
  char* e = end;
  while (*--e != 'e') {
  }
  int exponent = 0;
  std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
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

// count (>= 1) significant digits, correctly rounded.
KvDigits significantDigits(double magnitude, int count, char* scratch)
{
  const std::to_chars_result r =
      std::to_chars(scratch, scratch + kScratchSize, magnitude, std::chars_format::scientific, count - 1);
  return fromScientific(scratch, r.ptr);
}

// The shortest digits that read back as the value when they need no more than places places after
// the point; otherwise the value correctly rounded to places places.
KvDigits fixedDigits(double magnitude, int places, char* scratch)
{
  // Below 10^-(places + 1) no digit lands within the places: skip the shortest digits.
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

char* putZeros(char* out, int count)
{
  if (count > 0) {
    std::memset(out, '0', static_cast<std::size_t>(count));
    out += count;
  }
  return out;
}

char* putDigits(char* out, const char* digits, int count)
{
  if (count > 0) {
    std::memcpy(out, digits, static_cast<std::size_t>(count));
    out += count;
  }
  return out;
}

// The letter, the sign and exactly three digits (no double has a decimal exponent beyond 324).
char* putExponent(char* out, char letter, int exponent)
{
  *out++ = letter;
  *out++ = exponent < 0 ? '-' : '+';
  const unsigned magnitude = static_cast<unsigned>(exponent < 0 ? -exponent : exponent);
  *out++ = static_cast<char>('0' + magnitude / 100);
  *out++ = static_cast<char>('0' + magnitude / 10 % 10);
  *out++ = static_cast<char>('0' + magnitude % 10);
  return out;
}

char* writeFixed(char* out, const KvDigits& d, int places)
{
  if (d.decpt <= 0) {
    *out++ = '0';
    if (places > 0) {
      *out++ = '.';
      out = putZeros(out, -d.decpt);
      out = putDigits(out, d.digits, d.count);
      out = putZeros(out, places + d.decpt - d.count);
    }
    return out;
  }
  const int integerDigits = std::min(d.count, d.decpt);
  out = putDigits(out, d.digits, integerDigits);
  out = putZeros(out, d.decpt - integerDigits);
  if (places > 0) {
    *out++ = '.';
    out = putDigits(out, d.digits + integerDigits, d.count - integerDigits);
    out = putZeros(out, places - (d.count - integerDigits));
  }
  return out;
}

char* writeScientific(char* out, const KvDigits& d, int places, char letter)
{
  *out++ = d.digits[0];
  *out++ = '.';
  out = putDigits(out, d.digits + 1, d.count - 1);
  out = putZeros(out, places - (d.count - 1));
  return putExponent(out, letter, d.decpt - 1);
}

// precision significant digits were asked for; d holds them without trailing zeros.
char* writeGeneral(char* out, const KvDigits& d, int precision, int flag, char letter)
{
  const int exponent = d.decpt - 1;
  if (exponent < -4 || exponent >= precision) {
    *out++ = d.digits[0];
    if (d.count > 1) {
      *out++ = '.';
      out = putDigits(out, d.digits + 1, d.count - 1);
      if (flag == 1)
        out = putZeros(out, precision - d.count);
    } else if (flag == 2) {
      *out++ = '.';
      *out++ = '0';
    } else if (flag == 1) {
      *out++ = '.';
      out = putZeros(out, precision - 1);
    }
    return putExponent(out, letter, exponent);
  }
  if (exponent < 0) {
    *out++ = '0';
    *out++ = '.';
    out = putZeros(out, -exponent - 1);
    out = putDigits(out, d.digits, d.count);
    return flag == 1 ? putZeros(out, precision - d.count) : out;
  }
  const int integerDigits = exponent + 1;
  if (d.count > integerDigits) {
    out = putDigits(out, d.digits, integerDigits);
    *out++ = '.';
    out = putDigits(out, d.digits + integerDigits, d.count - integerDigits);
    return flag == 1 ? putZeros(out, precision - d.count) : out;
  }
  out = putDigits(out, d.digits, d.count);
  out = putZeros(out, integerDigits - d.count);
  if (flag == 1) {
    *out++ = '.';
    out = putZeros(out, precision - integerDigits);
  } else if (flag == 2) {
    *out++ = '.';
    *out++ = '0';
  }
  return out;
}

// Writes the text of value into out, which has room for kKvDToStrBufferSize characters; returns
// the end (no terminator written). Throws for an unknown format before writing anything.
char* writeNumber(char* out, double value, char format, int precision, int flag)
{
  if (format != 'f' && format != 'e' && format != 'E' && format != 'g' && format != 'G')
    throw KvError(eInvalidInput);
  precision = std::clamp(precision, 0, kKvDToStrMaxPrecision);

  if (std::signbit(value))
    *out++ = '-';
  if (std::isnan(value))
    return putDigits(out, "NaN", 3);
  if (std::isinf(value))
    return putDigits(out, "Infinity", 8);

  const double magnitude = std::fabs(value);
  char scratch[kScratchSize];
  switch (format) {
    case 'f':
      return writeFixed(out, fixedDigits(magnitude, precision, scratch), precision);
    case 'e':
    case 'E':
      return writeScientific(out, significantDigits(magnitude, precision + 1, scratch), precision, format);
    default: {
      const char letter = format == 'g' ? 'e' : 'E';
      return writeGeneral(out, significantDigits(magnitude, std::max(precision, 1), scratch), precision, flag,
                          letter);
    }
  }
}

}  // namespace

KvString kvDToStr(double value, char format, int precision, int flag)
{
  char text[kKvDToStrBufferSize];
  const int length = static_cast<int>(writeNumber(text, value, format, precision, flag) - text);
  KvString result;
  KvChar* wide = result.getBufferSetLength(length);
  for (int i = 0; i < length; ++i)
    wide[i] = static_cast<KvChar>(text[i]);
  return result;
}

int kvDToStr(char* buffer, double value, char format, int precision, int flag)
{
  char* end = writeNumber(buffer, value, format, precision, flag);
  *end = '\0';
  return static_cast<int>(end - buffer);
}

int kvDToStr(char* buffer, std::size_t bufferSize, double value, char format, int precision, int flag)
{
  char text[kKvDToStrBufferSize];
  const int length = static_cast<int>(writeNumber(text, value, format, precision, flag) - text);
  if (static_cast<std::size_t>(length) < bufferSize) {
    std::memcpy(buffer, text, static_cast<std::size_t>(length));
    buffer[length] = '\0';
  } else if (bufferSize > 0) {
    buffer[0] = '\0';
  }
  return length;
}
