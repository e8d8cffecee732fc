// Code page descriptors, big fonts, single characters, whole texts with escapes, and UTF-8.
#include "text/KvCharMapper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CodePageConvert.h"
#include "CodePageOracle.h"
#include "QxTestSupport.h"

using qxtest::toNarrow;
using qxtest::toWide;
using qxtest::utf8ToWide;
using qxtest::wideToUtf8;

namespace {

// One expected row per descriptor id. The name is in the exact lower-case spelling that
// codepageIdToDesc must return; the lookup by name is fed an upper-case copy of it.
struct DescriptorCase {
  int id;
  const char16_t* name;
  std::uint32_t platformCodePage;  // as dwgCpToAnsiCp gives it
};

const DescriptorCase kDescriptors[] = {
    {0, u"undefined", 3},     {1, u"ascii", 3},         {2, u"iso8859_1", 28591},  {3, u"iso8859_2", 28592},
    {4, u"iso8859_3", 28593}, {5, u"iso8859_4", 28594}, {6, u"iso8859_5", 28595},  {7, u"iso8859_6", 28596},
    {8, u"iso8859_7", 28597}, {9, u"iso8859_8", 28598}, {10, u"iso8859_9", 28599}, {11, u"dos437", 437},
    {12, u"dos850", 850},     {13, u"dos852", 852},     {14, u"dos855", 855},      {15, u"dos857", 857},
    {16, u"dos860", 860},     {17, u"dos861", 861},     {18, u"dos863", 863},      {19, u"dos864", 864},
    {20, u"dos865", 865},     {21, u"dos869", 869},     {22, u"dos932", 932},      {23, u"mac_roman", 10000},
    {24, u"big5", 950},       {25, u"ksc5601", 949},    {26, u"johab", 1361},      {27, u"dos866", 866},
    {28, u"ansi_1250", 1250}, {29, u"ansi_1251", 1251}, {30, u"ansi_1252", 1252},  {31, u"gb2312", 936},
    {32, u"ansi_1253", 1253}, {33, u"ansi_1254", 1254}, {34, u"ansi_1255", 1255},  {35, u"ansi_1256", 1256},
    {36, u"ansi_1257", 1257}, {37, u"ansi_874", 874},   {38, u"ansi_932", 932},    {39, u"ansi_936", 936},
    {40, u"ansi_949", 949},   {41, u"ansi_950", 950},   {42, u"ansi_1361", 1361},  {43, u"undefined", 3},
    {44, u"ansi_1258", 1258},
};

// Raises ASCII letters only, by subtracting 32 ('a' is 0x61, 'A' is 0x41), so "ansi_1252" becomes
// "ANSI_1252" with its digits and underscore unchanged. Passing the result to codepageDescToId
// shows that names match regardless of case.
KvString upper(const char16_t* text)
{
  std::u16string s(text);
  for (char16_t& c : s)
    if (c >= u'a' && c <= u'z')
      c = static_cast<char16_t>(c - 32);
  return KvString(s.c_str());
}

TEST(KvCharMapperDescriptors, EveryDescriptorByIdAndName)
{
  // The table has 45 rows, ids 0 to 44. A new descriptor changes this count and needs a row of its
  // own, otherwise the loop below would pass without having looked at it.
  ASSERT_EQ(KvCharMapper::numValidCodepages(), 45);
  for (const DescriptorCase& c : kDescriptors) {
    SCOPED_TRACE(c.id);
    const KvCodePageId id = static_cast<KvCodePageId>(c.id);
    // Both undefined ids report an error and still fill in their outputs: the name reads
    // "undefined" and the platform number is 3.
    const bool undefined = c.id == 0 || c.id == 43;
    KvString name;
    EXPECT_EQ(KvCharMapper::codepageIdToDesc(id, name), undefined ? eUndefinedCodePage : eOk);
    EXPECT_EQ(name, KvString(c.name));
    EXPECT_EQ(KvCharMapper::dwgCpToAnsiCp(id), c.platformCodePage);
    // Starts from a value that no row expects, so a lookup that left its output untouched would
    // fail the comparison.
    KvCodePageId found = CP_CNT;
    EXPECT_EQ(KvCharMapper::codepageDescToId(upper(c.name), found), undefined ? eUndefinedCodePage : eOk);
    // Id 43 does not come back as itself: its name is shared with id 0, and the failed lookup
    // stores CP_UNDEFINED.
    EXPECT_EQ(found, undefined ? CP_UNDEFINED : id);
    // True for the undefined ids as well, because their text is converted in the current ANSI code
    // page.
    EXPECT_TRUE(KvCharMapper::isConversionSupported(id));
  }
  KvString name(u"x");
  // Ids just past the end, far past it and below zero must act like id 0: an error, the name
  // "undefined" and platform number 3. The name starts as "x", so an output that was not written
  // would show in the first round.
  for (int id : {45, 46, 1000, -1}) {
    EXPECT_EQ(KvCharMapper::codepageIdToDesc(static_cast<KvCodePageId>(id), name), eUndefinedCodePage);
    EXPECT_EQ(name, KvString(u"undefined"));
    EXPECT_EQ(KvCharMapper::dwgCpToAnsiCp(static_cast<KvCodePageId>(id)), 3u);
  }
  // Starts from a valid id to prove that a failed lookup overwrites the old value with
  // CP_UNDEFINED and does not merely return an error.
  KvCodePageId found = CP_ANSI_1252;
  EXPECT_EQ(KvCharMapper::codepageDescToId(KvString(u"ansi_9999"), found), eUndefinedCodePage);
  EXPECT_EQ(found, CP_UNDEFINED);
  EXPECT_EQ(KvCharMapper::codepageDescToId(KvString(), found), eUndefinedCodePage);
}

TEST(KvCharMapperDescriptors, PlatformCodePagesAndCharsets)
{
  const struct {
    std::uint32_t platform;
    KvCodePageId id;
  } toId[] = {{932, CP_ANSI_932}, {949, CP_ANSI_949},    {1252, CP_ANSI_1252}, {10002, CP_BIG5},
              {20936, CP_GB2312}, {28591, CP_ISO8859_1}, {1361, CP_ANSI_1361}, {20127, CP_ASCII},
              {0, CP_UNDEFINED},  {3, CP_UNDEFINED},     {65001, CP_UNDEFINED}};
  for (const auto& c : toId)
    EXPECT_EQ(KvCharMapper::ansiCpToDwgCp(c.platform), c.id) << c.platform;

  const struct {
    int charset;
    KvCodePageId id;
  } charsets[] = {{0, CP_ANSI_1252},   {128, CP_ANSI_932},  {129, CP_ANSI_949},  {134, CP_ANSI_936},
                  {136, CP_ANSI_950},  {161, CP_ANSI_1253}, {162, CP_ANSI_1254}, {177, CP_ANSI_1255},
                  {178, CP_ANSI_1256}, {186, CP_ANSI_1257}, {204, CP_ANSI_1251}, {222, CP_ANSI_874},
                  {238, CP_ANSI_1250}, {1, CP_UNDEFINED},   {130, CP_UNDEFINED}, {255, CP_UNDEFINED},
                  {-1, CP_UNDEFINED}};
  for (const auto& c : charsets)
    EXPECT_EQ(KvCharMapper::getCodepageByCharset(c.charset), c.id) << c.charset;
}

TEST(KvCharMapperBigFonts, BuiltInAndAddedFonts)
{
  const struct {
    const char16_t* file;
    int digit;
    KvCodePageId id;
  } cases[] = {
      {u"C:\\fonts\\WHGTXT", 3, CP_ANSI_949},
      {u"bigfont.shx", 1, CP_ANSI_932},
      {u"/usr/share/fonts/GBCBIG.SHX", 5, CP_ANSI_936},
      {u"chineset", 2, CP_ANSI_950},
      {u"@extfont2.shx", 1, CP_ANSI_932},
      {u"whtmtxt.shx", 3, CP_ANSI_949},
      {u"bigfont.shp", -1, CP_UNDEFINED},
      {u"txt.shx", -1, CP_UNDEFINED},
      {u"", -1, CP_UNDEFINED},
      {u"fonts\\", -1, CP_UNDEFINED},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(qxtest::utf8(KvString(c.file)));
    EXPECT_EQ(KvCharMapper::getCpIndexByBigFont(KvString(c.file)), c.digit);
    EXPECT_EQ(KvCharMapper::getCpByBigFont(KvString(c.file)), c.id);
  }

  KvCharMapper::addBigFontWithIndex(KvString(u"d:\\my\\Johab1"), 4);
  KvCharMapper::addBigFontWithCodepage(KvString(u"hanzi.shx"), CP_GB2312);
  KvCharMapper::addBigFontWithCodepage(KvString(u"latin.shx"), CP_ANSI_1252);  // no mark digit: not added
  KvCharMapper::addBigFontWithIndex(KvString(u"JOHAB1.SHX"), 1);               // shadowed by the first
  KvCharMapper::addBigFontWithIndex(KvString(u"bigfont.shx"), 2);              // the built-in list comes first
  EXPECT_EQ(KvCharMapper::getCpByBigFont(KvString(u"johab1.shx")), CP_ANSI_1361);
  EXPECT_EQ(KvCharMapper::getCpByBigFont(KvString(u"c:\\HANZI")), CP_ANSI_936);
  EXPECT_EQ(KvCharMapper::getCpIndexByBigFont(KvString(u"latin.shx")), -1);
  EXPECT_EQ(KvCharMapper::getCpIndexByBigFont(KvString(u"bigfont")), 1);

  // After cleanup the added fonts are gone.
  kvCleanupCodepageMapper();
  EXPECT_EQ(KvCharMapper::getCpIndexByBigFont(KvString(u"johab1.shx")), -1);
}

TEST(KvCharMapperCharacters, UnicodeToCodepageAndBack)
{
  const struct {
    KvCodePageId id;
    KvChar ch;
    KvChar code;
  } cases[] = {
      {CP_ANSI_1252, u'\u00E9', 0xE9},
      {CP_ANSI_1252, u'\u20AC', 0x80},
      {CP_ANSI_1252, u'A', 0x41},
      {CP_ANSI_932, u'\u3042', 0x82A0},
      {CP_DOS932, u'\u3042', 0x82A0},
      {CP_ANSI_932, u'\uFF71', 0xB1},
      {CP_ANSI_949, u'\uAC00', 0xB0A1},
      {CP_KSC5601, u'\uAC00', 0xB0A1},
      {CP_ANSI_950, u'\u4E2D', 0xA4A4},
      {CP_BIG5, u'\u4E2D', 0xA4A4},
      {CP_ANSI_936, u'\u4E2D', 0xD6D0},
      {CP_GB2312, u'\u4E2D', 0xD6D0},
      {CP_ANSI_1361, u'\uAC00', 0x8861},
      {CP_JOHAB, u'\uAC00', 0x8861},
      {CP_ANSI_1251, u'\u0416', 0xC6},
      {CP_DOS866, u'\u0416', 0x86},
      {CP_ISO8859_7, u'\u03A3', 0xD3},
      {CP_ANSI_1258, u'\u0111', 0xF0},
      // The undefined descriptors and ids past the end convert in the ANSI code page.
      {CP_UNDEFINED, u'\u00E9', 0xE9},
      {CP_UNDEFINED_2, u'\u00E9', 0xE9},
      {CP_CNT, u'\u00E9', 0xE9},
      {CP_ASCII, u'\u00E9', 0xE9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "id " << c.id << " U+" << std::hex << unsigned(c.ch));
    KvChar code = 0;
    EXPECT_EQ(KvCharMapper::unicodeToCodepage(c.ch, c.id, code), eOk);
    EXPECT_EQ(code, c.code);
    KvChar ch = 0;
    EXPECT_EQ(KvCharMapper::codepageToUnicode(c.code, c.id, ch), eOk);
    EXPECT_EQ(ch, c.ch);
  }

  // Mac Roman: the built-in table (the edition before the euro) has the currency sign at 0xDB,
  // where the platform reads the euro sign. Writing 0xDB would turn the text into another one, so
  // the currency sign has no code and travels as an escape that reads back as itself.
  {
    KvChar macCode = 0;
    EXPECT_EQ(KvCharMapper::unicodeToCodepage(u'\u00A4', CP_MAC_ROMAN, macCode), eUndefinedCodePage);
    EXPECT_EQ(qxtest::toNarrow(CP_MAC_ROMAN, u"\u00A4"), "\\U+00A4");
    EXPECT_EQ(qxtest::toWide(CP_MAC_ROMAN, qxtest::toNarrow(CP_MAC_ROMAN, u"\u00A4")), u"\u00A4");
  }

  KvChar code = 7;
  EXPECT_EQ(KvCharMapper::unicodeToCodepage(u'\u4E2D', CP_ANSI_1252, code), eUndefinedCodePage);
  // A character below 128 that the code page places elsewhere: itself, but not converted.
  EXPECT_EQ(KvCharMapper::unicodeToCodepage(u'%', CP_DOS864, code), eUndefinedCodePage);
  EXPECT_EQ(code, u'%');
  KvChar ch = 0;
  EXPECT_EQ(KvCharMapper::codepageToUnicode(0x81, CP_ANSI_1252, ch), eUndefinedCodePage);
  // 0x41 is not a lead byte of Shift-JIS: 0x4142 is no code.
  EXPECT_EQ(KvCharMapper::codepageToUnicode(0x4142, CP_ANSI_932, ch), eUndefinedCodePage);
  EXPECT_EQ(KvCharMapper::codepageToUnicode(0x82, CP_ANSI_932, ch), eUndefinedCodePage);  // a lone lead byte
  EXPECT_EQ(KvCharMapper::codepageToUnicode(0x3042, CP_ANSI_1252, ch), eUndefinedCodePage);
}

TEST(KvCharMapperCharacters, UndefinedDescriptorsFollowTheAnsiCodePage)
{
  // The ANSI code page is shared by the whole process, and other tests expect 1252. This test
  // depends on that starting value and puts it back at the end; the checks in between are EXPECTs,
  // which do not return early, so the restoring call is reached.
  ASSERT_EQ(kvAnsiCodePage(), 1252u);
  // A refused number must leave the current setting alone. The conversion that follows still gives
  // the 1252 answer: an escape for U+0416 and the byte E9 for U+00E9.
  EXPECT_FALSE(kvSetAnsiCodePage(12345));
  EXPECT_FALSE(kvSetAnsiCodePage(3));
  EXPECT_EQ(toNarrow(CP_UNDEFINED, u"\u0416\u00E9"), "\\U+0416\xE9");
  ASSERT_TRUE(kvSetAnsiCodePage(1251));
  // With 1251 in force the two characters swap roles: U+0416 is now the byte C6, and U+00E9 has to
  // be escaped.
  for (KvCodePageId id : {CP_UNDEFINED, CP_ASCII, CP_UNDEFINED_2, CP_CNT})
    EXPECT_EQ(toNarrow(id, u"\u0416\u00E9"), "\xC6\\U+00E9") << id;
  EXPECT_EQ(toWide(CP_UNDEFINED, "\xC6"), u"\u0416");
  // Ids with a code page of their own do not change.
  EXPECT_EQ(toNarrow(CP_ANSI_1252, u"\u0416\u00E9"), "\\U+0416\xE9");
  ASSERT_TRUE(kvSetAnsiCodePage(1252));
  EXPECT_EQ(toWide(CP_UNDEFINED, "\xC6"), u"\u00C6");
}

TEST(KvCharMapperCharacters, LeadBytesOfTheDoubleByteCodePages)
{
  // The published lead byte ranges, with the rows of user-defined characters (949: C9 and FE;
  // 950: 81-A0 and FA-FE; 1361: D8) that stored drawings use.
  const struct {
    KvCodePageId id;
    std::vector<std::pair<int, int>> ranges;
  } pages[] = {
      {CP_ANSI_932, {{0x81, 0x9F}, {0xE0, 0xFC}}},
      {CP_DOS932, {{0x81, 0x9F}, {0xE0, 0xFC}}},
      {CP_ANSI_936, {{0x81, 0xFE}}},
      {CP_GB2312, {{0x81, 0xFE}}},
      {CP_ANSI_949, {{0x81, 0xFE}}},
      {CP_ANSI_950, {{0x81, 0xFE}}},
      {CP_BIG5, {{0x81, 0xFE}}},
      {CP_ANSI_1361, {{0x84, 0xD3}, {0xD8, 0xDE}, {0xE0, 0xF9}}},
      {CP_ANSI_1252, {}},
      {CP_DOS437, {}},
  };
  for (const auto& page : pages) {
    SCOPED_TRACE(page.id);
    for (int b = 0; b < 256; ++b) {
      bool lead = false;
      for (const auto& range : page.ranges)
        lead = lead || (b >= range.first && b <= range.second);
      EXPECT_EQ(KvCharMapper::isLeadByte(static_cast<unsigned char>(b), page.id), lead) << b;
    }
  }
  // A user-defined character that the platform cannot convert stays one code: its multibyte
  // escape, which keeps its value through any number of round trips.
  const struct {
    KvCodePageId id;
    const char* bytes;
    const char16_t* wide;
  } userDefined[] = {
      {CP_ANSI_949, "\xC9\xA1x", u"\\M+3C9A1x"},
      {CP_ANSI_949, "\xFE\xFE", u"\\M+3FEFE"},
      {CP_ANSI_950, "\x81\x40", u"\\M+28140"},
      {CP_ANSI_1361, "\xD8\x31", u"\\M+4D831"},
  };
  for (const auto& c : userDefined) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(toWide(c.id, c.bytes), c.wide);
    EXPECT_EQ(toWide(c.id, toNarrow(c.id, c.wide)), c.wide);
  }
}

