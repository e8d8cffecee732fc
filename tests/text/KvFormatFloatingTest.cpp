// The engine's floating conversions against the C library's snprintf, which they replace: every
// flag, width, precision and conversion over special, tie-breaking and random values, in the "C"
// locale and in locales whose decimal point is a comma or a two-byte character, and in another
// rounding mode. The wide engine must give snprintf's bytes, one character each.
#include <locale.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QxProcessScopes.h"
#include "text/KvFormatEngine.h"

namespace {

template <class C>
std::basic_string<C> engineText(const C* pFormat, ...)
{
  va_list args;
  va_start(args, pFormat);
  std::vector<C> buffer(8192);
  const int n = kvformat::format(buffer.data(), static_cast<int>(buffer.size()), pFormat, args);
  va_end(args);
  return std::basic_string<C>(buffer.data(), static_cast<std::size_t>(n));
}

std::string libraryText(const char* pFormat, double value)
{
  std::vector<char> buffer(8192);
  const int n = std::snprintf(buffer.data(), buffer.size(), pFormat, value);
  return std::string(buffer.data(), static_cast<std::size_t>(n));
}

void expectAsTheCLibrary(const std::string& directive, double value)
{
  const std::string expected = libraryText(directive.c_str(), value);
  ASSERT_EQ(engineText(directive.c_str(), value), expected) << directive << " of " << value;
  const std::u16string wideDirective(directive.begin(), directive.end());
  std::u16string wideExpected;
  for (char c : expected)
    wideExpected.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
  ASSERT_EQ(engineText(wideDirective.c_str(), value), wideExpected) << directive << " of " << value;
}

std::vector<double> testValues()
{
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<double> values = {0.0,
                                -0.0,
                                inf,
                                -inf,
                                nan,
                                -nan,
                                DBL_MIN,
                                DBL_TRUE_MIN,
                                DBL_MAX,
                                -DBL_MAX,
                                0.5,
                                1.5,
                                2.5,
                                -2.5,
                                0.125,
                                0.375,
                                9.5,
                                99.5,
                                999999.5,
                                0.05,
                                1.005,
                                0.1,
                                1.0 / 3,
                                2.0 / 3,
                                1e15,
                                1e16,
                                1e17,
                                1e22,
                                1e23,
                                9.999999e-5,
                                0.0001,
                                1e-5,
                                123456.789,
                                5e-324,
                                4503599627370495.5,
                                9007199254740993.0,
                                12.5,
                                100000.0,
                                999999.0,
                                1e6};
  std::mt19937_64 rng(20261231);
  std::uniform_real_distribution<double> mantissa(1.0, 2.0);
  std::uniform_int_distribution<int> exponent(-80, 80);
  for (int i = 0; i < 300; ++i)
    values.push_back((rng() & 1 ? -1.0 : 1.0) * std::ldexp(mantissa(rng), exponent(rng)));
  for (int k = 1; k < 400; k += 7)  // decimal ties in binary: k/8 and k/200
    values.push_back(k / 8.0), values.push_back(k / 200.0);
  return values;
}

// Every flag, width and precision on each conversion, for a rotating share of the values.
void compareEverything()
{
  const char* const flagSets[] = {"", "-", "+", " ", "#", "0", "+0", "- ", "#0", "-#", "+#"};
  const char* const widths[] = {"", "1", "12", "30"};
  const char* const precisions[] = {"", ".0", ".1", ".2", ".3", ".6", ".15", ".17", ".25", ".60"};
  const char conversions[] = {'f', 'e', 'E', 'g', 'G'};
  const std::vector<double> values = testValues();
  std::size_t n = 0;
  for (double value : values)
    for (const char* precision : precisions)
      for (char conversion : conversions) {
        const char* const flags = flagSets[n % 11];
        const char* const width = widths[n / 11 % 4];
        ++n;
        expectAsTheCLibrary(std::string("[%") + flags + width + precision + conversion + "]", value);
      }
  // Long texts: digits far past the exact value, and a width wider than the engine's item estimate.
  for (const char* directive : {"%.400f", "%.1200f", "%.2000e", "%#.800g", "%300.5f", "%-250e", "%0300.3g"})
    for (double value : {0.1, 1e-300, 1.0 / 3, DBL_MAX, DBL_TRUE_MIN})
      expectAsTheCLibrary(directive, value);
}

// The test locales are compiled into the build tree where the system can compile them.
class LocaleScope {
 public:
  LocaleScope() { ::setenv("LOCPATH", QX_TEST_LOCALES, 1); }

 private:
  // The locale goes back first, while the path it was loaded from is still set.
  const qxtest::EnvironmentScope m_path{"LOCPATH"};
  const qxtest::LocaleScope m_locale{LC_NUMERIC};
};

TEST(KvFormatFloating, AgreesWithTheCLibraryInEveryLocale)
{
  const LocaleScope scope;
  int compared = 0;
  for (const char* locale : {"C", "de_DE.UTF-8", "ps_AF.UTF-8"}) {
    SCOPED_TRACE(locale);
    if (std::setlocale(LC_NUMERIC, locale) == nullptr)
      continue;
    compareEverything();
    ++compared;
  }
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  if (libraryText("%.1f", 0.5) == "0,5") {
    EXPECT_EQ(engineText("%.1f|%g", 0.5, 2.5), "0,5|2,5");  // the comma is really written
  }
#ifdef QX_TEST_LOCALES_REQUIRED
  EXPECT_EQ(compared, 3) << "the test locales were compiled, so each must load";
#endif
}

TEST(KvFormatFloating, FollowsTheThreadsOwnLocale)
{
  const LocaleScope scope;
  // A copy of the process's locale while it has the comma (newlocale would read the locale path
  // itself, which leaks in the C library).
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
    GTEST_SKIP() << "no de_DE.UTF-8 locale";
  const locale_t comma = duplocale(LC_GLOBAL_LOCALE);
  ASSERT_NE(comma, static_cast<locale_t>(nullptr));
  std::setlocale(LC_NUMERIC, "C");
  const locale_t previous = uselocale(comma);
  EXPECT_EQ(engineText("%.2f", 1.25), libraryText("%.2f", 1.25));
  EXPECT_EQ(engineText("%.2f", 1.25), "1,25");
  uselocale(previous);
  freelocale(comma);
  EXPECT_EQ(engineText("%.2f", 1.25), "1.25");
}

TEST(KvFormatFloating, OtherRoundingModesRoundAsTheCLibraryDoes)
{
  const int saved = std::fegetround();
  for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    SCOPED_TRACE(mode);
    std::fesetround(mode);
    for (double value : {1.001, -1.001, 2.5, 0.1, 1e22})
      for (const char* directive : {"%.2f", "%.0f", "%.3e", "%g"})
        EXPECT_EQ(engineText(directive, value), libraryText(directive, value)) << directive << " of " << value;
    std::fesetround(saved);
  }
}

}  // namespace
