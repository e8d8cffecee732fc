#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "QxTestSupport.h"
#include "error/KvError.h"
#include "text/KvNumberText.h"

namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Both forms: the KvString and the caller's buffer, which must get the same text, its terminator
// and nothing beyond.
std::string written(double value, char format, int precision, int flag)
{
  std::string fromString = qxtest::utf8(kvDToStr(value, format, precision, flag));
  std::vector<char> buffer(kvDToStrBufferSize(precision) + 8, '#');
  const int length = kvDToStr(buffer.data(), value, format, precision, flag);
  EXPECT_EQ(length, static_cast<int>(fromString.size()));
  EXPECT_EQ(std::string(buffer.data()), fromString);
  EXPECT_LT(static_cast<std::size_t>(length), kvDToStrBufferSize(precision));
  for (std::size_t i = static_cast<std::size_t>(length) + 1; i < buffer.size(); ++i)
    EXPECT_EQ(buffer[i], '#') << "written beyond the terminator at " << i;
  return fromString;
}

struct Row {
  double value;
  char format;
  int precision;
  int flag;
  std::string text;
};

void expectRows(const std::vector<Row>& rows)
{
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(1, row.format) + " " + std::to_string(row.precision) + " flag " +
                 std::to_string(row.flag) + " -> " + row.text);
    EXPECT_EQ(written(row.value, row.format, row.precision, row.flag), row.text);
  }
}

TEST(KvDToStr, FixedPlacesAndShortestDigits)
{
  expectRows({
      {1234.5678, 'f', 2, 0, "1234.57"},
      {1234.5678, 'f', 0, 0, "1235"},
      {-0.0001, 'f', 2, 0, "-0.00"},
      {0.0001, 'f', 4, 0, "0.0001"},
      {0.0001, 'f', 3, 0, "0.000"},
      // 0.00015 is a little less than its text: the exact value decides, not its shortest digits.
      {0.00015, 'f', 4, 0, "0.0001"},
      {123.0, 'f', 3, 0, "123.000"},
      {1e21, 'f', 1, 0, "1000000000000000000000.0"},
      {0.0, 'f', 0, 0, "0"},
      {0.0, 'f', 3, 0, "0.000"},
      {-0.0, 'f', 1, 0, "-0.0"},
      {1e-300, 'f', 5, 0, "0.00000"},
      {0.96, 'f', 1, 0, "1.0"},
      {9.96, 'f', 1, 0, "10.0"},
      // Exact ties go to even.
      {0.5, 'f', 0, 0, "0"},
      {1.5, 'f', 0, 0, "2"},
      {2.5, 'f', 0, 0, "2"},
      {0.125, 'f', 2, 0, "0.12"},
      {0.375, 'f', 2, 0, "0.38"},
      // The shortest digits that read back, padded, not the exact binary value.
      {0.1, 'f', 20, 0, "0.10000000000000000000"},
      {0.1, 'f', 17, 0, "0.10000000000000000"},
      {1e23, 'f', 0, 0, "100000000000000000000000"},
      {5e-324, 'f', 324, 0, "0." + std::string(323, '0') + "5"},
      // Too many digits for the places: the exact value correctly rounded.
      {0.1 + 0.2, 'f', 16, 0, "0.3000000000000000"},
      {0.1 + 0.2, 'f', 17, 0, "0.30000000000000004"},
      {2.0 / 3.0, 'f', 6, 0, "0.666667"},
      {5e-324, 'f', 323, 0, "0." + std::string(323, '0')},
  });
}

TEST(KvDToStr, ExponentForms)
{
  expectRows({
      {12345.678, 'E', 3, 0, "1.235E+004"},
      {1.0, 'e', 0, 0, "1.e+000"},
      {1.0, 'e', 3, 0, "1.000e+000"},
      {0.0, 'e', 2, 0, "0.00e+000"},
      {-0.0, 'E', 0, 0, "-0.E+000"},
      {1e-5, 'e', 2, 0, "1.00e-005"},
      {DBL_MAX, 'e', 16, 0, "1.7976931348623157e+308"},
      {5e-324, 'e', 1, 0, "4.9e-324"},
      {9.9999, 'e', 2, 0, "1.00e+001"},
      {2.5, 'e', 0, 0, "2.e+000"},
      {3.5, 'e', 0, 0, "4.e+000"},
      {1e23, 'e', 22, 0, "9.9999999999999991611392e+022"},
      // The flag belongs to "g" only.
      {1.0, 'e', 2, 1, "1.00e+000"},
      {1.0, 'e', 2, 2, "1.00e+000"},
  });
}