TEST(KvCharMapperText, SingleByteRoundTripWithEscapes)
{
  const std::u16string text = u"Gr\u00F6\u00DFe 3\u00B0 \u4E2D\u00E9 \U0001F600!";
  const std::string narrow = toNarrow(CP_ANSI_1252, text);
  EXPECT_EQ(narrow,
            "Gr\xF6\xDF"
            "e 3\xB0 \\U+4E2D\xE9 \\U+D83D\\U+DE00!");
  EXPECT_EQ(toWide(CP_ANSI_1252, narrow), text);

  // The bytes agree with iconv wherever iconv converts.
  std::string oracle;
  ASSERT_TRUE(qxtest::oracleEncode("CP1252", u"Gr\u00F6\u00DFe \u20AC\u2122\u0152", oracle));
  EXPECT_EQ(toNarrow(CP_ANSI_1252, u"Gr\u00F6\u00DFe \u20AC\u2122\u0152"), oracle);
  std::u16string wide;
  std::string allBytes;
  for (int b = 1; b < 256; ++b)
    if (b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D && b != '\\')
      allBytes += static_cast<char>(b);
  ASSERT_TRUE(qxtest::oracleDecode("CP1252", allBytes, wide));
  EXPECT_EQ(toWide(CP_ANSI_1252, allBytes), wide);
  // Bytes without a character stand for themselves.
  EXPECT_EQ(toWide(CP_ANSI_1252, "\x81\x9D"), u"\u0081\u009D");
}

