/*
 * Runs tables of inputs through the length, area and angle formatters and parsers and compares the
 * text or number that comes back. A table row holds the arguments of one call and its expected
 * result, and one loop per table feeds the rows through, so a new case is a new row. In the parser
 * tables a NaN value means that the text must be refused with eInvalidInput. Round-trip loops then
 * hand formatter output to the matching parser, and the last tests call the helper class directly.
 */
#include "units/KvUnitsFormatter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "QxTestSupport.h"
#include "text/KvNumberText.h"
#include "units/KvUnitsFormatterTool.h"

namespace {

using F = KvUnitsFormatter;
using T = KvUnitsFormatterTool;
using qxtest::codeOf;

// Spelled out because M_PI is not part of standard C++.
constexpr double kPi = 3.14159265358979323846;

struct LinearCase {
  double value;
  // An int rather than the enum, so that a row can carry a style number such as 7 that has no
  // format of its own.
  int units;
  int precision;
  // For decimals, 8 drops trailing zeros and 4 the leading one, so 12 turns 0.5000 into .5. For
  // feet and inches, 0 drops both zero parts, 1 keeps both, 2 keeps only zero feet and 3 only zero
  // inches.
  int dimzin;
  int unitMode;
  // Zero stands for the default point.
  KvChar decimalSeparator;
  const char16_t* expected;
};

TEST(KvUnitsFormatterFormatL, EveryStyleWithItsZeroAndFormRules)
{
  // Feet styles take inches: 15.5 is one foot and 3.5 inches. In the fraction styles precision is
  // a power of two, so 2 means quarters and 23.999 rounds up to 24. 3e10 inches make 2.5e9 feet,
  // above the int maximum of 2147483647.
  const LinearCase cases[] = {
      {0.5, 2, 4, 8, 0, 0, u"0.5"},
      {0.5, 2, 4, 12, 0, 0, u".5"},
      {0.5, 2, 4, 0, 0, u',', u"0,5000"},
      {-0.00001, 2, 2, 0, 0, 0, u"0.00"},
      {-1.25, 2, 2, 0, 0, 0, u"-1.25"},
      {10.0, 2, 3, 8, 0, 0, u"10"},
      {1234.5, 7, 1, 0, 0, 0, u"1234.5"},  // unknown style: decimal
      {15.5, 3, 2, 0, 0, 0, u"1'-3.50\""},
      {15.5, 3, 2, 0, 1, 0, u"1'3.50\""},
      {12, 3, 2, 0, 0, 0, u"1'"},
      {12, 3, 2, 3, 0, 0, u"1'-0.00\""},
      {3, 3, 0, 1, 0, 0, u"0'-3\""},
      {-3, 3, 0, 0, 0, 0, u"-3\""},
      {15.5, 4, 1, 0, 0, 0, u"1'-3 1/2\""},
      {15.5, 4, 1, 0, 1, 0, u"1'3-1/2\""},
      {0.5, 4, 1, 0, 0, 0, u"1/2\""},
      {0, 4, 2, 0, 0, 0, u"0\""},
      {-24, 4, 2, 0, 0, 0, u"-2'"},
      {24, 4, 2, 1, 0, 0, u"2'-0\""},
      {23.999, 4, 2, 0, 0, 0, u"2'"},  // 12 inches carry into a foot
      {2.75, 5, 2, 0, 0, 0, u"2 3/4"},
      {2.75, 5, 2, 0, 1, 0, u"2-3/4"},
      {0.001, 5, 2, 0, 0, 0, u"0"},
      {-0.25, 5, 2, 0, 0, 0, u"-1/4"},
      {12345.678, 1, 3, 0, 0, 0, u"1.235E+04"},
      {1e200, 1, 2, 0, 0, 0, u"1.00E+200"},
      {3e10, 4, 2, 0, 0, 0, u"3.00E+10"},  // too many feet: scientific
      {3e9, 5, 0, 0, 0, 0, u"3.E+09"},     // "E" keeps its point
  };
  for (const LinearCase& c : cases) {
    EXPECT_EQ(
        F::formatL(c.value, static_cast<F::LUnits>(c.units), c.precision, c.dimzin, c.unitMode, c.decimalSeparator, 0),
        KvString(c.expected))
        << c.value << " style " << c.units << " precision " << c.precision;
  }
}

TEST(KvUnitsFormatterFormatL, NonFiniteValuesAndExtremePrecisionsStaySafe)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (int units = 1; units <= 5; ++units) {
    EXPECT_EQ(F::formatL(nan, static_cast<F::LUnits>(units), 2, 0, 0, 0, 0), KvString(u"NaN")) << units;
    EXPECT_EQ(F::formatL(-inf, static_cast<F::LUnits>(units), 2, 0, 0, 0, 0), KvString(u"-Infinity")) << units;
  }
  EXPECT_EQ(F::formatL(1.5, F::kDecimal, 99, 0, 0, 0, 0), KvString(u"1.50000000000000"));  // clamped to 14
  // A negative precision acts as 0, and 1.5 then rounds to 2.
  EXPECT_EQ(F::formatL(1.5, F::kDecimal, -3, 0, 0, 0, 0), KvString(u"2"));
}

