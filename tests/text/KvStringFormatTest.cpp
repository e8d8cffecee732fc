// Formatting of KvString: the wide conventions of each conversion, and the room reserved for the
// text (the length estimate), read back as the capacity of a string formatted from empty.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "QxTestSupport.h"
#include "error/KvError.h"
#include "text/KvString.h"

namespace {

using namespace std::string_literals;
using qxtest::dataOf;
using qxtest::textOf;

// One formatting call with its expected text and reserved room. The call is wrapped in a function
// because each row passes its own number and types of variadic arguments, which a plain table
// could not hold.
struct FormatCase {
  const char* name;
  std::function<void(KvString&)> format;
  std::u16string expected;
  int estimate;  // the capacity reserved is the estimate + 1, unless the text is longer
};

// Runs each row on its own string and checks text, capacity and terminator. The row's name is put
// in the scoped trace, since a failure would otherwise point only at the shared lines below.
void checkCases(const FormatCase* pCases, std::size_t nCases)
{
  for (std::size_t i = 0; i < nCases; ++i) {
    const FormatCase& c = pCases[i];
    SCOPED_TRACE(c.name);
    // The string must be new for each row: a buffer kept from an earlier, longer result would hide
    // the capacity that this format asks for.
    KvString s;
    c.format(s);
    EXPECT_EQ(textOf(s), c.expected);
    const int nLongest = static_cast<int>(c.expected.size());
    // For %d of 7 the estimate is 32, so the capacity is 33. For %.300e of 1.0 the estimate is 300
    // but the text has 306 characters, so the capacity is exactly 306, without the extra one.
    EXPECT_EQ(s.getAllocLength(), c.estimate + 1 > nLongest ? c.estimate + 1 : nLongest);
    EXPECT_EQ(s.c_str()[s.getLength()], 0);
  }
}

// l reads the platform's long: 64 bits here, 32 on Windows, where the value is cut as a long is.
constexpr long long kBeyond32 = 5000000000LL;
// With a 32-bit long the value wraps modulo 2^32: 5000000000 - 4294967296 = 705032704. In
// hexadecimal the leading 1 of 12a05f200 is lost.
const std::u16string kBeyond32Text = sizeof(long) == 8 ? u"5000000000" : u"705032704";
const std::u16string kBeyond32Hex = sizeof(long) == 8 ? u"12a05f200" : u"2a05f200";

TEST(KvStringFormat, Integers)
{
  // An integer conversion counts as 32, or as width plus precision when that is more: %30.4d gives
  // 34. Ordinary characters add 2 each, so "%ld,%d" gives 32 + 2 + 32 = 66. A width taken from *
  // counts like a written one.
  const FormatCase cases[] = {
      {"ordinary text, 2 each", [](KvString& s) { s.format(u"abc"); }, u"abc", 6},
      {"%% adds 2", [](KvString& s) { s.format(u"5%%"); }, u"5%", 4},
      {"%d", [](KvString& s) { s.format(u"%d", 7); }, u"7", 32},
      {"%i negative", [](KvString& s) { s.format(u"%i", -42); }, u"-42", 32},
      {"width", [](KvString& s) { s.format(u"%5d", 42); }, u"   42", 32},
      {"width + precision above 32", [](KvString& s) { s.format(u"%30.4d", 42); }, std::u16string(26, u' ') + u"0042",
       34},
      {"flag -", [](KvString& s) { s.format(u"%-4d|", 42); }, u"42  |", 34},
      {"flag 0", [](KvString& s) { s.format(u"%05d", -42); }, u"-0042", 32},
      {"flag +", [](KvString& s) { s.format(u"%+d", 42); }, u"+42", 32},
      {"flag space", [](KvString& s) { s.format(u"% d", 42); }, u" 42", 32},
      {"flag # adds 2", [](KvString& s) { s.format(u"%#x", 255); }, u"0xff", 34},
      {"precision", [](KvString& s) { s.format(u"%.3d", 7); }, u"007", 32},
      {"width from *", [](KvString& s) { s.format(u"%*d", 40, 1); }, std::u16string(39, u' ') + u"1", 40},
      {"negative * width left-aligns", [](KvString& s) { s.format(u"%*d|", -3, 1); }, u"1  |", 34},
      {"precision from *", [](KvString& s) { s.format(u"%.*d", 4, 42); }, u"0042", 32},
      {"%o", [](KvString& s) { s.format(u"%o", 8); }, u"10", 32},
      {"%u", [](KvString& s) { s.format(u"%u", 4294967295u); }, u"4294967295", 32},
      {"%x", [](KvString& s) { s.format(u"%x", 0xBEEF); }, u"beef", 32},
      {"%X", [](KvString& s) { s.format(u"%X", 0xBEEF); }, u"BEEF", 32},
      {"%ld reads a long", [](KvString& s) { s.format(u"%ld", -5L); }, u"-5", 32},
      {"%ld of a long beyond 32 bits", [](KvString& s) { s.format(u"%ld", static_cast<long>(kBeyond32)); },
       kBeyond32Text, 32},
      {"%lu of a long beyond 32 bits", [](KvString& s) { s.format(u"%lu", static_cast<unsigned long>(kBeyond32)); },
       kBeyond32Text, 32},
      {"%lx of a long beyond 32 bits", [](KvString& s) { s.format(u"%lx", static_cast<unsigned long>(kBeyond32)); },
       kBeyond32Hex, 32},
      {"a long then the next argument", [](KvString& s) { s.format(u"%ld,%d", static_cast<long>(kBeyond32), 9); },
       kBeyond32Text + u",9", 66},
      {"%hd is 16 bits", [](KvString& s) { s.format(u"%hd", 65535); }, u"-1", 32},
      {"%hu is 16 bits", [](KvString& s) { s.format(u"%hu", 65537); }, u"1", 32},
      {"%I64d", [](KvString& s) { s.format(u"%I64d", -(1LL << 40)); }, u"-1099511627776", 32},
      {"%I64u", [](KvString& s) { s.format(u"%I64u", ~0ULL); }, u"18446744073709551615", 32},
      {"%I64x", [](KvString& s) { s.format(u"%I64x", 0x123456789ABCULL); }, u"123456789abc", 32},
      {"%lld", [](KvString& s) { s.format(u"%lld", LLONG_MIN); }, u"-9223372036854775808", 32},
      {"64 bits then the next argument", [](KvString& s) { s.format(u"%I64d,%d", 1LL << 33, 9); }, u"8589934592,9", 66},
      {"F, L and N are skipped", [](KvString& s) { s.format(u"%Fd%Ld%Nd", 1, 2, 3); }, u"123", 96},
  };
  checkCases(cases, sizeof cases / sizeof cases[0]);
}

// Integers follow the C rules for flags, width and precision, which the original platform shares:
// every combination is checked against the C library.
TEST(KvStringFormat, IntegersAgreeWithTheCLibraryInEveryCombination)
{
  // Some sets combine flags where one overrides the other, such as - over 0 and + over space.
  // Together with the empty width and precision, the .0 precision that prints no digits for a zero
  // value, and a precision wider than the widest field, they cover the interactions between the
  // rules.
  const char* const flagSets[] = {"", "-", "+", " ", "#", "0", "-0", "+0", "#0", "- #", "+ "};
  const char* const widths[] = {"", "1", "6", "25"};
  const char* const precisions[] = {"", ".0", ".1", ".5", ".30"};
  const char conversions[] = {'d', 'i', 'o', 'u', 'x', 'X'};
  const long long values[] = {0, 1, -1, 42, -42, INT_MIN, INT_MAX, LLONG_MIN, LLONG_MAX, 0x1234ABCDLL};
  for (const char* flags : flagSets)
    for (const char* width : widths)
      for (const char* precision : precisions)
        for (char conversion : conversions)
          for (long long value : values) {
            // Values outside int need the 64-bit form. Odd values take it as well, so that small
            // numbers go through both paths: 42 is passed as an int, 1 and -1 as a long long. The
            // choice also shows in the text, as -1 in %llx prints sixteen f digits where an int
            // would print eight.
            const bool b64 = value < INT_MIN || value > INT_MAX || (value & 1) != 0;
            // The ll prefix has to agree with the type passed below, because a variadic call does
            // not convert its argument to what the directive expects. The brackets make padding at
            // either end visible in a failure message.
            const std::string directive =
                std::string("[%") + flags + width + precision + (b64 ? "ll" : "") + conversion + "]";
            char expected[128];
            KvString s;
            if (b64) {
              std::snprintf(expected, sizeof expected, directive.c_str(), value);
              // The directive is plain ASCII, so copying it character by character gives the same
              // text in KvChar. The temporary string lives until the end of the statement, which
              // keeps its pointer valid during the call.
              s.format(std::u16string(directive.begin(), directive.end()).c_str(), value);
            } else {
              std::snprintf(expected, sizeof expected, directive.c_str(), static_cast<int>(value));
              s.format(std::u16string(directive.begin(), directive.end()).c_str(), static_cast<int>(value));
            }
            ASSERT_EQ(qxtest::utf8(s), expected) << directive << " of " << value;
          }
}

TEST(KvStringFormat, FloatingPoint)
{
  // The e and g conversions count as 128, or as width plus precision when that is more: 120 + 10 =
  // 130. The f conversion counts as 319 plus the written precision, so %.2f gives 321 while its
  // width adds nothing. The default precision of six is not counted in either.
  const FormatCase cases[] = {
      {"%e", [](KvString& s) { s.format(u"%e", 1.5); }, u"1.500000e+00", 128},
      {"%E", [](KvString& s) { s.format(u"%.2E", 12345.0); }, u"1.23E+04", 128},
      {"%g", [](KvString& s) { s.format(u"%g", 0.0001); }, u"0.0001", 128},
      {"%G", [](KvString& s) { s.format(u"%G", 1e-10); }, u"1E-10", 128},
      {"%e width + precision above 128", [](KvString& s) { s.format(u"%120.10e", 1.0); },
       std::u16string(104, u' ') + u"1.0000000000e+00", 130},
      {"%f adds 319", [](KvString& s) { s.format(u"%f", 1.5); }, u"1.500000", 319},
      {"%f precision", [](KvString& s) { s.format(u"%.2f", 2.5); }, u"2.50", 321},
      {"%f width ignored by the estimate", [](KvString& s) { s.format(u"%8.1f", 2.0); }, u"     2.0", 320},
      {"%Lf takes a double", [](KvString& s) { s.format(u"%Lf", 0.5); }, u"0.500000", 319},
      {"%f of a large number", [](KvString& s) { s.format(u"%.0f", 1e22); }, u"1" + std::u16string(22, u'0'), 319},
      {"longer than the estimate grows", [](KvString& s) { s.format(u"%.300e", 1.0); },
       u"1." + std::u16string(300, u'0') + u"e+00", 300},
  };
  checkCases(cases, sizeof cases / sizeof cases[0]);
}

TEST(KvStringFormat, TextAndCharactersFollowTheWideConventions)
{
  // Typed null pointers, so that the variadic call receives the same pointer type as it does for
  // real text.
  const KvChar* noWide = nullptr;
  const char* noNarrow = nullptr;
  // Without a prefix, lower-case s and c take KvChar data and upper-case S and C take narrow data;
  // h selects narrow and l selects KvChar for either case. Text counts as its length after the
  // precision cut, at least 1, or as the width when that is larger. A character counts as 2 or its
  // width, so "a%cb" gives 2 + 2 + 2 = 6.
  const FormatCase cases[] = {
      {"%s takes KvChar text", [](KvString& s) { s.format(u"%s", u"hello"); }, u"hello", 5},
      {"%ls takes KvChar text", [](KvString& s) { s.format(u"%ls", u"\u03A3x"); }, u"\u03A3x", 2},
      {"%S takes narrow text", [](KvString& s) { s.format(u"%S", "narrow"); }, u"narrow", 6},
      {"%hs takes narrow text, Latin-1", [](KvString& s) { s.format(u"%hs", "n\xE9"); }, u"n\u00E9", 2},
      {"%hS takes narrow text", [](KvString& s) { s.format(u"%hS", "ab"); }, u"ab", 2},
      {"%lS takes KvChar text", [](KvString& s) { s.format(u"%lS", u"ab"); }, u"ab", 2},
      {"%s null", [noWide](KvString& s) { s.format(u"%s", noWide); }, u"(null)", 6},
      {"%S null", [noNarrow](KvString& s) { s.format(u"%S", noNarrow); }, u"(null)", 6},
      {"%s empty counts 1", [](KvString& s) { s.format(u"%s", u""); }, u"", 1},
      {"precision cuts", [](KvString& s) { s.format(u"%.2s", u"hello"); }, u"he", 2},
      {"precision cuts null", [noWide](KvString& s) { s.format(u"%.2s", noWide); }, u"(n", 2},
      {"precision from *", [](KvString& s) { s.format(u"%.*S", 3, "narrow"); }, u"nar", 3},
      {"precision reads no further",
       [](KvString& s) {
         // There is no terminating zero, so looking at a fourth element would read past the array.
         // The precision has to bound the search for the end of the text as well as the copy.
         const KvChar unterminated[3] = {u'a', u'b', u'c'};
         s.format(u"%.3s", unterminated);
       },
       u"abc", 3},
      {"width pads", [](KvString& s) { s.format(u"%8s", u"ab"); }, u"      ab", 8},
      {"width left", [](KvString& s) { s.format(u"%-4s|", u"ab"); }, u"ab  |", 6},
      {"width pads with 0", [](KvString& s) { s.format(u"%04s", u"ab"); }, u"00ab", 4},
      {"%c takes a KvChar", [](KvString& s) { s.format(u"%c", u'\u03A3'); }, u"\u03A3", 2},
      {"%lc", [](KvString& s) { s.format(u"%lc", u'\u00E9'); }, u"\u00E9", 2},
      {"%C takes a narrow character", [](KvString& s) { s.format(u"%C", 'x'); }, u"x", 2},
      {"%hC takes a narrow character", [](KvString& s) { s.format(u"%hC", 'y'); }, u"y", 2},
      {"%hc, Latin-1", [](KvString& s) { s.format(u"%hc", '\xE9'); }, u"\u00E9", 2},
      {"%c width", [](KvString& s) { s.format(u"%5c", u'x'); }, u"    x", 5},
      {"%c of zero ends the text", [](KvString& s) { s.format(u"a%cb", 0); }, u"a", 6},
      {"the decimal, hyphen and string of the examples", [](KvString& s) { s.format(u"%d-%s", 7, u"x"); }, u"7-x", 35},
  };
  checkCases(cases, sizeof cases / sizeof cases[0]);
}

TEST(KvStringFormat, PointersCountersAndOthers)
{
  // Starts at a value that no %n row would store, since a count of characters written would be 2
  // or 0 there. The lambdas capture it by reference so that a write would be seen after the table
  // has run.
  int target = 5;
  // A pointer counts as 32 or its width, and %n and an unknown conversion character add nothing.
  // In the MemoryStream row the 18 literal characters add 36, which makes 68. In the "%n%d" row
  // the 3 is printed only if %n has stepped over its pointer argument first.
  const FormatCase cases[] = {
      {"%p: 16 upper-case digits, no prefix", [](KvString& s) { s.format(u"%p", reinterpret_cast<void*>(0xABC123)); },
       u"0000000000ABC123", 32},
      {"%p after a literal 0x", [](KvString& s) { s.format(u"MemoryStream0x%p.TMP", reinterpret_cast<void*>(0x10)); },
       u"MemoryStream0x0000000000000010.TMP", 68},
      {"%p width", [](KvString& s) { s.format(u"%40p", nullptr); }, std::u16string(24, u' ') + std::u16string(16, u'0'),
       40},
      {"%n writes nothing", [&target](KvString& s) { s.format(u"ab%ncd", &target); }, u"abcd", 8},
      {"%n consumes its pointer", [&target](KvString& s) { s.format(u"%n%d", &target, 3); }, u"3", 32},
      {"other characters stand for themselves", [](KvString& s) { s.format(u"%q%d", 4); }, u"q4", 32},
      {"a format ending inside a directive", [](KvString& s) { s.format(u"ab%-5"); }, u"ab", 4},
      {"null format", [](KvString& s) { s.format(static_cast<const KvChar*>(nullptr)); }, u"", 0},
  };
  checkCases(cases, sizeof cases / sizeof cases[0]);
  EXPECT_EQ(target, 5);
}

TEST(KvStringFormat, ReplacesTheTextUnderCopyOnWrite)
{
  // A shared string gets its own data; the other copy keeps the old text.
  KvString a(u"old text");
  // The copy is taken before formatting, so the new text must not reach it.
  const KvString shared(a);
  a.format(u"%d", 1);
  EXPECT_EQ(a, u"1");
  EXPECT_EQ(shared, u"old text");

  // An unshared string with room keeps its buffer.
  KvString roomy;
  // Asking for 100 characters and then releasing with length 0 leaves an empty string that still
  // has its room. The format below needs far less, so an unchanged pointer shows that nothing was
  // reallocated.
  roomy.getBuffer(100);
  roomy.releaseBuffer(0);
  const KvChar* pBuffer = roomy.c_str();
  roomy.format(u"%s!", u"hi");
  EXPECT_EQ(roomy, u"hi!");
  EXPECT_EQ(roomy.c_str(), pBuffer);

  // Arguments and formats taken from the string itself are read before it changes.
  KvString self(u"abc");
  self.format(u"%s-%s", self.c_str(), self.c_str() + 1);
  EXPECT_EQ(self, u"abc-bc");
  KvString fmt(u"<%d>");
  // The format and the destination are the same string here, so the directive has to be read
  // completely before the result replaces it.
  fmt.format(fmt.c_str(), 5);
  EXPECT_EQ(fmt, u"<5>");
}

// formatV is the worker of every formatting entry; show that it walks a caller's list.
KvString formatThrough(const KvChar* pFormat, ...)
{
  // The list belongs to this function: it is started after the last named parameter and must be
  // ended here, once formatV has returned. After that call its position is indeterminate, so it
  // cannot be read again without a restart.
  va_list args;
  va_start(args, pFormat);
  KvString s;
  s.formatV(pFormat, args);
  va_end(args);
  return s;
}

TEST(KvStringFormat, FormatVTakesTheCallersList)
{
  // Mixes a pointer, a 64-bit integer and narrow text, so a conversion that took the wrong size
  // from the list could spoil the ones after it. 2^35 is 34359738368, which does not fit in 32
  // bits.
  EXPECT_EQ(formatThrough(u"%s=%I64d%S", u"k", 1LL << 35, "!"), u"k=34359738368!");
}

TEST(KvStringFormat, OversizedTextIsRefusedAndLosesNothingElse)
{
  KvString s(u"keep");
  const KvString shared(s);
  try {
    // Each width is the largest int and so is valid by itself, but together they ask for
    // 4294967294 characters, more than an int length can hold. The call must throw before it
    // touches the string.
    s.format(u"%2147483647d%2147483647d", 1, 2);
    ADD_FAILURE() << "no error";
  } catch (const KvError& e) {
    EXPECT_EQ(e.code(), eOutOfMemory);
  }
  EXPECT_EQ(shared, u"keep");
  // The target of the failed call keeps its own text too, not just the copy that shared it.
  EXPECT_EQ(s, u"keep");
  EXPECT_EQ(s.c_str()[s.getLength()], 0);
}

}  // namespace