TEST(KvCharMapperText, EscapesTravelUnchanged)
{
  const struct {
    const char16_t* wide;
    const char* narrow;
  } toNarrowCases[] = {
      {u"\\U+0041", "\\U+0041"},  // an escape in the text is copied as it is
      {u"\\u+00e9", "\\u+00e9"},   {u"\\M+182A0x", "\\M+182A0x"},
      {u"\\M+682A0", "\\M+682A0"},  // no such digit: plain text
      {u"\\U+12", "\\U+12"},        // too short for an escape
      {u"a\\b", "a\\b"},           {u"\\", "\\"},
  };
  for (const auto& c : toNarrowCases)
    EXPECT_EQ(toNarrow(CP_ANSI_1252, c.wide), c.narrow) << c.narrow;

  const struct {
    const char* narrow;
    const char16_t* wide;
  } toWideCases[] = {
      {"\\U+4E2D", u"\u4E2D"},
      {"\\u+4e2d", u"\u4E2D"},
      {"\\M+182A0", u"\u3042"},     // a Shift-JIS code in any
                                    // code page's text
      {"\\m+5D6D0", u"\u4E2D"},     // GBK
      {"\\M+3B0A1", u"\uAC00"},     // Unified Hangul
      {"\\M+2A4A4", u"\u4E2D"},     // Big5
      {"\\M+48861", u"\uAC00"},     // Johab
      {"\\M+1FFFF", u"\\M+1FFFF"},  // no character: the escape stays
      {"\\M+1817F", u"\\M+1817F"},
      {"\\M+082A0", u"\\M+082A0"},  // digit 0 is no mark digit
      {"\\U+4E2", u"\\U+4E2"},      // truncated escapes are text
      {"\\U+4E2G", u"\\U+4E2G"},
      {"\\M+182A", u"\\M+182A"},
      {"\\U-4E2D", u"\\U-4E2D"},
      {"x\\", u"x\\"},
  };
  for (const auto& c : toWideCases)
    EXPECT_EQ(toWide(CP_ANSI_1252, c.narrow), c.wide) << c.narrow;

  // An escape cut by the length is text; nothing past the length is read.
  const std::vector<char> exact = {'\\', 'U', '+', '4', 'E'};
  std::vector<KvChar> out(KvCharMapper::multiByteToWideCharBound(5));
  ASSERT_EQ(KvCharMapper::multiByteToWideChar(CP_ANSI_1252, exact.data(), 5, out.data(), static_cast<int>(out.size())),
            5);
  EXPECT_EQ(std::u16string(out.data()), u"\\U+4E");
  const std::u16string wideExact = u"\\M+182A";
  std::vector<char> narrowOut(KvCharMapper::wideCharToMultiByteBound(7));
  EXPECT_EQ(KvCharMapper::wideCharToMultiByte(CP_ANSI_1252, wideExact.data(), 7, narrowOut.data(), 64), 7);
}

