/*
 * Holds the shared pieces behind reading and writing units: parsers that advance a pointer past
 * the text they accept, and writers that append numbers, feet and inches, and degrees to a
 * StackText. Several public functions wrap those writers and return a KvString. Text that does not
 * fit is rejected through badInput. Angle output takes two steps, decomp to round and split and
 * then appendDegrees to write, and both need the same precision to agree.
 */
#include "units/KvUnitsFormatterTool.h"

#include <cmath>
#include <limits>
#include <memory>
#include <new>
#include <string>

#include "error/KvError.h"
#include "text/KvNumberText.h"
#include "units/KvUnitsMath.h"

namespace {

using kvunits::badInput;

bool isSign(KvChar ch) { return ch == u'+' || ch == u'-'; }

// One or more digits at p as a number no larger than limit; code 5 without a digit or beyond it.
long long digitsUpTo(const KvChar*& p, long long limit)
{
  if (!KvUnitsFormatterTool::digit(*p))
    badInput();
  long long value = 0;
  for (; KvUnitsFormatterTool::digit(*p); ++p) {
    value = value * 10 + (*p - u'0');
    // Checking after each digit keeps value near the limit, so the next multiplication by 10
    // cannot overflow a long long for the int-sized limits used here.
    if (value > limit)
      badInput();
  }
  return value;
}

// Appends the digits at p to text and advances p past them.
void takeDigits(const KvChar*& p, std::string& text)
{
  while (KvUnitsFormatterTool::digit(*p))
    text.push_back(static_cast<char>(*p++));
}

// The library's text of a number, on the stack unless the precision asks for more.
class NumberText {
 public:
  NumberText(double value, char format, int precision)
  {
    if (precision > kKvDToStrMaxPrecision)
      throw KvError(eInvalidInput);
    char* buffer = m_local;
    // The local buffer is sized for precision 32, and only a larger need goes to the heap, where a
    // failed allocation becomes a KvError.
    if (kvDToStrBufferSize(precision) > sizeof m_local) {
      m_heap.reset(new (std::nothrow) char[kvDToStrBufferSize(precision)]);
      if (!m_heap)
        throw KvError(eOutOfMemory);
      buffer = m_heap.get();
    }
    m_length = kvDToStr(buffer, value, format, precision, 0);
  }
  const char* text() const { return m_heap ? m_heap.get() : m_local; }
  int length() const { return m_length; }

 private:
  char m_local[kvDToStrBufferSize(32)];
  std::unique_ptr<char[]> m_heap;
  int m_length = 0;
};

}  // namespace

namespace kvunits {

void appendNumber(StackText& out, double value, char format, int precision)
{
  const NumberText number(value, format, precision);
  out.put(number.text(), number.length());
}

void appendArchitectural(StackText& out, bool negative, int feet, int inches, int numerator, int denominator,
                         int dimzin, int unitMode)
{
  const int z = dimzin & 3;
  const int start = out.length();
  if (negative)
    out.put(u'-');
  const bool feetWritten = !(feet <= 0 && (z == 0 || z == 3));
  if (feetWritten) {
    out.putInt(feet);
    out.put(u'\'');
  }
  if (inches != 0 || numerator != 0) {
    if (unitMode == 0 && feetWritten)
      out.put(u'-');
    // A zero before the fraction is written after feet or when z asks for it: in mode 0, half an
    // inch is "1/2"" with z 0 and "0'-0 1/2"" with z 1.
    const bool inchesWritten = inches != 0 || feetWritten || z == 1 || z == 2;
    if (inchesWritten)
      out.putInt(inches);
    if (numerator != 0) {
      if (feetWritten || inchesWritten)
        out.put(unitMode != 0 ? u'-' : u' ');
      out.putInt(numerator);
      out.put(u'/');
      out.putInt(denominator);
    }
    out.put(u'"');
    return;
  }
  // With no feet either, the value is zero and its minus is removed. A zero inch part follows if
  // the text would be empty or z keeps it: in mode 0, 2 feet give "2'" with z 0 and "2'-0"" with z
  // 1.
  if (negative && feet == 0)
    out.erase(start);
  if (!feetWritten || z == 1 || z == 3) {
    if (unitMode == 0 && feetWritten)
      out.put(u'-');
    out.put("0\"", 2);
  }
}

void appendDecimal(StackText& out, double x, int precision, int dimzin, KvChar decimalSeparator)
{
  const NumberText number(std::fabs(x), 'f', precision);
  const char* const text = number.text();
  int end = number.length();
  // Bit 8 drops trailing zeros, so 2.500 becomes 2.5 and 3.000 becomes 3. The precision test
  // protects whole numbers, or 100 would shrink to 1.
  if ((dimzin & 8) != 0 && precision > 0) {
    while (end > 0 && text[end - 1] == '0')
      --end;
    if (end > 0 && text[end - 1] == '.')
      --end;
  }
  // Bit 4 drops the leading zero, so 0.5 becomes .5; end > 1 keeps a lone 0.
  const int begin = (dimzin & 4) != 0 && x < 1 && end > 1 && text[0] == '0' ? 1 : 0;
  if (x < 0)
    out.put(u'-');
  const KvChar point = decimalSeparator != 0 ? decimalSeparator : u'.';
  for (int i = begin; i < end; ++i)
    out.put(text[i] == '.' ? point : static_cast<KvChar>(text[i]));
}

void appendDegrees(StackText& out, int d, int m, double s, int precision)
{
  out.putInt(d);
  out.put(u'd');
  if (precision <= 0)
    return;
  out.putInt(m);
  out.put(u'\'');
  if (precision <= 2)
    return;
  appendNumber(out, s, 'f', precision == 3 ? 0 : precision - 4);
  out.put(u'"');
}

}  // namespace kvunits