TEST(KvDToStr, GeneralFormAndItsFlags)
{
  expectRows({
      {0.0001, 'g', 6, 0, "0.0001"},
      {0.00001, 'g', 6, 0, "1e-005"},
      {100.0, 'g', 6, 2, "100.0"},
      {100.0, 'g', 6, 1, "100.000"},
      {100.0, 'g', 6, 0, "100"},
      {123456.0, 'g', 6, 0, "123456"},
      {123456.0, 'g', 6, 1, "123456."},
      {123456.0, 'g', 6, 2, "123456.0"},
      {1234567.0, 'g', 6, 0, "1.23457e+006"},
      {1e6, 'G', 6, 0, "1E+006"},
      {1e6, 'g', 6, 1, "1.00000e+006"},
      {1e6, 'g', 6, 2, "1.0e+006"},
      {1.5e6, 'g', 6, 2, "1.5e+006"},
      {1.5e6, 'g', 6, 1, "1.50000e+006"},
      {1e6, 'g', 1, 1, "1.e+006"},
      {99.6, 'g', 2, 1, "1.0e+002"},
      {99.6, 'g', 2, 2, "1.0e+002"},
      {0.000123, 'g', 6, 0, "0.000123"},
      {0.000123, 'g', 6, 1, "0.000123000"},
      {0.000123, 'g', 6, 2, "0.000123"},
      {1.25, 'g', 6, 1, "1.25000"},
      {1.25, 'g', 6, 2, "1.25"},
      {0.0, 'g', 6, 0, "0"},
      {0.0, 'g', 6, 1, "0.00000"},
      {-0.0, 'g', 6, 2, "-0.0"},
      {9.9999999, 'g', 6, 0, "10"},
      {999999.5, 'g', 6, 0, "1e+006"},
      {2.5, 'g', 1, 0, "2"},
      {0.1, 'g', 17, 0, "0.10000000000000001"},
      {DBL_MAX, 'g', 17, 0, "1.7976931348623157e+308"},
      // Precision 0 asks for one digit, and every exponent from 0 on is at least the precision.
      {1.0, 'g', 0, 0, "1e+000"},
      {0.5, 'g', 0, 0, "0.5"},
      {1.0, 'g', 0, 1, "1.e+000"},
      // Flags other than 1 and 2 act as 0.
      {100.0, 'g', 6, 7, "100"},
      {100.0, 'g', 6, -1, "100"},
  });
}

TEST(KvDToStr, SpecialValuesIgnoreFormatAndPrecision)
{
  for (char format : {'f', 'e', 'E', 'g', 'G'}) {
    for (int precision : {0, 6, 40}) {
      SCOPED_TRACE(std::string(1, format) + std::to_string(precision));
      EXPECT_EQ(written(kInf, format, precision, 1), "Infinity");
      EXPECT_EQ(written(-kInf, format, precision, 1), "-Infinity");
      EXPECT_EQ(written(kNaN, format, precision, 1), "NaN");
      EXPECT_EQ(written(-kNaN, format, precision, 1), "-NaN");
    }
  }
}

TEST(KvDToStr, PrecisionLimits)
{
  // Negative precisions count as 0.
  expectRows({
      {1234.5678, 'f', -3, 0, "1235"},
      {1234.5678, 'e', -1, 0, "1.e+003"},
      {0.5, 'g', -2, 0, "0.5"},
  });
  // Beyond the digits of the exact value only zeros follow, to the very last place asked for.
  EXPECT_EQ(written(5e-324, 'f', 1200, 0), "0." + std::string(323, '0') + "5" + std::string(876, '0'));
  char expected[1400];
  std::snprintf(expected, sizeof expected, "%.1000e", 0x1.fffffffffffffp-1023);  // 767 digits
  EXPECT_EQ(written(0x1.fffffffffffffp-1023, 'e', 1000, 0), std::string(expected));
  EXPECT_EQ(written(1.0, 'g', 900, 1), "1." + std::string(899, '0'));
  EXPECT_EQ(written(-DBL_MAX, 'f', 3, 0).size() + 1, kvDToStrBufferSize(3));

  for (int precision : {kKvDToStrMaxPrecision + 1, std::numeric_limits<int>::max()}) {
    try {
      kvDToStr(1.0, 'f', precision, 0);
      ADD_FAILURE() << "no error for precision " << precision;
    } catch (const KvError& error) {
      EXPECT_EQ(error.code(), eInvalidInput);
    }
  }
}