TEST(KvUnitsFormatterFormatArea, FeetStylesShowSquareInchesAndFeet)
{
  // 288 / 144 = 2, and both numbers are printed with the same precision.
  EXPECT_EQ(F::formatArea(288, F::kArchitectural, 2, 0, 0, 0, 0), KvString(u"288.00 sq. in. (2.00 sq. ft.)"));
  EXPECT_EQ(F::formatArea(288, F::kEngineering, 1, 0, 0, 0, 0), KvString(u"288.0 sq. in. (2.0 sq. ft.)"));
  EXPECT_EQ(F::formatArea(2.5, F::kDecimal, 2, 0, 0, 0, 0), KvString(u"2.50"));
}

struct AngleCase {
  double radians;
  int units;
  // In style 1 this picks the parts shown: 0 degrees, 2 minutes, 4 whole seconds, 6 seconds with
  // two decimals.
  int precision;
  int unitMode;
  const char16_t* expected;
};

TEST(KvUnitsFormatterFormatA, EveryStyleIncludingBearings)
{
  // Angles run counterclockwise from east, so 135 degrees is 45 past north and reads N 45d W,
  // while exact quarter turns shrink to one letter. The extra 0.0001 radian is 20.63 seconds.
  const AngleCase cases[] = {
      {kPi / 4, 1, 4, 0, u"45d0'0\""},
      {kPi / 4, 1, 2, 0, u"45d0'"},
      {kPi / 4, 1, 0, 0, u"45d"},
      {kPi / 3 + 0.0001, 1, 6, 0, u"60d0'20.63\""},
      {kPi / 2, 4, 0, 0, u"N"},
      {kPi / 4, 4, 0, 0, u"N 45d E"},
      {kPi / 4, 4, 0, 1, u"N45dE"},
      {-kPi / 4, 4, 0, 0, u"S 45d E"},
      {3 * kPi / 4, 4, 0, 0, u"N 45d W"},
      {5 * kPi / 4, 4, 0, 0, u"S 45d W"},
      {kPi, 4, 0, 0, u"W"},
      {0, 4, 0, 0, u"E"},
      {3 * kPi / 2, 4, 0, 0, u"S"},
      {-kPi / 4, 0, 0, 0, u"-45"},
      {9 * kPi / 4, 0, 2, 0, u"45.00"},  // one turn dropped
      {kPi, 2, 0, 0, u"200g"},
      {kPi / 2, 3, 4, 0, u"1.5708r"},
  };
  for (const AngleCase& c : cases) {
    EXPECT_EQ(F::formatA(c.radians, static_cast<F::AUnits>(c.units), c.precision, 0, c.unitMode, 0),
              KvString(c.expected))
        << c.radians << " style " << c.units;
  }
}

struct ParseCase {
  const char16_t* text;
  double value;  // NAN: code 5
};