void KvUnitsFormatterTool::fraction(double x, int& whole, int& numerator, int& denominator, int precision)
{
  kvunits::fraction(x, whole, numerator, denominator, precision);
}

double KvUnitsFormatterTool::base_denominator(int n, double base) { return kvunits::power(base, n); }

double KvUnitsFormatterTool::linear_denominator(int n) { return kvunits::power(10.0, n); }

// Gives the number of rounding steps in a degree: 60 at precision 1 or 2, 3600 at 3 or 4, and
// 360000 at 6, where appendDegrees writes seconds with two decimals.
double KvUnitsFormatterTool::denominator(int precision)
{
  if (precision <= 0)
    return 1.0;
  if (precision <= 2)
    return 60.0;
  if (precision <= 4)
    return 3600.0;
  return 3600.0 * linear_denominator(precision - 4);
}

void KvUnitsFormatterTool::decomp(double degrees, int& d, int& m, double& s, int precision)
{
  const double D = denominator(precision);
  // Rounding to whole steps first lets a carry reach the degrees: 10.9999 at precision 2 is
  // 659.994 steps, becomes 660 and gives 11d0', not 10d60'.
  const double b = std::floor(D * degrees + 0.5);
  const double wholeDegrees = std::floor(b / D);
  // The minutes are rounded again because the subtraction can leave slightly less than 30 where 30
  // is meant, and floor alone would then lose a minute.
  const double c = std::floor(D * ((b / D - wholeDegrees) * 60.0) + 0.5);
  const double wholeMinutes = std::floor(c / D);
  d = kvunits::saturatedInt(wholeDegrees);
  m = kvunits::saturatedInt(wholeMinutes);
  s = (c / D - wholeMinutes) * 60.0;
}

// A negative x passes too, so x has to be a magnitude.
bool KvUnitsFormatterTool::isZero(double x, int precision) { return x < 0.5 / linear_denominator(precision); }

bool KvUnitsFormatterTool::digit(KvChar ch) { return ch >= u'0' && ch <= u'9'; }

KvString KvUnitsFormatterTool::formatArchitectural(bool negative, int feet, int inches, int numerator, int denominator,
                                                   int dimzin, int unitMode)
{
  kvunits::StackText text;
  kvunits::appendArchitectural(text, negative, feet, inches, numerator, denominator, dimzin, unitMode);
  return text.str();
}

KvString KvUnitsFormatterTool::formatDecimal(double x, int precision, int dimzin, KvChar decimalSeparator,
                                             KvChar /*thousandsSeparator*/)
{
  kvunits::StackText text;
  kvunits::appendDecimal(text, x, precision, dimzin, decimalSeparator);
  return text.str();
}

