// The formatting engine behind both string widths, driven directly: the narrow conventions (which
// no public string reaches yet), the bounded output and the text converter hook.
#include "text/KvFormatEngine.h"

#include <algorithm>
#include <cstdarg>
#include <string>

#include <gtest/gtest.h>

#include "text/KvNarrowForm.h"

namespace {

template <class C>
int estimateOf(const C* pFormat, ...)
{
  va_list args;
  va_start(args, pFormat);
  bool bAliases = false;
  const int n = kvformat::estimate(pFormat, args, nullptr, nullptr, &bAliases);
  va_end(args);
  return n;
}

template <class C>
int formatInto(C* pBuffer, int nCapacity, const C* pFormat, ...)
{
  va_list args;
  va_start(args, pFormat);
  const int n = kvformat::format(pBuffer, nCapacity, pFormat, args);
  va_end(args);
  return n;
}

// The whole text, formatted into room enough.
template <class C, class... Args>
std::basic_string<C> formatted(const C* pFormat, Args... args)
{
  C buffer[512];
  const int n = formatInto(buffer, 512, pFormat, args...);
  return std::basic_string<C>(buffer, static_cast<std::size_t>(n < 512 ? n : 512));
}

TEST(KvFormatEngine, NarrowFormatsFollowTheNarrowConventions)
{
  // Text and characters: the lower-case letters take the format's own width, the upper-case ones
  // the other; h forces narrow and l wide. Wide text is narrowed by the runtime's converter, in the
  // ANSI code page: a character the code page cannot hold becomes its \U+ form.
  EXPECT_EQ(formatted("%s|%hs|%hS", "a", "b", "c"), "a|b|c");
  EXPECT_EQ(formatted("%S|%ls|%lS", u"a", u"\u00E9", u"\u03A3"), "a|\xE9|\\U+03A3");
  EXPECT_EQ(formatted("%c%hc%C%lc", 'a', 'b', u'\u00E9', u'd'),
            "ab\xE9"
            "d");
  EXPECT_EQ(formatted("%d-%s", 7, "x"), "7-x");
  EXPECT_EQ(formatted("%I64d %p", 1LL << 40, reinterpret_cast<void*>(0xAB)), "1099511627776 00000000000000AB");
  // l reads the platform's long, whatever its width.
  const long nLong = sizeof(long) == 8 ? static_cast<long>(-5000000000LL) : -2000000000L;
  EXPECT_EQ(formatted("%ld|%lu|%lx", nLong, static_cast<unsigned long>(nLong), static_cast<unsigned long>(nLong)),
            std::to_string(nLong) + "|" + std::to_string(static_cast<unsigned long>(nLong)) + "|" +
                (sizeof(long) == 8 ? "fffffffed5fa0e00" : "88ca6c00"));

  // The estimate: 1 per ordinary character and "%%"; text counted in its own units.
  EXPECT_EQ(estimateOf("ab%%"), 3);
  EXPECT_EQ(estimateOf("%d-%s", 7, "xyz"), 36);
  EXPECT_EQ(estimateOf("%S", u"wide"), 4);
  EXPECT_EQ(estimateOf("%f", 1.0), 319);
  // The wide estimate counts 2 per ordinary character.
  EXPECT_EQ(estimateOf(u"ab%%"), 6);
}

TEST(KvFormatEngine, WritesNoFurtherThanTheCapacityAndReportsTheWholeLength)
{
  const std::u16string wideText = u"key=12345 (\u00E9)";
  const std::string narrowText = "key=12345 (\xE9)";
  for (int nCapacity = 0; nCapacity <= static_cast<int>(wideText.size()) + 1; ++nCapacity) {
    SCOPED_TRACE(nCapacity);
    KvChar wide[32];
    char narrow[32];
    for (KvChar& c : wide)
      c = u'#';
    for (char& c : narrow)
      c = '#';
    EXPECT_EQ(formatInto(wide, nCapacity, u"%s=%d (%hc)", u"key", 12345, '\xE9'), static_cast<int>(wideText.size()));
    EXPECT_EQ(formatInto(narrow, nCapacity, "%S=%d (%C)", u"key", 12345, u'\u00E9'),
              static_cast<int>(narrowText.size()));
    const std::size_t nWritten = std::min(static_cast<std::size_t>(nCapacity), wideText.size());
    EXPECT_EQ(std::u16string(wide, nWritten), wideText.substr(0, nWritten));
    EXPECT_EQ(std::string(narrow, nWritten), narrowText.substr(0, nWritten));
    for (std::size_t i = nWritten; i < 32; ++i) {
      ASSERT_EQ(wide[i], u'#') << i;
      ASSERT_EQ(narrow[i], '#') << i;
    }
  }
}

// Whether the estimate finds the format or a text argument inside [pBegin, pEnd).
bool aliasesRange(const void* pBegin, const void* pEnd, const KvChar* pFormat, ...)
{
  va_list args;
  va_start(args, pFormat);
  bool bAliases = false;
  kvformat::estimate(pFormat, args, pBegin, pEnd, &bAliases);
  va_end(args);
  return bAliases;
}

TEST(KvFormatEngine, EstimateNoticesTextFromTheDestination)
{
  const KvChar destination[8] = u"abc";
  const KvChar other[] = u"xyz";
  EXPECT_FALSE(aliasesRange(destination, destination + 8, u"%s", other));
  EXPECT_TRUE(aliasesRange(destination, destination + 8, u"%s", destination + 1));
  EXPECT_TRUE(aliasesRange(destination, destination + 8, destination, other));
  EXPECT_FALSE(aliasesRange(destination, destination + 8, u"%d", destination));  // not text
}

// The hook through which the code page mapper will convert text of the other width.
void narrowAsUpper(const char* pBytes, int nLength, std::u16string& rOut)
{
  for (int i = 0; i < nLength; ++i)
    rOut.push_back(static_cast<KvChar>(pBytes[i] >= 'a' && pBytes[i] <= 'z' ? pBytes[i] - 32 : pBytes[i]));
}

TEST(KvFormatEngine, TextConvertersCanBeReplacedAndRestored)
{
  kvformat::setTextConverters(&narrowAsUpper, nullptr);
  EXPECT_EQ(formatted(u"%S/%C", "abc", 'd'), u"ABC/D");
  EXPECT_EQ(formatted("%S", u"\u00E9"), "\xE9");  // the other direction kept its default
  // Null restores the engine's own, Latin-1 both ways.
  kvformat::setTextConverters(nullptr, nullptr);
  EXPECT_EQ(formatted(u"%S", "abc"), u"abc");
  EXPECT_EQ(formatted("%S", u"\u03A3"), "?");
  // The runtime's converters again, for the tests that follow.
  kvformat::setTextConverters(&kvtext::NarrowForm::appendToWide, &kvtext::NarrowForm::appendToNarrow);
}

}  // namespace
