/*
 * Turns lengths, areas and angles into drawing-style text and reads lengths and angles back. For
 * output, _formatL strips the sign, clamps the precision, lets effectiveStyle fall back to
 * scientific notation for values too large for the chosen style, and hands the magnitude to one
 * append function; formatA first reduces the angle to part of a turn. For input, unformatL and
 * unformatA_unnorm move one pointer through the text with the readers of KvUnitsFormatterTool and
 * reject whatever is left at the end. Lengths are in inches and angles in radians.
 */
#include "units/KvUnitsFormatter.h"

#include <cmath>

#include "error/KvError.h"
#include "text/KvNumberText.h"
#include "units/KvUnitsFormatterTool.h"
#include "units/KvUnitsMath.h"

KV_RX_DEFINE_ABSTRACT(KvUnitsFormatter, KvRxObject, "KvUnitsFormatter");

namespace {

using Tool = KvUnitsFormatterTool;

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
// The largest values the styles can write before their counts would overflow.
constexpr double kMaxDecimal = 9999999999999998.0;
// 2^31 feet of 12 inches are 25769803776 inches, so a limit one inch below keeps the feet count
// within an int.
constexpr double kMaxEngineering = 25769803775.0;
constexpr double kMaxArchitectural = 25769803776.0;
constexpr double kMaxFractional = 2147483647.0;

using kvunits::badInput;
using kvunits::StackText;

int clampPrecision(int precision, int max) { return precision < 0 ? 0 : precision > max ? max : precision; }

// The style that can write value (which is not negative).
KvUnitsFormatter::LUnits effectiveStyle(KvUnitsFormatter::LUnits units, double value, int precision)
{
  using F = KvUnitsFormatter;
  // Not a number fits no count; scientific notation writes it as "NaN".
  if (std::isnan(value))
    return F::kScientific;
  switch (units) {
    case F::kScientific: return F::kScientific;
    case F::kEngineering: return value > kMaxEngineering ? F::kScientific : F::kEngineering;
    case F::kArchitectural:
      // The limit drops by one fraction step, 1/16 inch at precision 4, to leave room for rounding
      // up below 2^31 feet.
      return value > kMaxArchitectural - 1.0 / kvunits::power(2.0, precision) ? F::kScientific : F::kArchitectural;
    case F::kFractional: return value > kMaxFractional ? F::kScientific : F::kFractional;
    case F::kDecimal:
    default: return value > kMaxDecimal ? F::kScientific : F::kDecimal;
  }
}

bool isWhole(double x) { return std::fabs(x - std::round(x)) < 1e-10; }

// N/D after whole inches: D above N, N not negative.
double properFraction(const KvChar*& p)
{
  const int numerator = Tool::integer(p);
  if (*p != u'/')
    badInput();
  ++p;
  const int denominator = Tool::integer(p);
  // "3/4" gives 0.75, while "4/4" is refused because it would be another whole inch.
  if (denominator <= 0 || numerator < 0 || denominator <= numerator)
    badInput();
  return static_cast<double>(numerator) / denominator;
}

void skipInchMark(const KvChar*& p)
{
  if (*p == u'"')
    ++p;
}

// The unit letter after an angle, with one optional space before it; radians from x.
double applyAngleUnit(const KvChar*& p, double x)
{
  if (*p == u' ')
    ++p;
  double radians = 0;
  switch (*p) {
    // Without a letter the number is in degrees, and p stays on the terminator for the caller's
    // end check.
    case 0: return x / 180.0 * kPi;
    case u'd':
    case u'D': radians = x / 180.0 * kPi; break;
    case u'g':
    case u'G': radians = x / 200.0 * kPi; break;
    case u'r':
    case u'R': radians = x; break;
    default: badInput();
  }
  ++p;
  return radians;
}

// A bearing after "N" or "S": the angle from that direction and the "E" or "W" after it.
double bearing(const KvChar*& p, bool north)
{
  if (*p == u' ')
    ++p;
  const double a = Tool::angle(p);
  if (std::fabs(a) > 90.0)
    badInput();
  if (*p == u' ')
    ++p;
  const bool east = *p == u'E' || *p == u'e';
  const bool west = *p == u'W' || *p == u'w';
  if (!east && !west)
    badInput();
  ++p;
  // Angles run counterclockwise from east, so north is 90 and south 270. "N45dE" gives 90 - 45 =
  // 45 and "S45dW" gives 270 - 45 = 225.
  if (north)
    return east ? 90.0 - a : 90.0 + a;
  return east ? 270.0 + a : 270.0 - a;
}

// Degrees and minutes of a bearing, with the spaces of the display form.
void appendBearing(KvString& result, double degrees, int precision, int unitMode, KvChar towards)
{
  int d = 0;
  int m = 0;
  double s = 0;
  Tool::decomp(degrees, d, m, s, precision);
  if (unitMode == 0)
    result += u' ';
  result += Tool::format(d, m, s, precision);
  if (unitMode == 0)
    result += u' ';
  result += towards;
}

// Whole feet and decimal inches of value (not negative), after the sign in out.
void appendEngineering(StackText& out, double value, bool negative, double perFoot, int p, int dimzin, int unitMode,
                       KvChar decimalSeparator)
{
  const double scale = kvunits::power(10.0, p);
  // Rounding comes before the split into feet and inches: 11.996 at precision 2 becomes 12.00 and
  // is written as one foot, not as 12.00 inches.
  const double g = std::floor(scale * value + 0.5) / scale;
  const int feet = kvunits::saturatedInt(std::trunc(g / perFoot));
  const double inches = g - perFoot * feet;
  const bool feetWritten = feet > 0 || !KvUnitsFormatter::isZeroFeetSuppressed(dimzin);
  if (feetWritten) {
    out.putInt(feet);
    out.put(u'\'');
  }
  // The sign was written before it was known that the value rounds to zero, so it is taken back
  // here from the front of the text.
  if (negative && feet == 0 && Tool::isZero(inches, p) && out.length() > 0 && out[0] == u'-')
    out.erase(0);
  // Zero inches are left out only behind written feet, so that some text remains: at precision 2,
  // 24 gives "2'" with dimzin 0 and "2'-0.00"" with dimzin 1 in mode 0.
  if (Tool::isZero(inches, p) && KvUnitsFormatter::isZeroInchesSuppressed(dimzin) && feetWritten)
    return;
  if (unitMode == 0 && feetWritten)
    out.put(u'-');
  const int before = out.length();
  kvunits::appendDecimal(out, inches, p, dimzin, decimalSeparator);
  if (out.length() != before)
    out.put(u'"');
}

// Feet, inches and a binary fraction of an inch of value (not negative); the text replaces out's
// sign with its own.
void appendFeetAndInches(StackText& out, double value, bool negative, double perFoot, int p, int dimzin, int unitMode)
{
  const double scale = kvunits::power(12.0, p);
  const double g = p > 8 ? value + 0.5 / scale : std::floor(scale * value + 0.5) / scale;
  double feet = std::trunc(g / perFoot);
  int inches = 0;
  int numerator = 0;
  int denominator = 1;
  kvunits::fraction(g - perFoot * feet, inches, numerator, denominator, p);
  // If the fraction rounds up to a full foot it is carried, so that 1'-12" comes out as 2'.
  if (inches == static_cast<int>(perFoot)) {
    inches = 0;
    feet += 1;
  }
  out.truncate(0);
  kvunits::appendArchitectural(out, negative, kvunits::saturatedInt(feet), inches, numerator, denominator, dimzin,
                               unitMode);
}

// A whole number and a binary fraction of value (not negative); zero is "0", without a sign.
void appendFractional(StackText& out, double value, int p, int unitMode)
{
  int whole = 0;
  int numerator = 0;
  int denominator = 1;
  kvunits::fraction(value, whole, numerator, denominator, p);
  if (whole == 0 && numerator == 0) {
    out.truncate(0);
    out.put(u'0');
    return;
  }
  if (whole != 0)
    out.putInt(whole);
  if (numerator != 0) {
    if (whole != 0)
      out.put(unitMode != 0 ? u'-' : u' ');
    out.putInt(numerator);
    out.put(u'/');
    out.putInt(denominator);
  }
}

void appendScientific(StackText& out, double value, int p)
{
  kvunits::appendNumber(out, value, 'E', p);
  // Three exponent digits are written; below 100 two are shown.
  const int length = out.length();
  // The third character from the end is the first exponent digit: "1.50E+003" becomes "1.50E+03",
  // and "1.50E+120" stays.
  if (length >= 3 && out[length - 3] == u'0')
    out.erase(length - 3);
}

}  // namespace