// One code page with the iconv name used as the reference, the digit its \M+ escapes must carry,
// and a sample text that the page can encode completely, since iconv has to accept it.
struct DoubleByteCase {
  KvCodePageId id;
  const char* oracle;
  int digit;
  std::u16string text;
};

class KvCharMapperDoubleByte : public testing::TestWithParam<DoubleByteCase> {};

TEST_P(KvCharMapperDoubleByte, TextsAgreeWithIconvAndRoundTrip)
{
  const DoubleByteCase& c = GetParam();
  std::string oracle;
  ASSERT_TRUE(qxtest::oracleEncode(c.oracle, c.text, oracle));
  const std::string narrow = toNarrow(c.id, c.text);
  EXPECT_EQ(narrow, oracle);
  EXPECT_EQ(toWide(c.id, narrow), c.text);

  // A character the code page lacks travels as a Unicode escape and comes back.
  const std::u16string withForeign = c.text + u"\u0416\u00E6";
  // This checks the round trip and not the bytes, so it holds whether a given page encodes the
  // added characters or escapes them, and one suffix serves the whole set of pages.
  EXPECT_EQ(toWide(c.id, toNarrow(c.id, withForeign)), withForeign);

  // An undefined double-byte code becomes the multibyte escape of the code page's digit, which
  // converts back to the same bytes' escape; a lead byte at the end converts on its own.
  unsigned char lead = 0;
  // Takes the lowest lead byte of the page, for example 0x81 for 932 and 0xA1 for 950. The loop
  // stops once lead is no longer zero.
  for (int b = 0x81; b < 0x100 && lead == 0; ++b)
    if (KvCharMapper::isLeadByte(static_cast<unsigned char>(b), c.id))
      lead = static_cast<unsigned char>(b);
  ASSERT_NE(lead, 0);
  char escape[16];
  // For code page 932 this gives \M+1817F: digit 1, lead byte 81, trail byte 7F. The result is
  // eight ASCII characters, which is why the next line copies exactly eight into the wide string.
  std::snprintf(escape, sizeof escape, "\\M+%d%02X7F", c.digit, lead);
  std::u16string expected(escape, escape + 8);
  std::string undefined{static_cast<char>(lead), '\x7F'};
  // Whether lead byte and 7F form a defined code depends on the page, so iconv decides. The checks
  // run when iconv rejects the pair and are skipped when it converts it.
  if (!qxtest::iconvConvert("UTF-16LE", c.oracle, undefined, oracle)) {
    EXPECT_EQ(toWide(c.id, undefined), expected);
    // The escape is not turned back into the two raw bytes: like other escapes in a wide text it
    // is copied as it stands.
    EXPECT_EQ(toNarrow(c.id, expected), escape);
  }
  // Again without a terminator: the conversion must notice that no trail byte is left within the
  // length. The lead byte then becomes the character of the same value, such as U+0081.
  const std::vector<char> endsInLead = {'a', static_cast<char>(lead)};
  std::vector<KvChar> out(8);
  ASSERT_EQ(KvCharMapper::multiByteToWideChar(c.id, endsInLead.data(), 2, out.data(), 8), 2);
  EXPECT_EQ(out[1], static_cast<KvChar>(lead));
  // The zero must not be taken as a trail byte. It ends the text, so the result is the lone lead
  // byte and the b behind it is not reached.
  const char leadThenZero[] = {static_cast<char>(lead), '\0', 'b'};
  ASSERT_EQ(KvCharMapper::multiByteToWideChar(c.id, leadThenZero, 3, out.data(), 8), 1);
  EXPECT_EQ(out[0], static_cast<KvChar>(lead));
}