TEST(KvUnitsFormatterUnformatL, ReadsEveryFormAndRefusesTheRest)
{
  const double bad = std::nan("");
  // Feet count twelve: 1'3/4 is 12 + 0.75. After a foot mark 13 inches are refused, as are inches
  // after fractional feet, fractions above one and text left over at the end, even a blank.
  const ParseCase cases[] = {
      {u"1'6\"", 18},
      {u"1'-6 1/2\"", 18.5},
      {u"1'6-1/2", 18.5},
      {u"3/4\"", 0.75},
      {u"-2.5e1", -25},
      {u"  +12", 12},
      {u"1.5'", 18},
      {u"2'", 24},
      {u"1'6.25\"", 18.25},
      {u"1'3/4", 12.75},
      {u"7 1/4\"", 7.25},
      {u"5\"", 5},
      {u"5e", 5},
      {u".5", 0.5},
      {u"1'13", bad},
      {u"1 3/2", bad},
      {u"1 3/0", bad},
      {u"1.5 1/2", bad},
      {u"1.5'6", bad},
      {u"3/0", bad},
      {u"", bad},
      {u".", bad},
      {u"abc", bad},
      {u"5\" ", bad},
      {u"1'6\"x", bad},
      {u"5ex", bad},
      {u"99999999999 1/2", 99999999999.5},
      {u"1 1/99999999999", bad},
  };
  for (const ParseCase& c : cases) {
    const KvString text(c.text);
    // NaN compares unequal to everything, itself included, so the marker needs isnan.
    if (std::isnan(c.value)) {
      EXPECT_EQ(codeOf([&] { F::unformatL(text); }), eInvalidInput) << qxtest::utf8(text);
    } else {
      EXPECT_DOUBLE_EQ(F::unformatL(text), c.value) << qxtest::utf8(text);
    }
  }
}

TEST(KvUnitsFormatterUnformatA, ReadsAnglesBearingsAndUnits)
{
  const double bad = std::nan("");
  // Results are brought into one turn: -90 gives 270 degrees. 45d30'36" is 45 + 30/60 + 36/3600 =
  // 45.51, and minutes may be left out. A bearing needs its closing E or W and at most 90 degrees.
  const ParseCase cases[] = {
      {u"N45dE", kPi / 4},
      {u"N 45d E", kPi / 4},
      {u"S45dE", 7 * kPi / 4},
      {u"S45dW", 5 * kPi / 4},
      {u"N45dW", 3 * kPi / 4},
      {u"45", kPi / 4},
      {u"-90", 3 * kPi / 2},
      {u"100g", kPi / 2},
      {u"1.5r", 1.5},
      {u"45d30'", 45.5 / 180 * kPi},
      {u"45d30'36\"", 45.51 / 180 * kPi},
      {u"45d36\"", 45.01 / 180 * kPi},
      {u"E", 0},
      {u"W", kPi},
      {u"n", kPi / 2},
      {u"S", 3 * kPi / 2},
      {u"--45", kPi / 4},
      {u"45 d", kPi / 4},
      {u"N100dE", bad},
      {u"N45d", bad},
      {u"45x", bad},
      {u"45d30'36", bad},
      {u"", bad},
      {u"E5", bad},
  };
  for (const ParseCase& c : cases) {
    const KvString text(c.text);
    if (std::isnan(c.value)) {
      EXPECT_EQ(codeOf([&] { F::unformatA(text); }), eInvalidInput) << qxtest::utf8(text);
    } else {
      EXPECT_NEAR(F::unformatA(text), c.value, 1e-12) << qxtest::utf8(text);
    }
  }
  // The unnormalised parser keeps whole turns and the sign: -450 / 180 = -2.5.
  EXPECT_NEAR(F::unformatA_unnorm(KvString(u"-450")), -2.5 * kPi, 1e-12);
}

TEST(KvUnitsFormatterRoundTrip, InputFormReadsBackWhatItWrote)
{
  // All values are multiples of a quarter, which two decimals and quarter fractions both hold
  // exactly, so no rounding blurs the comparison.
  for (double value : {0.5, 15.5, 100.25, 1234.75, 3.0}) {
    for (int units : {2, 3, 4, 5}) {
      const KvString text = F::formatL(value, static_cast<F::LUnits>(units), 2, 1, 1, 0, 0);
      EXPECT_DOUBLE_EQ(F::unformatL(text), value) << qxtest::utf8(text);
    }
  }
  for (double deg : {10.0, 45.0, 135.0, 300.5}) {
    for (int units : {0, 1, 4}) {
      const KvString text = F::formatA(deg / 180 * kPi, static_cast<F::AUnits>(units), 4, 0, 1, 0);
      EXPECT_NEAR(F::unformatA(text), deg / 180 * kPi, 1e-6) << qxtest::utf8(text);
    }
  }
}