// The two low bits of dimzin choose which zero parts are dropped: 0 drops feet and inches, 1
// neither, 2 only inches and 3 only feet.
bool KvUnitsFormatter::isZeroFeetSuppressed(int dimzin)
{
  const int z = dimzin & 3;
  return z == 0 || z == 3;
}

bool KvUnitsFormatter::isZeroInchesSuppressed(int dimzin)
{
  const int z = dimzin & 3;
  return z == 0 || z == 2;
}

KvString KvUnitsFormatter::formatL(double value, LUnits units, int precision, int dimzin, int unitMode,
                                   KvChar decimalSeparator, KvChar thousandsSeparator)
{
  return _formatL(value, false, units, precision, dimzin, unitMode, decimalSeparator, thousandsSeparator);
}

KvString KvUnitsFormatter::formatArea(double value, LUnits units, int precision, int dimzin, int unitMode,
                                      KvChar decimalSeparator, KvChar thousandsSeparator)
{
  if (units != kEngineering && units != kArchitectural)
    return _formatL(value, true, units, precision, dimzin, unitMode, decimalSeparator, thousandsSeparator);
  // These two styles give decimal text in square inches and square feet, 144 to 1: 288 at
  // precision 0 is "288 sq. in. (2 sq. ft.)". The separator 0 makes appendDecimal use a point.
  const KvString inches = formatL(value, kDecimal, precision, dimzin, unitMode, 0, 0);
  const KvString feet = formatL(value / 144.0, kDecimal, precision, dimzin, unitMode, 0, 0);
  return kvunits::formatted(u"%ls sq. in. (%ls sq. ft.)", inches.c_str(), feet.c_str());
}