INSTANTIATE_TEST_SUITE_P(
    EastAsian, KvCharMapperDoubleByte,
    testing::Values(DoubleByteCase{CP_ANSI_932, "CP932", 1,
                                   u"\u65E5\u672C\u8A9E\u306E\u30C6\u30AD\u30B9\u30C8 abc \uFF71\uFF72"},
                    DoubleByteCase{CP_DOS932, "CP932", 1, u"\u3042\u3044\u3046 \u6F22\u5B57"},
                    DoubleByteCase{CP_ANSI_936, "CP936", 5, u"\u4E2D\u6587\u6587\u672C x \u7B80\u4F53"},
                    DoubleByteCase{CP_GB2312, "CP936", 5, u"\u4E2D\u6587"},
                    DoubleByteCase{CP_ANSI_949, "CP949", 3, u"\uD55C\uAD6D\uC5B4 \uD14D\uC2A4\uD2B8 1"},
                    DoubleByteCase{CP_KSC5601, "CP949", 3, u"\uAC00\uB098\uB2E4"},
                    DoubleByteCase{CP_ANSI_950, "CP950", 2, u"\u4E2D\u6587\u7E41\u9AD4 y"},
                    DoubleByteCase{CP_BIG5, "CP950", 2, u"\u81FA\u7063"},
                    DoubleByteCase{CP_ANSI_1361, "JOHAB", 4, u"\uD55C\uAE00 \uAC00\uB098"},
                    DoubleByteCase{CP_JOHAB, "JOHAB", 4, u"\uC870\uD569"}));