KvString KvUnitsFormatterTool::format(int d, int m, double s, int precision)
{
  kvunits::StackText text;
  kvunits::appendDegrees(text, d, m, s, precision);
  return text.str();
}

bool KvUnitsFormatterTool::negative(const KvChar*& p)
{
  if (*p == u'+')
    ++p;
  if (*p == u'-') {
    ++p;
    return true;
  }
  return false;
}

int KvUnitsFormatterTool::integer(const KvChar*& p)
{
  return static_cast<int>(digitsUpTo(p, std::numeric_limits<int>::max()));
}

double KvUnitsFormatterTool::number(const KvChar*& p, bool allowExponent)
{
  // The text is gathered and read in one step, so the value is correctly rounded however many
  // digits and whatever exponent it has.
  const KvChar* q = p;
  std::string text;
  takeDigits(q, text);
  if (*q == u'.') {
    text.push_back('.');
    ++q;
    takeDigits(q, text);
  }
  if (text.empty() || text == ".")
    badInput();
  if (allowExponent && (*q == u'e' || *q == u'E')) {
    ++q;
    std::string exponent = "e";
    if (isSign(*q))
      exponent.push_back(static_cast<char>(*q++));
    // An "e" with nothing after it, or only a sign, is dropped, so "1e" reads as 1; followed by
    // other text without a digit it is an error.
    if (*q != 0) {
      if (!digit(*q))
        badInput();
      takeDigits(q, exponent);
      text += exponent;
    }
  }
  p = q;
  return kvStrToD(text.c_str());
}

double KvUnitsFormatterTool::angle(const KvChar*& p)
{
  bool negate = false;
  if (isSign(*p))
    negate = *p++ == u'-';
  // Exponents are off so that the "E" of a bearing such as "N45E" is left for the caller.
  double value = number(p, false);
  if (*p == u'd' || *p == u'D') {
    ++p;
    // After "d" come minutes, minutes and seconds, or seconds alone, with their marks: "45d30'36""
    // is 45 + 0.5 + 0.01 = 45.51. They may also be missing, as in "45d".
    if (digit(*p)) {
      const double second = number(p, false);
      if (*p == u'\'') {
        ++p;
        value += second / 60.0;
        if (digit(*p)) {
          const double seconds = number(p, false);
          if (*p != u'"')
            badInput();
          ++p;
          value += seconds / 3600.0;
        }
      } else if (*p == u'"') {
        ++p;
        value += second / 3600.0;
      } else {
        badInput();
      }
    }
  }
  return negate ? -value : value;
}

KvString KvUnitsFormatterTool::next(KvString& text, const KvChar* delimiters)
{
  const int at = delimiters == nullptr ? -1 : text.findOneOf(delimiters);
  if (at < 0) {
    KvString all = text;
    // The call clears the string, because the last part has now been taken.
    text.empty();
    return all;
  }
  KvString part = text.left(at);
  text = text.mid(at + 1);
  return part;
}

// Counts only a ch that ends an integer and stops at the first thing out of place: "1,-2,3" has
// two commas, but "1,,2" counts one.
int KvUnitsFormatterTool::countOccurences(const KvString& text, KvChar ch)
{
  int count = 0;
  bool signSeen = false;
  bool digitsSeen = false;
  for (const KvChar* p = text.c_str(); *p != 0; ++p) {
    if (*p == ch) {
      if (!digitsSeen)
        break;
      ++count;
      signSeen = digitsSeen = false;
    } else if (isSign(*p)) {
      if (signSeen || digitsSeen)
        break;
      signSeen = true;
    } else if (digit(*p)) {
      digitsSeen = true;
    } else {
      break;
    }
  }
  return count;
}

int KvUnitsFormatterTool::toInt(const KvString& text, int min, int max)
{
  const KvChar* p = text.c_str();
  bool negate = false;
  if (isSign(*p))
    negate = *p++ == u'-';
  // The magnitude of the most negative int is one more than the largest.
  long long value = digitsUpTo(p, static_cast<long long>(std::numeric_limits<int>::max()) + 1);
  if (*p != 0)
    badInput();
  if (negate)
    value = -value;
  // The value stays a long long until here, so 2147483648 without a minus is caught instead of
  // being changed by the cast.
  if (value < min || value > max)
    badInput();
  return static_cast<int>(value);
}
