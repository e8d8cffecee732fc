// The examples of docs/text.md, which shows them verbatim (docs.GuideExamples checks that it does).
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "text/KvAnsiString.h"
#include "text/KvCharMapper.h"
#include "text/KvString.h"

namespace {

TEST(TextGuide, WideStringsShareUntilWritten)
{
  KvString greeting(u"Gr\u00fc\u00dfe");  // UTF-16 code units
  KvString copy = greeting;               // shares the characters
  copy += u'!';                           // the first write gives copy its own
  EXPECT_EQ(greeting, KvString(u"Gr\u00fc\u00dfe"));
  EXPECT_EQ(copy.getLength(), 6);
  EXPECT_EQ(greeting.toUtf8(),
            "Gr\xC3\xBC\xC3\x9F"
            "e");
  EXPECT_EQ(KvString::fromUtf8("Gr\xC3\xBC\xC3\x9F"
                               "e"),
            greeting);
}

TEST(TextGuide, NarrowStringsCarryTheirCodePage)
{
  const KvAnsiString cafe(KvString(u"caf\u00e9"), CP_ANSI_1252);
  EXPECT_EQ(cafe.codepage(), CP_ANSI_1252);
  EXPECT_EQ(std::string_view(cafe), "caf\xE9");       // one byte in code page 1252
  EXPECT_EQ(KvString(cafe), KvString(u"caf\u00e9"));  // back through the page it carries
}

TEST(TextGuide, UnconvertibleCharactersBecomeEscapes)
{
  const KvAnsiString area(KvString(u"\u03c0 r\u00b2"), CP_ANSI_1252);
  EXPECT_EQ(std::string_view(area), "\\U+03C0 r\xB2");     // no pi in 1252: an escape
  EXPECT_EQ(KvString(area), KvString(u"\u03c0 r\u00b2"));  // the escape reads back as pi
}

TEST(TextGuide, TheMapperConvertsRawBuffers)
{
  KvString name;
  EXPECT_EQ(KvCharMapper::codepageIdToDesc(CP_ANSI_1252, name), eOk);
  EXPECT_EQ(name, KvString(u"ansi_1252"));

  const KvChar text[] = u"\u00e9\u03c0";
  char out[32];
  const int written = KvCharMapper::wideCharToMultiByte(CP_ANSI_1252, text, 2, out, sizeof out);
  EXPECT_EQ(std::string(out, written), "\xE9\\U+03C0");
}

TEST(TextGuide, TheImplicitNarrowFormIsCachedUntilAChange)
{
  KvString label(u"r\u00b2");
  const char* narrow = label;                          // the ANSI code page's bytes, converted once, kept in label
  EXPECT_EQ(static_cast<const char*>(label), narrow);  // asked again: the same bytes
  const KvAnsiString bytes = narrow;                   // bare bytes: no code page travels with them
  EXPECT_EQ(bytes.codepage(), CP_UNDEFINED);
  const KvAnsiString latin(label, CP_ANSI_1252);  // name the code page to get a labelled string
  EXPECT_EQ(std::string_view(latin), "r\xB2");
  label += u'!';  // a change drops the cache: narrow must not be used any more
  EXPECT_EQ(label.getLength(), 3);
}

}  // namespace