TEST(KvCharMapperText, OutputStopsAtTheBufferWithItsTerminator)
{
  const std::u16string text = u"ab\u4E2Dc";  // a, b, an escape of 7, c
  for (int size = 0; size <= 12; ++size) {
    SCOPED_TRACE(size);
    std::vector<char> out(16, '#');
    const int n = KvCharMapper::wideCharToMultiByte(CP_ANSI_1252, text.data(), 4, out.data(), size);
    // The whole text needs 1 + 1 + 7 + 1 = 10 bytes plus the terminator. An escape is written
    // whole or not at all, so sizes 3 to 9 stop after "ab" and return 2. Size 10 has room for the
    // escape but not for c and returns 9; from 11 on the result is 10. Size 0 leaves no room even
    // for the terminator.
    const int expected = size == 0 ? 0 : (size <= 2 ? size - 1 : (size < 10 ? 2 : (size == 10 ? 9 : 10)));
    EXPECT_EQ(n, expected);
    if (size > 0) {
      EXPECT_EQ(out[n], '\0');
    }
    // Bytes from size on must keep their filler, which shows that the terminator is counted within
    // the size and not written behind it.
    for (int i = size; i < 16; ++i)
      EXPECT_EQ(out[i], '#');
  }
  std::vector<KvChar> wide(4, u'#');
  // Seven input bytes become one unit, so U+4E2D, x and the terminator fill the three places and
  // the rest of the input is dropped. The fourth element is a guard.
  EXPECT_EQ(KvCharMapper::multiByteToWideChar(CP_ANSI_1252, "\\U+4E2Dxyz", 10, wide.data(), 3), 2);
  EXPECT_EQ(std::u16string(wide.data()), u"\u4E2Dx");
  EXPECT_EQ(wide[3], u'#');
  EXPECT_EQ(KvCharMapper::multiByteToWideChar(CP_ANSI_1252, "abc", 3, nullptr, 10), 0);
  // Nothing to convert: an empty text.
  char narrow[4] = "xyz";
  EXPECT_EQ(KvCharMapper::wideCharToMultiByte(CP_ANSI_1252, nullptr, 3, narrow, 4), 0);
  EXPECT_EQ(narrow[0], '\0');
  // The call before has already stored a zero here, so the buffer is dirtied again to show that a
  // length of 0 writes the terminator itself.
  narrow[0] = 'x';
  EXPECT_EQ(KvCharMapper::wideCharToMultiByte(CP_ANSI_1252, u"abc", 0, narrow, 4), 0);
  EXPECT_EQ(narrow[0], '\0');
  EXPECT_EQ(KvCharMapper::wideCharToMultiByte(CP_ANSI_1252, u"abc", -5, narrow, 4), 0);
  // A zero inside the given length ends the source, so one of the four units is converted.
  EXPECT_EQ(KvCharMapper::wideCharToMultiByte(CP_ANSI_1252, u"a\0bc", 4, narrow, 4), 1);
}