TEST(KvUnitsFormatterTool, FractionsDecompositionAndSmallParsers)
{
  int whole = 0, num = 0, den = 0;
  // Precision 3 means eighths: 0.4 * 8 = 3.2, rounded to 3.
  T::fraction(2.4, whole, num, den, 3);
  EXPECT_EQ(whole, 2);
  EXPECT_EQ(num, 3);
  EXPECT_EQ(den, 8);
  T::fraction(1e30, whole, num, den, 2);  // saturates instead of overflowing
  EXPECT_EQ(whole, std::numeric_limits<int>::max());

  int d = 0, m = 0;
  double s = 0;
  // 0.5125 * 60 = 30.75 minutes, and 0.75 * 60 = 45 seconds.
  T::decomp(30.5125, d, m, s, 4);
  EXPECT_EQ(d, 30);
  EXPECT_EQ(m, 30);
  EXPECT_NEAR(s, 45, 1e-9);
  // 3600 seconds times 100, for the two decimals that precision 6 gives.
  EXPECT_EQ(T::denominator(6), 360000);

  // The limit is half of the last place shown, 0.005 for two places, and the limit itself no
  // longer counts as zero.
  EXPECT_TRUE(T::isZero(0.004, 2));
  EXPECT_FALSE(T::isZero(0.005, 2));
  EXPECT_TRUE(F::isZeroFeetSuppressed(3));
  EXPECT_FALSE(F::isZeroFeetSuppressed(2));
  EXPECT_TRUE(F::isZeroInchesSuppressed(2));
  EXPECT_FALSE(F::isZeroInchesSuppressed(3));

  EXPECT_EQ(T::toInt(KvString(u"+12"), 0, 100), 12);
  EXPECT_EQ(T::toInt(KvString(u"-7"), -10, 10), -7);
  for (const char16_t* text : {u"12a", u"", u"+", u"--5", u"200", u"99999999999"})
    EXPECT_EQ(codeOf([&] { T::toInt(KvString(text), 0, 100); }), eInvalidInput) << qxtest::utf8(text);

  EXPECT_EQ(T::countOccurences(KvString(u"1,-2,+3"), u','), 2);
  // Two adjacent separators add one to the count, not two.
  EXPECT_EQ(T::countOccurences(KvString(u"1,,2"), u','), 1);
  EXPECT_EQ(T::countOccurences(KvString(u"1-2"), u','), 0);
  EXPECT_EQ(T::countOccurences(KvString(u"1-2-3"), u'-'), 2);

  KvString text(u"a,b;c");
  // Each call cuts its piece and the separator off the front of text, so the order of the calls
  // matters.
  EXPECT_EQ(T::next(text, u";,"), KvString(u"a"));
  EXPECT_EQ(T::next(text, u";,"), KvString(u"b"));
  EXPECT_EQ(T::next(text, u";,"), KvString(u"c"));
  EXPECT_TRUE(text.isEmpty());

  const KvChar* p = u"+-12x";
  // Both helpers move p forward: first past the signs, then past the digits. At the x no digit is
  // left, so a second read fails.
  EXPECT_TRUE(T::negative(p));
  EXPECT_EQ(T::integer(p), 12);
  EXPECT_EQ(*p, u'x');
  EXPECT_EQ(codeOf([&] { T::integer(p); }), eInvalidInput);
}

// Texts longer than the formatter's stack buffer (128 characters) move to the heap whole.
TEST(KvUnitsFormatterTool, LongTextsKeepEveryPart)
{
  KvString places = kvDToStr(1.0 / 3, 'f', 200, 0);
  places.replace(u'.', u',');
  EXPECT_EQ(T::formatDecimal(-1.0 / 3, 200, 0, u',', 0), KvString(u"-") + places);
  EXPECT_EQ(T::formatDecimal(0.5, 300, 12, 0, 0), KvString(u".5"));  // no leading zero, no trailing zeros
  const KvString seconds = kvDToStr(15.25, 'f', 150, 0);
  // Precision 154 leaves 154 - 4 = 150 decimals for the seconds.
  EXPECT_EQ(T::format(45, 30, 15.25, 154), KvString(u"45d30'") + seconds + u"\"");
}

}  // namespace