TEST(KvDToStr, UnknownFormatThrowsBeforeWriting)
{
  for (char format : {'a', 'F', 'x', '\0', 'd'}) {
    SCOPED_TRACE(static_cast<int>(format));
    char buffer[8] = "intact";
    try {
      kvDToStr(buffer, 1.0, format, 2, 0);
      ADD_FAILURE() << "no error";
    } catch (const KvError& error) {
      EXPECT_EQ(error.code(), eInvalidInput);
    }
    EXPECT_STREQ(buffer, "intact");
    EXPECT_THROW(kvDToStr(1.0, format, 2, 0), KvError);
  }
}

// --- Against exact decimal rounding ---------------------------------------------------------------

// glibc's printf rounds the exact binary value correctly (ties to even) at any precision; its
// texts differ from ours only in the exponent's width and in what the flags add.
std::string printed(const char* format, int precision, double value)
{
  std::vector<char> text(static_cast<std::size_t>(precision) + 400);
  std::snprintf(text.data(), text.size(), format, precision, value);
  return text.data();
}

// glibc writes at least two exponent digits; we write exactly three.
std::string threeDigitExponent(std::string text)
{
  const std::size_t e = text.find_first_of("eE");
  if (e != std::string::npos && text.size() - (e + 2) == 2)
    text.insert(e + 2, "0");
  return text;
}

// The shortest digits that read back as value, from glibc alone: the first precision at which
// the correctly rounded digits read back (the closest decimal of a length is the one to try).
// Returns the digits without trailing zeros and the decimal exponent of the first one.
void shortestOf(double value, std::string& digits, int& exponent)
{
  for (int precision = 0;; ++precision) {
    const std::string text = printed("%.*e", precision, value);
    if (std::strtod(text.c_str(), nullptr) != value)
      continue;
    digits = text.substr(0, 1) + (precision > 0 ? text.substr(2, static_cast<std::size_t>(precision)) : "");
    while (digits.size() > 1 && digits.back() == '0')
      digits.pop_back();
    exponent = std::atoi(text.c_str() + text.find('e') + 1);
    return;
  }
}

// "f": the shortest digits padded when they fit the places, else printf's correctly rounded ones.
std::string expectedFixed(double value, int places)
{
  std::string digits;
  int exponent = 0;
  shortestOf(std::fabs(value), digits, exponent);
  const int fractionDigits = std::max(0, static_cast<int>(digits.size()) - 1 - exponent);
  if (value == 0.0 || fractionDigits > places)
    return printed("%.*f", places, value);
  // Lay the digits out by hand: point position exponent + 1 from the start of the digits.
  std::string integer, fraction;
  const int integerCount = exponent + 1;
  if (integerCount <= 0) {
    integer = "0";
    fraction = std::string(static_cast<std::size_t>(-integerCount), '0') + digits;
  } else if (static_cast<int>(digits.size()) <= integerCount) {
    integer = digits + std::string(static_cast<std::size_t>(integerCount) - digits.size(), '0');
  } else {
    integer = digits.substr(0, static_cast<std::size_t>(integerCount));
    fraction = digits.substr(static_cast<std::size_t>(integerCount));
  }
  fraction.resize(static_cast<std::size_t>(places), '0');
  return (std::signbit(value) ? "-" : "") + integer + (places > 0 ? "." + fraction : "");
}

// "g" with flag 1 follows C's definition of "%#g" through "%#e" and "%#f": glibc's own "%#g" drops
// the zero that rounding up to the next power of ten leaves (99.6 at two digits gives 1.e+02).
std::string expectedGeneral(double value, char format, int precision, int flag)
{
  const bool upper = format == 'G';
  if (flag == 1) {
    const std::string e = printed("%#.*e", precision - 1, value);
    const int exponent = std::atoi(e.c_str() + e.find('e') + 1);
    if (exponent < -4 || exponent >= precision)
      return threeDigitExponent(printed(upper ? "%#.*E" : "%#.*e", precision - 1, value));
    return printed("%#.*f", precision - 1 - exponent, value);
  }
  std::string text = threeDigitExponent(printed(upper ? "%.*G" : "%.*g", precision, value));
  if (flag == 2 && text.find('.') == std::string::npos)
    text.insert(std::min(text.find_first_of("eE"), text.size()), ".0");
  return text;
}