TEST(KvCharMapperUtf8, EncodesEachCodeUnit)
{
  // U+07FF and U+0800 are the last two-byte and the first three-byte character, and U+FFFF is the
  // last unit. A surrogate is written in the three-byte form, so U+1F600 takes six bytes here
  // instead of the four of standard UTF-8; the decoder joins them to the same pair again.
  const struct {
    std::u16string wide;
    std::string utf8;
  } cases[] = {
      {u"\u20AC", "\xE2\x82\xAC"},
      {u"A\u00E9\u07FF\u0800\uFFFF", "A\xC3\xA9\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"},
      {u"\U0001F600", "\xED\xA0\xBD\xED\xB8\x80"},  // each surrogate on its own
      {u"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(wideToUtf8(c.wide), c.utf8);
    EXPECT_EQ(utf8ToWide(c.utf8), c.wide);
  }
  // Agreement with iconv over the first plane (surrogates aside).
  std::u16string plane;
  // The step of 7 samples the plane. The counter is wider than 16 bits so that it can reach the
  // limit, and it starts at 1 because a zero would end the text. Surrogates are skipped because
  // iconv does not encode them alone.
  for (unsigned u = 1; u < 0x10000; u += 7)
    if (u < 0xD800 || u > 0xDFFF)
      plane += static_cast<char16_t>(u);
  std::string oracle;
  ASSERT_TRUE(qxtest::oracleEncode("UTF-8", plane, oracle));
  EXPECT_EQ(wideToUtf8(plane), oracle);
  EXPECT_EQ(utf8ToWide(oracle), plane);
  EXPECT_EQ(wideToUtf8(std::u16string(u"ab\0cd", 5)), "ab");
}

TEST(KvCharMapperUtf8, DecodesInvalidAndTruncatedInputByteByByte)
{
  const struct {
    std::string utf8;
    std::u16string wide;
  } cases[] = {
      {"\xF0\x9F\x98\x80", u"\U0001F600"},  // four bytes: a surrogate pair
      {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
      {"\xE9t\xE9", u"\u00E9t\u00E9"},  // Latin-1 bytes stand for themselves
      {"\x80\xBF", u"\u0080\u00BF"},
      {"\xC3", u"\u00C3"},      // truncated at the end
      {"\xE2\x82", u"\u0082"},  // the two-byte rule takes any lead from 0xC0 on
      {"\xE2\x82x", u"\u0082x"},
      {"\xE2x\x82", u"\u00E2x\u0082"},
      {"\xC1\xBF", u"\u007F"},                // overlong forms decode as they stand
      {"\xF5\x80\x80\x80", u"\u5000\u0080"},  // beyond the code space: the three-byte rule
  };
  for (const auto& c : cases)
    EXPECT_EQ(utf8ToWide(c.utf8), c.wide) << qxtest::utf8(KvString(c.wide.c_str()));

  // length counts bytes and nothing past it is read; length 0 reads up to the zero byte.
  const std::vector<char> cut = {'a', '\xE2', '\x82', '\xAC'};
  std::vector<KvChar> out(8);
  EXPECT_EQ(KvCharMapper::utf8ToUnicode(cut.data(), 4, out.data(), 8), 2);
  EXPECT_EQ(KvCharMapper::utf8ToUnicode(cut.data(), 3, out.data(), 8), 2);
  EXPECT_EQ(out[1], u'\u0082');
  EXPECT_EQ(KvCharMapper::utf8ToUnicode("x\xE2\x82\xAC", 0, out.data(), 8), 2);
  EXPECT_EQ(out[1], u'\u20AC');
  EXPECT_EQ(KvCharMapper::utf8ToUnicode("x\xE2\x82\xAC", 2, out.data(), 8), 2);
  EXPECT_EQ(out[1], u'\u00E2');
  EXPECT_EQ(KvCharMapper::utf8ToUnicode("\xF0\x9F\x98\x80", 4, out.data(), 2), 0);  // the pair does not fit
}

}  // namespace

namespace {

TEST(KvCharMapperArrays, TheArrayFormsHoldTheUnitsAndAFinalZero)
{
  KvCharMapper::ByteArray bytes;
  const KvChar text[] = u"a\u20ACb\u65E5";
  EXPECT_EQ(KvCharMapper::wideCharToMultiByte(CP_ANSI_1252, text, 4, bytes), 10);
  ASSERT_EQ(bytes.length(), 11u);
  EXPECT_EQ(std::string(bytes.getPtr()),
            "a\x80"
            "b\\U+65E5");
  KvCharMapper::CharArray chars;
  EXPECT_EQ(KvCharMapper::multiByteToWideChar(CP_ANSI_1252, bytes.getPtr(), 10, chars), 4);
  EXPECT_EQ(std::u16string(chars.getPtr()), std::u16string(text));
  EXPECT_EQ(KvCharMapper::unicodeToUtf8(u"\u20AC", 1, bytes), 3);
  EXPECT_EQ(std::string(bytes.getPtr()), "\xE2\x82\xAC");
  EXPECT_EQ(KvCharMapper::utf8ToUnicode("x\xE2\x82\xAC", 0, chars), 2);  // 0: up to the zero byte
  EXPECT_EQ(chars.length(), 3u);
  EXPECT_EQ(KvCharMapper::utf8ToUnicode(nullptr, 0, chars), 0);
  EXPECT_EQ(chars.length(), 1u);
}

}  // namespace

class KvCharMapperLossless : public testing::TestWithParam<int> {};

// Every character of the Basic Multilingual Plane, written into each code page's narrow text and
// read back, is the original text: a character the code page holds comes back from its code, any
// other from its escape. The text holds no escape-shaped sequence (escapes already in a text read
// back as what they stand for, by design).
TEST_P(KvCharMapperLossless, EveryBmpCharacterSurvivesARoundTrip)
{
  const KvCodePageId id = static_cast<KvCodePageId>(GetParam());
  std::u16string every;
  for (unsigned u = 1; u < 0x10000; ++u)
    every += static_cast<char16_t>(u);
  const std::u16string back = toWide(id, toNarrow(id, every));
  if (back == every)
    return;
  // Name the first character that changed, with what it became.
  std::size_t i = 0;
  while (i < back.size() && i < every.size() && back[i] == every[i])
    ++i;
  ADD_FAILURE() << "first change at U+" << std::hex << static_cast<unsigned>(every[i]) << ", read back as U+"
                << (i < back.size() ? static_cast<unsigned>(back[i]) : 0u);
}

INSTANTIATE_TEST_SUITE_P(EveryCodePage, KvCharMapperLossless, testing::Range(0, 45));