KvString KvUnitsFormatter::_formatL(double value, bool area, LUnits units, int precision, int dimzin, int unitMode,
                                    KvChar decimalSeparator, KvChar /*thousandsSeparator*/)
{
  StackText text;
  // The sign goes into the text first and only the magnitude travels on, because the style limits
  // and Tool::isZero compare without taking an absolute value.
  const bool negative = value < 0;
  if (negative) {
    text.put(u'-');
    value = -value;
  }
  const int p = clampPrecision(precision, 14);
  const double perFoot = area ? 144.0 : 12.0;
  switch (effectiveStyle(units, value, p)) {
    case kEngineering: appendEngineering(text, value, negative, perFoot, p, dimzin, unitMode, decimalSeparator); break;
    case kArchitectural: appendFeetAndInches(text, value, negative, perFoot, p, dimzin, unitMode); break;
    case kFractional: appendFractional(text, value, p, unitMode); break;
    case kScientific: appendScientific(text, value, p); break;
    case kDecimal:
    default:
      // A value that rounds to zero is written without its sign.
      if (Tool::isZero(value, p))
        text.truncate(0);
      kvunits::appendDecimal(text, value, p, dimzin, decimalSeparator);
      break;
  }
  return text.str();
}

KvString KvUnitsFormatter::formatA(double radians, AUnits units, int precision, int dimzin, int unitMode,
                                   KvChar decimalSeparator)
{
  KvString result;
  double turns = radians / kTwoPi;
  // trunc cuts towards zero, so c keeps the sign of the angle: -90 degrees gives -0.25. Most
  // styles write that as a minus and 90, while a bearing needs 270 and so adds a whole turn.
  double c = turns - std::trunc(turns);
  if (c < 0) {
    if (units == kSurveyors) {
      c += 1.0;
    } else {
      result += u'-';
      c = -c;
    }
  }
  const int p = clampPrecision(precision, 13);
  const double g = c * 360.0;
  switch (units) {
    case kDegMinSec: {
      int d = 0;
      int m = 0;
      double s = 0;
      Tool::decomp(g, d, m, s, p);
      result += Tool::format(d, m, s, p);
      break;
    }
    case kGrads:
      result += Tool::formatDecimal(c * 400.0, p, dimzin, decimalSeparator, 0);
      result += u'g';
      break;
    case kRadians:
      result += Tool::formatDecimal(c * kTwoPi, p, dimzin, decimalSeparator, 0);
      result += u'r';
      break;
    case kSurveyors: {
      const double D = Tool::denominator(p);
      const double e = 0.5 / D;
      // h is g rounded to the steps of the precision, and e is half a step, which absorbs floating
      // point noise in the comparisons below. At precision 0 an angle of 89.7 becomes 90 and is
      // written as a bare "N", and 359.8 becomes 360 and gives "E".
      const double h = std::floor(D * g + 0.5) / D;
      if (std::fabs(h - 180.0) <= e) {
        result += u'W';
      } else if (std::fabs(h) <= e || std::fabs(h - 360.0) <= e) {
        result += u'E';
      } else if (h > 0 && h < 180.0) {
        result += u'N';
        if (std::fabs(h - 90.0) > e)
          appendBearing(result, h < 90.0 ? 90.0 - h : h - 90.0, p, unitMode, h < 90.0 ? u'E' : u'W');
      } else if (h > 180.0 && h < 360.0) {
        result += u'S';
        if (std::fabs(h - 270.0) > e)
          appendBearing(result, h < 270.0 ? 270.0 - h : h - 270.0, p, unitMode, h < 270.0 ? u'W' : u'E');
      }
      break;
    }
    case kDegrees:
    default: result += Tool::formatDecimal(g, p, dimzin, decimalSeparator, 0); break;
  }
  return result;
}

