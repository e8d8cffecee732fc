// The standard-library side of the two string types: views, UTF-8, stream output and hashing.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>

#include "QxTestSupport.h"
#include "error/KvError.h"
#include "text/KvAnsiString.h"
#include "text/KvString.h"

namespace {

using namespace std::string_view_literals;
using qxtest::codeOf;

// Nothrow moves matter to standard containers: std::vector, for one, moves its elements on
// reallocation only when the move cannot throw, and otherwise copies them.
static_assert(std::is_nothrow_move_assignable_v<KvString> && std::is_nothrow_move_constructible_v<KvString>);
static_assert(std::is_nothrow_move_assignable_v<KvAnsiString> && std::is_nothrow_move_constructible_v<KvAnsiString>);
// Explicit from views, so that comparing with one is not ambiguous.
static_assert(!std::is_convertible_v<std::u16string_view, KvString>);
static_assert(!std::is_convertible_v<std::string_view, KvAnsiString>);

TEST(KvStringUtf8, WellFormedTextConvertsExactlyBothWays)
{
  // The sv literals carry their length, so the "embedded zero" row really holds three characters.
  // From a plain pointer it would end after the a.
  const struct {
    const char* name;
    std::string_view utf8;
    std::u16string_view utf16;
  } cases[] = {
      {"empty", ""sv, u""sv},
      {"ASCII", "plain"sv, u"plain"sv},
      {"two-byte", "\xC3\xA9t\xC3\xA9"sv, u"\u00E9t\u00E9"sv},
      {"three-byte", "\xE2\x82\xAC"sv, u"\u20AC"sv},
      {"four-byte is a surrogate pair", "\xF0\x9F\x98\x80"sv, u"\U0001F600"sv},
      {"U+FFFD itself", "\xEF\xBF\xBD"sv, u"\uFFFD"sv},
      {"embedded zero", "a\0b"sv, u"a\0b"sv},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KvString text = KvString::fromUtf8(c.utf8);
    // Comparing as views covers the whole length. The == of two KvStrings stops at the first zero
    // and would miss a lost b in the "embedded zero" row.
    EXPECT_EQ(std::u16string_view(text), c.utf16);
    EXPECT_EQ(text.toUtf8(), c.utf8);
  }
}

TEST(KvStringUtf8, IllFormedInputIsRefused)
{
  // Worked values: C0 AF would decode to 0x2F, a slash that fits in one byte; ED A0 80 gives the
  // surrogate U+D800; F4 90 80 80 gives 0x100000 + 0x10000 = U+110000, one past the last code
  // point.
  const struct {
    const char* name;
    std::string_view bytes;
  } cases[] = {
      {"stray continuation", "a\x80"sv},
      {"overlong slash", "\xC0\xAF"sv},
      {"overlong three-byte", "\xE0\x80\xAF"sv},
      {"encoded surrogate", "\xED\xA0\x80"sv},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80"sv},
      {"cut sequence at the end", "ok\xE2\x82"sv},
      {"cut sequence before ASCII", "\xE2\x82x"sv},
      {"invalid lead byte", "\xFF"sv},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(codeOf([&] { (void)KvString::fromUtf8(c.bytes); }), eInvalidInput);
  }
}

TEST(KvStringUtf8, LoneSurrogatesAreRefusedByToUtf8AndReplacedInStreamOutput)
{
  // The first literal is split because a hex escape takes every hex digit that follows, so a b
  // written directly after D83D would become part of the number. In "two highs" the first unit has
  // no low partner and becomes EF BF BD, while the second pairs with DE00 to form U+1F600.
  const struct {
    const char* name;
    std::u16string_view text;
    const char* streamed;
  } cases[] = {
      {"high alone",
       u"a\xD83D"
       u"b"sv,
       "a\xEF\xBF\xBD"
       "b"},
      {"low alone", u"\xDE00"sv, "\xEF\xBF\xBD"},
      {"high at the end", u"x\xD83D"sv, "x\xEF\xBF\xBD"},
      {"two highs", u"\xD83D\xD83D\xDE00"sv, "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KvString text(c.text);
    EXPECT_EQ(codeOf([&] { (void)text.toUtf8(); }), eInvalidInput);
    std::ostringstream out;
    out << text;
    EXPECT_EQ(out.str(), c.streamed);
  }
}

TEST(KvStringViews, ViewsCarryTheWholeTextZerosIncluded)
{
  const KvString text(u"a\0b"sv);
  EXPECT_EQ(text.getLength(), 3);
  EXPECT_EQ(std::u16string_view(text), u"a\0b"sv);
  // Comparisons with views go through the view conversion, unambiguously.
  EXPECT_TRUE(text == u"a\0b"sv);
  // The texts differ only after the zero, so a comparison that stopped there would call them
  // equal.
  EXPECT_TRUE(u"a\0c"sv != text);

  // A string that holds only narrow text gets its wide form for the view.
  const KvString narrow("caf\xE9", CP_ANSI_1252);
  EXPECT_EQ(std::u16string_view(narrow), u"caf\u00E9"sv);

  const KvAnsiString bytes("x\0y"sv, CP_ANSI_1252);
  EXPECT_EQ(bytes.getLength(), 3);
  EXPECT_EQ(bytes.codepage(), CP_ANSI_1252);
  EXPECT_EQ(std::string_view(bytes), "x\0y"sv);
  // Without a code page argument the string is marked CP_UNDEFINED.
  EXPECT_EQ(KvAnsiString("z"sv).codepage(), CP_UNDEFINED);
  std::ostringstream out;
  out << bytes;
  EXPECT_EQ(out.str(), "x\0y"sv) << "bytes as they are, zeros included";
}

// The hashes agree with ==, which compares up to the first zero.
TEST(KvStringHash, EqualStringsHashEqualAndWorkAsKeys)
{
  const KvString a(u"key"), b = KvString::fromUtf8("key");
  EXPECT_EQ(std::hash<KvString>()(a), std::hash<KvString>()(b));
  const KvString zeroB(u"k\0b"sv), zeroC(u"k\0c"sv);
  // An assertion, because the hash check below says something only if the two strings are equal.
  ASSERT_TRUE(zeroB == zeroC);
  EXPECT_EQ(std::hash<KvString>()(zeroB), std::hash<KvString>()(zeroC));

  std::unordered_set<KvString> wide{KvString(u"one"), KvString(u"two")};
  EXPECT_EQ(wide.count(KvString::fromUtf8("two")), 1u);
  EXPECT_EQ(wide.count(KvString(u"three")), 0u);

  // The second key holds m, zero, x. Looking up m, zero, y finds it, since both hash and equality
  // end at the zero.
  std::unordered_set<KvAnsiString> narrow{KvAnsiString("one"), KvAnsiString("m\0x"sv)};
  EXPECT_EQ(narrow.count(KvAnsiString("one", CP_ANSI_1252)), 1u) << "the code page is not part of equality";
  EXPECT_EQ(narrow.count(KvAnsiString("m\0y"sv)), 1u);
}

}  // namespace
