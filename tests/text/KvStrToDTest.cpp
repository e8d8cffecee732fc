#include <gtest/gtest.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "QxTestSystem.h"
#include "text/KvNumberText.h"

namespace {

const double kInf = std::numeric_limits<double>::infinity();

std::u16string widen(const std::string& text)
{
  std::u16string wide;
  wide.reserve(text.size());
  for (char ch : text)
    wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(ch)));
  return wide;
}

std::uint64_t bitsOf(double value)
{
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

struct KvReadResult {
  double value;
  std::ptrdiff_t used;
  bool rangeError;
};

// errno starts as EDOM so that a read which reports nothing can be seen to leave it alone.
template <class CharT>
KvReadResult readWith(const CharT* text)
{
  errno = EDOM;
  CharT* end = nullptr;
  const double value = kvStrToD(text, &end);
  const int error = errno;
  EXPECT_TRUE(error == EDOM || error == ERANGE) << "errno " << error;
  return {value, end - text, error == ERANGE};
}

// Reads text through the narrow, the wide and the KvString forms and expects the same result.
void expectRead(const std::string& text, double value, std::ptrdiff_t used, bool rangeError)
{
  const std::u16string wide = widen(text);
  const KvReadResult narrow = readWith(text.c_str());
  const KvReadResult wideResult = readWith(wide.c_str());
  for (const KvReadResult& r : {narrow, wideResult}) {
    EXPECT_EQ(bitsOf(r.value), bitsOf(value)) << r.value << " instead of " << value;
    EXPECT_EQ(r.used, used);
    EXPECT_EQ(r.rangeError, rangeError);
  }
  errno = EDOM;
  const double fromString = kvStrToD(KvString(wide.c_str(), static_cast<int>(wide.size())));
  EXPECT_EQ(bitsOf(fromString), bitsOf(value));
  EXPECT_EQ(errno == ERANGE, rangeError);
}

// The whole text is the number.
constexpr std::ptrdiff_t kWhole = -1;

TEST(KvStrToD, SyntaxTable)
{
  struct Row {
    const char* text;
    double value;
    std::ptrdiff_t used;
    bool rangeError;
  };
  const Row rows[] = {
      {" \t-12.5e2xyz", -1250.0, 9, false},
      {"\n\v\f\r 7", 7.0, 6, false},
      {"1e", 1.0, 1, false},
      {"1e+", 1.0, 1, false},
      {"1E-x", 1.0, 1, false},
      {"2e5", 2e5, 3, false},
      {"  +1e+0010", 1e10, kWhole, false},
      {"1e0000000000000000000000000003", 1e3, kWhole, false},
      {".5", 0.5, 2, false},
      {"5.", 5.0, 2, false},
      {"-.5e1", -5.0, 5, false},
      {"00000000000000000000000001.5", 1.5, kWhole, false},
      {"0.1", 0.1, 3, false},
      {"1_000", 1.0, 1, false},
      {"1,5", 1.0, 1, false},
      {"1.2.3", 1.2, 3, false},
      {"0x1A", 0.0, 1, false},
      {"1\xFF", 1.0, 1, false},
      // Texts without a number: 0 with the end at the very start.
      {"", 0.0, 0, false},
      {"abc", 0.0, 0, false},
      {"   ", 0.0, 0, false},
      {"+", 0.0, 0, false},
      {" -", 0.0, 0, false},
      {"- 1", 0.0, 0, false},
      {"++1", 0.0, 0, false},
      {".", 0.0, 0, false},
      {"+.e5", 0.0, 0, false},
      {"e5", 0.0, 0, false},
      {"\xC2\xA0"
       "1",
       0.0, 0, false},
      {"inf", 0.0, 0, false},
      {"-infinity", 0.0, 0, false},
      {"nan", 0.0, 0, false},
      {"NaN(1)", 0.0, 0, false},
      // Zeros, signs and range.
      {"-0", -0.0, 2, false},
      {"0e999999", 0.0, kWhole, false},
      {"-0.000e-99999", -0.0, kWhole, false},
      {"1e400", kInf, 5, true},
      {"-1e400", -kInf, 6, true},
      {"1e-400", 0.0, 6, true},
      {"-1e-400", -0.0, 7, true},
      {"1.7976931348623157e308", DBL_MAX, 22, false},
      {"1.7976931348623158e308", DBL_MAX, 22, false},
      {"1.7976931348623159e308", kInf, 22, true},
      {"2.2250738585072014e-308", DBL_MIN, 23, false},
      // Subnormals are results, not range errors; below half the smallest one is zero.
      {"4.9e-324", 4.9406564584124654e-324, 8, false},
      {"2.4703282292062328e-324", 4.9406564584124654e-324, 23, false},
      {"2.4703282292062327e-324", 0.0, 23, true},
      // Exponents of 20000 and more count as 19999.
      {"1e19999", kInf, 7, true},
      {"1e20000", kInf, 7, true},
      {"1e-99999999999999999999", 0.0, kWhole, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    const std::ptrdiff_t used = row.used == kWhole ? static_cast<std::ptrdiff_t>(std::strlen(row.text)) : row.used;
    expectRead(row.text, row.value, used, row.rangeError);
  }
}

TEST(KvStrToD, WideCharactersBeyondAsciiAreNotDigits)
{
  // Code units whose low byte is a digit, a sign, a point, an exponent letter or a space.
  struct Row {
    const char16_t* text;
    double value;
    std::ptrdiff_t used;
  };
  const Row rows[] = {
      {u"\u0131", 0.0, 0},
      {u"\uFF11", 0.0, 0},
      {u"1\u0660", 1.0, 1},
      {u"1\u0165"
       u"5",
       1.0, 1},
      {u"1e\u012B"
       u"5",
       1.0, 1},
      {u"1\u012E"
       u"5",
       1.0, 1},
      {u"\u0120"
       u"1",
       0.0, 0},
      {u"\u012D"
       u"1",
       0.0, 0},
      {u"2.5\u0000"
       u"5",
       2.5, 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(&row - rows));
    const KvReadResult r = readWith(row.text);
    EXPECT_EQ(bitsOf(r.value), bitsOf(row.value));
    EXPECT_EQ(r.used, row.used);
    EXPECT_FALSE(r.rangeError);
  }
}

TEST(KvStrToD, NullTextAndNullEnd)
{
  char* end = reinterpret_cast<char*>(&end);
  EXPECT_EQ(kvStrToD(static_cast<const char*>(nullptr), &end), 0.0);
  EXPECT_EQ(end, nullptr);
  KvChar* wideEnd = reinterpret_cast<KvChar*>(&wideEnd);
  EXPECT_EQ(kvStrToD(static_cast<const KvChar*>(nullptr), &wideEnd), 0.0);
  EXPECT_EQ(wideEnd, nullptr);
  EXPECT_EQ(kvStrToD("-2.5x"), -2.5);
  EXPECT_EQ(kvStrToD(u"-2.5x"), -2.5);
  EXPECT_EQ(kvStrToD(KvString()), 0.0);
}

TEST(KvStrToD, ClampedExponentMeetsLongDigitRuns)
{
  // 0.(19990 zeros)1 x 10^20005 is 10^8 only when the exponent counts as 19999.
  expectRead("0." + std::string(19990, '0') + "1e20005", 1e8, 19990 + 9, false);
  // 1(19995 zeros) x 10^-20005 is 10^-4 the same way.
  expectRead("1" + std::string(19995, '0') + "e-20005", 1e-4, 19996 + 7, false);
  // A clamped exponent cannot rescue a million leading zeros.
  const std::string tooSmall = "0." + std::string(1000000, '0') + "1e1000000";
  expectRead(tooSmall, 0.0, static_cast<std::ptrdiff_t>(tooSmall.size()), true);
}

// --- Against an independent, correctly rounded oracle --------------------------------------------

// glibc strtod in the "C" locale is correctly rounded, and its syntax is ours for texts without infinity,
// not-a-number, hexadecimal and clamped exponents. It reports subnormal results as range errors
// too; ours reports only infinities and zeros from nonzero digits, so the expectation is derived.
bool hasNonzeroMantissaDigit(const std::string& text, std::size_t used)
{
  for (std::size_t i = 0; i < used; ++i) {
    if (text[i] == 'e' || text[i] == 'E')
      return false;
    if (text[i] >= '1' && text[i] <= '9')
      return true;
  }
  return false;
}

// oracleText states the same decimal value in glibc's reach; used is where the number of text
// ends (-1: where glibc ends reading oracleText, which must then be text itself).
void expectLikeOracle(const std::string& text, const std::string& oracleText, std::ptrdiff_t used = -1)
{
  char* oracleEnd = nullptr;
  const double expected = qxtest::strtodInCLocale(oracleText.c_str(), &oracleEnd);
  if (used < 0)
    used = oracleEnd - oracleText.c_str();
  const bool rangeError =
      std::isinf(expected) || (expected == 0.0 && hasNonzeroMantissaDigit(oracleText, oracleEnd - oracleText.c_str()));
  const KvReadResult narrow = readWith(text.c_str());
  const std::u16string wide = widen(text);
  const KvReadResult wideResult = readWith(wide.c_str());
  for (const KvReadResult& r : {narrow, wideResult}) {
    if (bitsOf(r.value) != bitsOf(expected) || r.used != used || r.rangeError != rangeError) {
      ADD_FAILURE() << "text " << text.substr(0, 120) << (text.size() > 120 ? "..." : "") << "\n  got " << r.value
                    << " (" << std::hexfloat << r.value << std::defaultfloat << ") used " << r.used << " range "
                    << r.rangeError << "\n  expected " << expected << " (" << std::hexfloat << expected
                    << std::defaultfloat << ") used " << used << " range " << rangeError;
      return;
    }
  }
}

class KvStrToDOracle : public ::testing::Test {
 protected:
  std::mt19937_64 rng{20240611};

  double randomFinite()
  {
    for (;;) {
      const std::uint64_t bits = rng();
      double value;
      std::memcpy(&value, &bits, sizeof value);
      if (std::isfinite(value))
        return value;
    }
  }
  double randomSubnormal()
  {
    const std::uint64_t bits = rng() & ((std::uint64_t(1) << 52) - 1);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }
};

std::string printed(const char* format, int precision, double value)
{
  char text[64];
  std::snprintf(text, sizeof text, format, precision, value);
  return text;
}

// The exact decimal value of x (long double holds every midpoint of two doubles exactly), with
// the trailing zeros of its mantissa removed.
std::string exactDecimal(long double x)
{
  char text[1300];
  std::snprintf(text, sizeof text, "%.1100Le", x);
  std::string s = text;
  std::size_t e = s.find('e');
  std::size_t last = e;
  while (last > 0 && s[last - 1] == '0')
    --last;
  if (s[last - 1] == '.')
    --last;
  return s.substr(0, last) + s.substr(e);
}

std::string mantissaOf(const std::string& s) { return s.substr(0, s.find('e')); }
std::string exponentOf(const std::string& s) { return s.substr(s.find('e')); }

// The three neighbours of a midpoint: itself (a tie, to even), a little above and a little below.
void expectMidpointCases(const std::string& midpoint, std::size_t zerosBeforeTail = 6)
{
  const std::string digits = mantissaOf(midpoint);
  const std::string exponent = exponentOf(midpoint);
  std::string below = digits;
  below.back() = static_cast<char>(below.back() - 1);  // the last digit of a midpoint is nonzero
  const bool hasPoint = digits.find('.') != std::string::npos;
  const std::string mantissa = hasPoint ? digits : digits + ".";
  if (!hasPoint)
    below += '.';
  const std::string zeros(zerosBeforeTail, '0');
  const std::string above = std::string(mantissa).append(zeros).append("1").append(exponent);
  const std::string justBelow = below.append(zerosBeforeTail, '9').append(exponent);
  const std::string padded = std::string(mantissa).append(zeros).append(exponent);
  for (const std::string& text : {midpoint, above, justBelow, padded}) {
    SCOPED_TRACE(text.substr(0, 60));
    expectLikeOracle(text, text);
  }
}

long double midpointAbove(double value)
{
  if (value == DBL_MAX)
    return static_cast<long double>(DBL_MAX) + std::ldexp(1.0L, 970);
  return (static_cast<long double>(value) + static_cast<long double>(std::nextafter(value, kInf))) / 2;
}

TEST_F(KvStrToDOracle, RandomDoublesAtEveryDigitCount)
{
  for (int i = 0; i < 4000; ++i) {
    const double value = i % 8 == 0 ? randomSubnormal() : randomFinite();
    expectLikeOracle(printed("%.*g", 17, value), printed("%.*g", 17, value));
    const std::string shorter = printed("%.*e", uniform(0, 24), value);
    expectLikeOracle(shorter, shorter);
  }
}

TEST_F(KvStrToDOracle, MidpointsBetweenNeighbouringDoubles)
{
  for (int i = 0; i < 600; ++i) {
    const double value = std::fabs(i % 3 == 0 ? randomSubnormal() : randomFinite());
    expectMidpointCases(exactDecimal(midpointAbove(value)));
  }
  // Below and above powers of two, where the gap to the lower neighbour halves.
  for (int exponent = -1074; exponent <= 1023; exponent += 37) {
    const double power = std::ldexp(1.0, exponent);
    expectMidpointCases(exactDecimal(midpointAbove(std::nextafter(power, 0.0))));
    expectMidpointCases(exactDecimal(midpointAbove(power)));
  }
  // The edges of the range: half the smallest subnormal, the normal boundary, the largest double.
  for (double value :
       {0.0, 4.9406564584124654e-324, std::nextafter(DBL_MIN, 0.0), DBL_MIN, std::nextafter(DBL_MAX, 0.0), DBL_MAX})
    expectMidpointCases(exactDecimal(midpointAbove(value)));
}

TEST_F(KvStrToDOracle, LongDigitStrings)
{
  // Midpoints followed by thousands of zeros before the deciding digit.
  for (int i = 0; i < 60; ++i)
    expectMidpointCases(exactDecimal(midpointAbove(std::fabs(randomFinite()))), 5000);
  // Millions of digits, read in one pass.
  expectMidpointCases(exactDecimal(midpointAbove(1.0)), 2000000);
  const std::string third = "0." + std::string(3000000, '3');
  expectLikeOracle(third, third);
  const std::string nines(1000000, '9');
  expectLikeOracle(nines, nines);
  const std::string tiny = "0." + std::string(1000000, '0') + "7";
  expectLikeOracle(tiny, tiny);
}

TEST_F(KvStrToDOracle, LeadingZeros)
{
  for (int i = 0; i < 1000; ++i) {
    const double value = std::fabs(randomFinite());
    const std::string plain = printed("%.*e", 16, value);  // d.dddddddddddddddde+X
    const std::string digits = plain.substr(0, 1) + plain.substr(2, 16);
    const int exponent = std::atoi(plain.c_str() + plain.find('e') + 1);
    const int zeros = uniform(1, 400);
    const std::string fractional =
        "0." + std::string(static_cast<std::size_t>(zeros), '0') + digits + "e" + std::to_string(exponent + 1 + zeros);
    expectLikeOracle(fractional, plain, static_cast<std::ptrdiff_t>(fractional.size()));
    const std::string integral = std::string(static_cast<std::size_t>(zeros), '0') + plain;
    expectLikeOracle(integral, plain, static_cast<std::ptrdiff_t>(integral.size()));
  }
}

TEST_F(KvStrToDOracle, NumbersEndingAnywhereNearSixtyFourCharacters)
{
  // Where a number ends may depend on the characters after a cut of the text: an exponent letter,
  // its sign and its first digit at every position around the 64th character.
  for (std::size_t length = 56; length <= 72; ++length) {
    for (const char* tail : {"e-7", "e+", "e", "5", ".5e3", "x"}) {
      for (const char* lead : {"", "  -", "0."}) {
        std::string text = lead;
        text += "1";
        text.resize(length > text.size() ? length : text.size(), '0');
        text += tail;
        SCOPED_TRACE(text);
        expectLikeOracle(text, text);
      }
    }
  }
}

TEST_F(KvStrToDOracle, ExponentLimits)
{
  const char* const bigExponents[] = {"19999", "20000",      "20001",
                                      "99999", "0000020000", "123456789012345678901234567890"};
  for (int i = 0; i < 120; ++i) {
    std::string digits = std::to_string(uniform(1, 9));
    for (int n = uniform(0, 19); n > 0; --n)
      digits += static_cast<char>('0' + uniform(0, 9));
    const int shift = uniform(-340, 330);
    const std::size_t zeros = static_cast<std::size_t>(19999 - shift);
    for (const char* exponent : bigExponents) {
      SCOPED_TRACE(exponent);
      // 0.(zeros)digits x 10^exponent, the exponent counting as at most 19999.
      const std::string up = "0." + std::string(zeros, '0') + digits + "e" + exponent;
      expectLikeOracle(up, "0." + digits + "e" + std::to_string(shift), static_cast<std::ptrdiff_t>(up.size()));
      // digits(zeros) x 10^-exponent.
      const std::string down = digits + std::string(zeros, '0') + "e-" + exponent;
      expectLikeOracle(down, digits + "e" + std::to_string(-shift), static_cast<std::ptrdiff_t>(down.size()));
    }
  }
}

TEST_F(KvStrToDOracle, MantissasAroundTheNineteenDigitsOfTheQuickPath)
{
  // Edges: 2^64 as 20 digits (wraps a 64-bit mantissa to zero), ties in the round-to-even window,
  // the normal and subnormal boundary, the largest double, the ends of the power table.
  for (const char* text : {"18446744073709551616",
                           "18446744073709551616e-20",
                           "1844674407370955161.6",
                           "9223372036854775808",
                           "9999999999999999999",
                           "99999999999999999999",
                           "9007199254740993",
                           "9007199254740993.0",
                           "9007199254740995",
                           "4503599627370496.5",
                           "2251799813685248.25",
                           "2.2250738585072011e-308",
                           "2.2250738585072014e-308",
                           "1.7976931348623157e308",
                           "1.7976931348623158e308",
                           "1.7976931348623159e308",
                           "4.9e-324",
                           "1e-342",
                           "1e-343",
                           "9999999999999999999e-362",
                           "1e308",
                           "1e309",
                           "0.1e309",
                           "9999999999999999999e289"}) {
    SCOPED_TRACE(text);
    expectLikeOracle(text, text);
  }
  // Random mantissas of 1 to 20 significant digits, leading zeros and a point anywhere, across
  // the whole range of exponents.
  for (int i = 0; i < 100000; ++i) {
    std::string digits(static_cast<std::size_t>(uniform(0, 3)), '0');
    digits += static_cast<char>('1' + uniform(0, 8));
    for (int n = uniform(0, 19); n > 0; --n)
      digits += static_cast<char>('0' + uniform(0, 9));
    const int point = uniform(-1, static_cast<int>(digits.size()));
    if (point >= 0)
      digits.insert(static_cast<std::size_t>(point), ".");
    const std::string text = i % 4 == 0 ? digits : digits + "e" + std::to_string(uniform(-365, 330));
    expectLikeOracle(text, text);
  }
  // Exact midpoints of up to 19 digits, odd multiples of half an ulp scaled by small powers of two,
  // and their neighbours one unit away in the last digit.
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t odd = (std::uint64_t(1) << 53) | (rng() & ((std::uint64_t(1) << 53) - 1)) | 1;
    const std::string midpoint = exactDecimal(std::ldexp(static_cast<long double>(odd), uniform(-10, 12)));
    std::string mantissa = mantissaOf(midpoint);
    if (mantissa.size() > 20)
      continue;
    for (int step : {0, 1, -1}) {
      std::string text = mantissa;
      text.back() = static_cast<char>(text.back() + step);
      text += exponentOf(midpoint);
      SCOPED_TRACE(text);
      expectLikeOracle(text, text);
    }
  }
}

TEST_F(KvStrToDOracle, ArbitraryBytes)
{
  // Mostly number characters, with any other byte now and then; no letter that would start
  // glibc's infinity, not-a-number or hexadecimal forms.
  const std::string alphabet = "0123456789012345678901234567890123456789..eE+-+- \t\n\v";
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    for (int n = uniform(0, 30); n > 0; --n) {
      if (uniform(0, 15) == 0) {
        const char ch = static_cast<char>(uniform(1, 255));
        if (std::strchr("iInNxXaAfFtTyY", ch) == nullptr)
          text += ch;
      } else {
        text += alphabet[static_cast<std::size_t>(uniform(0, static_cast<int>(alphabet.size()) - 1))];
      }
    }
    expectLikeOracle(text, text);
  }
}

}  // namespace