// The number read first can be feet, inches or a numerator, and the character behind it decides
// which. "1'-6 1/2"" reads 1, then 6, then 0.5 and gives 12 + 6.5 = 18.5. A leading sign is kept
// aside and applied to the sum, so "-1'6"" is -18.
double KvUnitsFormatter::unformatL(const KvString& text)
{
  const KvChar* p = text.c_str();
  while (*p == u' ')
    ++p;
  bool negate = false;
  if (*p == u'+' || *p == u'-')
    negate = *p++ == u'-';
  const double a = Tool::number(p, true);
  double result = a;
  switch (*p) {
    case 0: break;
    case u'"': ++p; break;
    case u' ':
    case u'-':
      // Whole inches and a fraction of an inch.
      if (!isWhole(a))
        badInput();
      ++p;
      result = a + properFraction(p);
      skipInchMark(p);
      break;
    case u'\'': {
      ++p;
      // Only feet that stand alone may have decimals: "1.5'" is 18.
      if (*p == 0) {
        result = a * 12.0;
        break;
      }
      if (!isWhole(a))
        badInput();
      if (*p == u' ' || *p == u'-')
        ++p;
      const KvChar* inchesStart = p;
      // The whole part is read first even for decimal inches, which are then read again from
      // inchesStart. The limit of 12 below needs it, and it means that inches must begin with a
      // digit, as in "1'0.5".
      const int wholeInches = Tool::integer(p);
      double inches = wholeInches;
      const bool decimals = *p == u'.';
      if (decimals) {
        p = inchesStart;
        inches = Tool::number(p, false);
      }
      if (*p == u'/' && !decimals) {
        // The number read was the numerator of a fraction of an inch.
        ++p;
        const int denominator = Tool::integer(p);
        if (denominator <= 0)
          badInput();
        // "1'3/4"" gives 12.75. The numerator may pass 12, as in 15/16, since it does not count
        // whole inches.
        inches = static_cast<double>(wholeInches) / denominator;
      } else {
        if (wholeInches >= 12)
          badInput();
        // A space or dash without a digit behind it is left unread, and the end check then rejects
        // the text.
        if ((*p == u' ' || *p == u'-') && Tool::digit(p[1])) {
          ++p;
          inches += properFraction(p);
        }
      }
      skipInchMark(p);
      result = a * 12.0 + inches;
      break;
    }
    case u'/': {
      // A fraction of an inch whose numerator was read.
      if (!isWhole(a) || a < 0)
        badInput();
      ++p;
      const int denominator = Tool::integer(p);
      if (denominator <= 0)
        badInput();
      result = std::round(a) / denominator;
      skipInchMark(p);
      break;
    }
    default: badInput();
  }
  if (*p != 0)
    badInput();
  return negate ? -result : result;
}

double KvUnitsFormatter::unformatA_unnorm(const KvString& text)
{
  const KvChar* p = text.c_str();
  bool negate = false;
  // Each minus flips the sign, so "--45" is 45.
  for (; *p == u' ' || *p == u'+' || *p == u'-'; ++p) {
    if (*p == u'-')
      negate = !negate;
  }
  double degrees = 0;
  const bool last = *p != 0 && p[1] == 0;
  switch (*p) {
    case u'E':
    case u'e':
      if (!last)
        badInput();
      degrees = 0;
      ++p;
      break;
    case u'W':
    case u'w':
      if (!last)
        badInput();
      degrees = 180;
      ++p;
      break;
    case u'N':
    case u'n':
    case u'S':
    case u's': {
      const bool north = *p == u'N' || *p == u'n';
      ++p;
      degrees = *p == 0 ? (north ? 90.0 : 270.0) : bearing(p, north);
      break;
    }
    default: degrees = Tool::angle(p); break;
  }
  // The value is in degrees only by default: Tool::angle leaves a "g" or "r" unread, so "1.5r"
  // arrives as 1.5 and is taken as radians here.
  const double radians = applyAngleUnit(p, degrees);
  if (*p != 0)
    badInput();
  return negate ? -radians : radians;
}

double KvUnitsFormatter::unformatA(const KvString& text)
{
  const double r = unformatA_unnorm(text);
  const double turns = r / kTwoPi;
  // "-90" leaves -0.25 of a turn, and adding 2 pi below makes it 3 pi / 2.
  double remainder = (turns - std::trunc(turns)) * kTwoPi;
  if (remainder < 0)
    remainder += kTwoPi;
  return remainder;
}