// Conversions are exact whatever rounding mode the calling thread has chosen, and leave it as it was.
TEST(KvNumberText, CallersRoundingModeChangesNothing)
{
  std::mt19937_64 rng(7);
  std::vector<double> values;
  std::vector<std::string> texts;
  for (int i = 0; i < 300; ++i) {
    values.push_back(std::ldexp(static_cast<double>(rng() >> 11), static_cast<int>(rng() % 80) - 90));
    // 25 digits take the slow path, whose conversion uses floating-point arithmetic.
    texts.push_back(printed("%.*g", i % 4 == 3 ? 25 : 15 + i % 4, values.back()));
  }
  // glibc's own strtod follows the mode; in round-to-nearest it is the oracle.
  std::vector<double> expectedReads;
  for (const std::string& text : texts)
    expectedReads.push_back(std::strtod(text.c_str(), nullptr));
  std::vector<std::string> expected;
  for (double value : values)
    for (char format : {'f', 'e', 'g'})
      expected.push_back(written(value, format, format == 'f' ? 6 : 12, 0));
  for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(std::fesetround(mode), 0);
    std::size_t next = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
      EXPECT_EQ(kvStrToD(texts[i].c_str()), expectedReads[i]) << texts[i];
      for (char format : {'f', 'e', 'g'})
        EXPECT_EQ(written(values[i], format, format == 'f' ? 6 : 12, 0), expected[next++]);
    }
    EXPECT_EQ(std::fegetround(), mode);
    std::fesetround(FE_TONEAREST);
  }
}

class KvDToStrOracle : public ::testing::Test {
 protected:
  std::mt19937_64 rng{20240612};

  // Random bit patterns, decimals of few digits (whose shortest digits often fit the places),
  // magnitudes of everyday size and subnormals.
  double randomValue(int i)
  {
    switch (i % 4) {
      case 0:
        for (;;) {
          const std::uint64_t bits = rng();
          double value;
          std::memcpy(&value, &bits, sizeof value);
          if (std::isfinite(value))
            return value;
        }
      case 1: {
        const std::string text = std::to_string(rng() % 10000000) + "e-" + std::to_string(rng() % 12);
        return (rng() & 1 ? -1 : 1) * std::strtod(text.c_str(), nullptr);
      }
      case 2: return std::ldexp(static_cast<double>(rng() >> 11), static_cast<int>(rng() % 120) - 90);
      default: {
        const std::uint64_t bits = rng() & ((std::uint64_t(1) << 52) - 1);
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
      }
    }
  }
};

TEST_F(KvDToStrOracle, RandomDoublesInEveryFormat)
{
  const int precisions[] = {0, 1, 2, 3, 5, 6, 10, 14, 16, 17, 18, 25, 40};
  for (int i = 0; i < 3000; ++i) {
    const double value = randomValue(i);
    for (int precision : precisions) {
      SCOPED_TRACE(printed("%.*a", 13, value) + " precision " + std::to_string(precision));
      if (std::fabs(value) < 1e30 || i % 16 == 0) {  // the long integer texts now and then
        ASSERT_EQ(written(value, 'f', precision, 0), expectedFixed(value, precision));
      }
      ASSERT_EQ(written(value, 'e', precision, 0), threeDigitExponent(printed("%#.*e", precision, value)));
      ASSERT_EQ(written(value, 'E', precision, 0), threeDigitExponent(printed("%#.*E", precision, value)));
      if (precision == 0)
        continue;  // printf's %g takes precision 0 as 1 for the choice of form too
      for (int flag : {0, 1, 2}) {
        ASSERT_EQ(written(value, 'g', precision, flag), expectedGeneral(value, 'g', precision, flag));
        ASSERT_EQ(written(value, 'G', precision, flag), expectedGeneral(value, 'G', precision, flag));
      }
    }
  }
}

TEST_F(KvDToStrOracle, HalfwayCases)
{
  // The exact ties at p places are the odd multiples of 2^-(p + 1); at every precision from the
  // tie's place on, the digits ask for rounding to even.
  for (int i = 0; i < 2000; ++i) {
    const int places = static_cast<int>(rng() % 8);
    const double value = std::ldexp(static_cast<double>((rng() % (std::uint64_t(1) << 40)) | 1), -(places + 1));
    SCOPED_TRACE(printed("%.*a", 13, value) + " places " + std::to_string(places));
    ASSERT_EQ(written(value, 'f', places, 0), expectedFixed(value, places));
    for (int precision = 0; precision < 17; ++precision) {
      ASSERT_EQ(written(value, 'e', precision, 0), threeDigitExponent(printed("%#.*e", precision, value)));
      if (precision > 0) {
        ASSERT_EQ(written(value, 'g', precision, 0), expectedGeneral(value, 'g', precision, 0));
      }
    }
  }
}

}  // namespace
