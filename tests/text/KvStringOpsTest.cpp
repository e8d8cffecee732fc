// Searching, extracting, case, trimming and editing of KvString.
#include <climits>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "QxTestSupport.h"
#include "text/KvString.h"

namespace {

using namespace std::string_literals;
using qxtest::countOf;
using qxtest::dataOf;
using qxtest::isSharedEmpty;
using qxtest::textOf;

// Passes the length along, so zeros inside the text survive; the pointer alone would end the text
// at the first one.
KvString make(const std::u16string& text) { return KvString(text.data(), static_cast<int>(text.size())); }

// Typed as KvChar so that calls pick the character overload. A literal 0 converts equally well to
// a null text pointer.
const KvChar kZero = 0;

// Forward searches run from the start index to the next zero, and the terminator itself can be
// found at the index equal to the length, except in an empty string. reverseFind covers the whole
// counted length instead: in "ab\0cb" find(u'c') gives -1, while reverseFind(u'c') gives 3.
TEST(KvStringSearch, ZeroTerminatedSemantics)
{
  struct Case {
    const char* name;
    std::u16string text;
    // Holds the call itself, so one table can cover the character, pointer and KvString overloads
    // with and without a start index.
    std::function<int(const KvString&)> search;
    int expected;
  };
  // Typed as a text pointer to select that overload. A null text counts as empty, which find
  // reports at 0, but as a set for findOneOf it matches nothing and gives -1.
  const KvChar* noText = nullptr;
  // Bounds of the start index, for "abc" with length 3: an empty text is found at 2 and at 3, but
  // a start of 4 gives -1. A start behind a zero searches the segment there, so "bc" in "a\0bc" is
  // found from 2 though not from 0. findOneOf returns the lowest position in the text, whatever
  // the order of the set: "dc" in "abcd" gives 2.
  const Case cases[] = {
      {"find char", u"abcb", [](const KvString& s) { return s.find(u'b'); }, 1},
      {"find zero finds the terminator", u"abc", [](const KvString& s) { return s.find(kZero); }, 3},
      {"find zero on empty", u"", [](const KvString& s) { return s.find(kZero); }, -1},
      {"find char on empty", u"", [](const KvString& s) { return s.find(u'a'); }, -1},
      {"find stops at embedded zero", u"ab\0cb"s, [](const KvString& s) { return s.find(u'c'); }, -1},
      {"find zero stops at embedded zero", u"ab\0cb"s, [](const KvString& s) { return s.find(kZero); }, 2},
      {"find char from start", u"abcb", [](const KvString& s) { return s.find(u'b', 2); }, 3},
      {"negative start counts as 0", u"abcb", [](const KvString& s) { return s.find(u'b', -4); }, 1},
      {"start at length", u"abc", [](const KvString& s) { return s.find(u'c', 3); }, -1},
      {"zero from start", u"abc", [](const KvString& s) { return s.find(kZero, 1); }, 3},
      {"find text", u"abcb", [](const KvString& s) { return s.find(u"cb"); }, 2},
      {"find text twin", u"abcb", [](const KvString& s) { return s.find(KvString(u"cb")); }, 2},
      {"text absent", u"abcb", [](const KvString& s) { return s.find(u"bd"); }, -1},
      {"needle longer than text", u"ab", [](const KvString& s) { return s.find(u"abc"); }, -1},
      {"empty text at 0", u"abc", [](const KvString& s) { return s.find(u""); }, 0},
      {"empty text in empty", u"", [](const KvString& s) { return s.find(u""); }, 0},
      {"null text counts as empty", u"abc", [noText](const KvString& s) { return s.find(noText); }, 0},
      {"text from start", u"abcb", [](const KvString& s) { return s.find(u"b", 2); }, 3},
      {"text twin from start", u"abcb", [](const KvString& s) { return s.find(KvString(u"b"), 2); }, 3},
      {"empty text at start", u"abc", [](const KvString& s) { return s.find(u"", 2); }, 2},
      {"empty text at length", u"abc", [](const KvString& s) { return s.find(u"", 3); }, 3},
      {"text past length", u"abc", [](const KvString& s) { return s.find(u"", 4); }, -1},
      {"text after embedded zero", u"a\0bc"s, [](const KvString& s) { return s.find(u"bc"); }, -1},
      {"text from inside the second segment", u"a\0bc"s, [](const KvString& s) { return s.find(u"bc", 2); }, 2},
      {"reverse find", u"abcb", [](const KvString& s) { return s.reverseFind(u'b'); }, 3},
      {"reverse find sees past zeros", u"ab\0cb"s, [](const KvString& s) { return s.reverseFind(u'c'); }, 3},
      {"reverse find absent", u"abc", [](const KvString& s) { return s.reverseFind(u'z'); }, -1},
      {"reverse find on empty", u"", [](const KvString& s) { return s.reverseFind(kZero); }, -1},
      {"one of", u"abcd", [](const KvString& s) { return s.findOneOf(u"dc"); }, 2},
      {"one of twin", u"abcd", [](const KvString& s) { return s.findOneOf(KvString(u"xd")); }, 3},
      {"one of empty set", u"abcd", [](const KvString& s) { return s.findOneOf(u""); }, -1},
      {"one of null set", u"abcd", [noText](const KvString& s) { return s.findOneOf(noText); }, -1},
      {"one of stops at zero", u"a\0b"s, [](const KvString& s) { return s.findOneOf(u"b"); }, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.search(make(c.text)), c.expected);
  }
}

// Three outcomes are told apart: a result covering the whole source shares its data, an empty
// result uses the static empty data, and anything else gets new data of exactly its length.
TEST(KvStringExtract, ClampingAndSharing)
{
  struct Case {
    const char* name;
    std::function<KvString(const KvString&)> extract;
    std::u16string expected;
    bool shares;  // the result is the source's own data
  };
  // Arguments are clamped to "hello", length 5: right(10) takes all 5 characters and so shares,
  // and mid(-2) starts at 0. For mid(3, INT_MAX) the sum of first and count does not fit an int,
  // yet the result must be the two characters left. The spans stop at the first character that
  // breaks the rule: spanIncluding(u"leh") takes h, e, l, l and ends at o.
  const Case cases[] = {
      {"mid at length", [](const KvString& s) { return s.mid(5); }, u"", false},
      {"mid past length", [](const KvString& s) { return s.mid(6); }, u"", false},
      {"mid whole", [](const KvString& s) { return s.mid(0, 99); }, u"hello", true},
      {"mid from 0", [](const KvString& s) { return s.mid(0); }, u"hello", true},
      {"mid negative first", [](const KvString& s) { return s.mid(-2); }, u"hello", true},
      {"mid inside", [](const KvString& s) { return s.mid(1, 3); }, u"ell", false},
      {"mid negative count", [](const KvString& s) { return s.mid(1, -1); }, u"", false},
      {"mid tail", [](const KvString& s) { return s.mid(2); }, u"llo", false},
      {"mid huge count", [](const KvString& s) { return s.mid(3, INT_MAX); }, u"lo", false},
      {"left negative", [](const KvString& s) { return s.left(-1); }, u"", false},
      {"left", [](const KvString& s) { return s.left(2); }, u"he", false},
      {"left whole", [](const KvString& s) { return s.left(5); }, u"hello", true},
      {"right", [](const KvString& s) { return s.right(2); }, u"lo", false},
      {"right whole", [](const KvString& s) { return s.right(10); }, u"hello", true},
      {"right negative", [](const KvString& s) { return s.right(-3); }, u"", false},
      {"span including", [](const KvString& s) { return s.spanIncluding(u"leh"); }, u"hell", false},
      {"span including twin", [](const KvString& s) { return s.spanIncluding(KvString(u"eh")); }, u"he", false},
      {"span including empty set", [](const KvString& s) { return s.spanIncluding(u""); }, u"", false},
      {"span including all", [](const KvString& s) { return s.spanIncluding(u"helo"); }, u"hello", true},
      {"span excluding", [](const KvString& s) { return s.spanExcluding(u"lo"); }, u"he", false},
      {"span excluding twin", [](const KvString& s) { return s.spanExcluding(KvString(u"o")); }, u"hell", false},
      {"span excluding empty set", [](const KvString& s) { return s.spanExcluding(u""); }, u"hello", true},
  };
  const KvString source(u"hello");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const KvString result = c.extract(source);
    EXPECT_EQ(textOf(result), c.expected);
    // Checks both directions, so sharing where a copy is expected fails just as a needless copy
    // does.
    EXPECT_EQ(dataOf(result) == dataOf(source), c.shares);
    if (c.expected.empty()) {
      // An empty result must not be an allocation of length zero.
      EXPECT_TRUE(isSharedEmpty(result));
    } else if (!c.shares) {
      EXPECT_EQ(result.getAllocLength(), result.getLength());  // exact capacity
    }
  }
  // The results that shared the data are gone by now, so each must have given its reference back.
  EXPECT_EQ(countOf(source), 1);
  // Extraction copies counted characters, zeros included.
  EXPECT_EQ(textOf(make(u"a\0bc"s).mid(1, 2)), u"\0b"s);
}

// Case mapping and reversal work in place, so they keep the length and must first detach from data
// that another string shares. They end at the first zero: here xyz stays in lower case.
TEST(KvStringCase, SimpleMappingInPlaceUpToTheFirstZero)
{
  KvString s = make(u"abc Stra\u00DFe \u00FF\u03C3\0xyz"s);
  // Second owner of the data; it must still show the old text after s is changed.
  const KvString shared(s);
  s.makeUpper();
  // Simple mappings: the sharp s has no single-unit capital; y with diaeresis maps outside Latin-1.
  EXPECT_EQ(textOf(s), u"ABC STRA\u00DFE \u0178\u03A3\0xyz"s);
  EXPECT_EQ(textOf(shared), u"abc Stra\u00DFe \u00FF\u03C3\0xyz"s);
  // Lowering does not undo the earlier call: the capital S of the source has become a lower-case
  // s, while the y with diaeresis and the sigma return to their old code units.
  s.makeLower();
  EXPECT_EQ(textOf(s), u"abc stra\u00DFe \u00FF\u03C3\0xyz"s);

  KvString r = make(u"abc\0de"s);
  // Only the three characters before the zero change places; "de" keeps both its position and its
  // order.
  r.makeReverse();
  EXPECT_EQ(textOf(r), u"cba\0de"s);
  KvString single(u"x");
  EXPECT_EQ(single.makeReverse(), u"x");

  KvString empty;
  // Each call returns the string, so they can be chained. On an empty string none may write, as
  // the data belongs to every empty string.
  empty.makeUpper().makeLower().makeReverse();
  EXPECT_TRUE(isSharedEmpty(empty));
}

TEST(KvStringTrim, RunsOfTheZeroTerminatedText)
{
  // Trimming changes the string itself, so the row holds a call that takes it by reference, and
  // the result is read from the string afterwards.
  struct Case {
    const char* name;
    std::u16string text;
    std::function<void(KvString&)> trim;
    std::u16string expected;
  };
  const KvChar* noSet = nullptr;
  // trimRight looks at the run that ends at the first zero. If there is one, the text is cut there
  // and the zero goes with the rest: "ab \0cd" becomes "ab". If there is none, nothing changes, so
  // "ab\0cd " keeps even its last space. trimLeft moves the remaining counted characters down,
  // zeros included. Given the zero character, trimLeft is bounded by the length and removes
  // leading zeros, while trimRight finds nothing, since text that ends at a zero cannot contain
  // one.
  const Case cases[] = {
      {"right: spaces only, the tab ends the run", u"ab \t ", [](KvString& s) { s.trimRight(); }, u"ab \t"},
      {"left: spaces", u"  ab", [](KvString& s) { s.trimLeft(); }, u"ab"},
      {"left: tab is no space", u"\t ab", [](KvString& s) { s.trimLeft(); }, u"\t ab"},
      {"all spaces", u"   ", [](KvString& s) { s.trimRight(); }, u""},
      {"left: char", u"xxaxb", [](KvString& s) { s.trimLeft(u'x'); }, u"axb"},
      {"right: char", u"axbxx", [](KvString& s) { s.trimRight(u'x'); }, u"axb"},
      {"left: set", u"xyxaby", [](KvString& s) { s.trimLeft(u"yx"); }, u"aby"},
      {"right: set", u"xabyxy", [](KvString& s) { s.trimRight(u"yx"); }, u"xab"},
      {"left: set twin", u"xyab", [](KvString& s) { s.trimLeft(KvString(u"xy")); }, u"ab"},
      {"right: set twin", u"abxy", [](KvString& s) { s.trimRight(KvString(u"xy")); }, u"ab"},
      {"left: empty set", u"xab", [](KvString& s) { s.trimLeft(u""); }, u"xab"},
      {"right: null set", u"abx", [noSet](KvString& s) { s.trimRight(noSet); }, u"abx"},
      {"right: the run reaching the first zero", u"ab \0cd"s, [](KvString& s) { s.trimRight(); }, u"ab"},
      {"right: no run keeps the zeros", u"ab\0cd "s, [](KvString& s) { s.trimRight(); }, u"ab\0cd "s},
      {"left: the rest moves with its zeros", u"  a\0b"s, [](KvString& s) { s.trimLeft(); }, u"a\0b"s},
      {"left: zero characters, bounded by the length", u"\0\0ab"s, [](KvString& s) { s.trimLeft(kZero); }, u"ab"},
      {"left: all zeros", u"\0\0"s, [](KvString& s) { s.trimLeft(kZero); }, u""},
      {"right: zero character trims nothing", u"ab\0"s, [](KvString& s) { s.trimRight(kZero); }, u"ab\0"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KvString s = make(c.text);
    c.trim(s);
    EXPECT_EQ(textOf(s), c.expected);
  }
}

TEST(KvStringTrim, NothingToRemoveMakesNoCopy)
{
  // Owner of the data that a starts out sharing. The pointer comparisons below show whether a trim
  // has made a private copy.
  const KvString source(u"xab");
  KvString a(source);
  a.trimLeft(u"");
  a.trimRight(u'q');
  a.trimLeft();
  EXPECT_EQ(dataOf(a), dataOf(source));
  // The first trim that has something to remove, so a must leave the shared data before writing.
  a.trimLeft(u'x');
  EXPECT_NE(dataOf(a), dataOf(source));
  EXPECT_EQ(a, u"ab");
  EXPECT_EQ(source, u"xab");
  // The set may come from the string itself.
  KvString self(u"bab");
  // The set is the last "b" of the text being trimmed. The run has to be measured before
  // characters move, because the move overwrites the set.
  self.trimLeft(self.c_str() + 2);
  EXPECT_EQ(self, u"ab");
}

// insert returns the new length. An index past the end appends and a negative one inserts at the
// front: 99 on "ab" acts as 2, and -5 on "abc" acts as 0.
TEST(KvStringEdit, InsertClampsAndGrowsExactly)
{
  KvString s(u"ab");
  EXPECT_EQ(s.insert(99, u'c'), 3);
  EXPECT_EQ(s, u"abc");
  EXPECT_EQ(s.getAllocLength(), 3);
  EXPECT_EQ(s.insert(-5, u'x'), 4);
  EXPECT_EQ(s, u"xabc");
  EXPECT_EQ(s.insert(1, kZero), 5);  // the zero character is inserted like any other
  // Compared through textOf, since == would stop at the inserted zero and see only "x".
  EXPECT_EQ(textOf(s), u"x\0abc"s);

  KvString t(u"ab");
  const KvString shared(t);
  // The data is shared, so the insertion goes into new data of exactly 2 + 2 = 4 characters and
  // the other owner keeps "ab".
  EXPECT_EQ(t.insert(1, u"XY"), 4);
  EXPECT_EQ(t, u"aXYb");
  EXPECT_EQ(t.getAllocLength(), 4);
  EXPECT_EQ(shared, u"ab");
  EXPECT_EQ(t.insert(-1, KvString(u"<")), 5);
  EXPECT_EQ(t.insert(99, u">"), 6);
  EXPECT_EQ(t, u"<aXYb>");

  const KvChar* noText = nullptr;
  KvString u(shared);
  // Inserting a null or empty text returns the unchanged length.
  EXPECT_EQ(u.insert(1, noText), 2);
  EXPECT_EQ(u.insert(1, u""), 2);
  EXPECT_EQ(dataOf(u), dataOf(shared));  // nothing inserted, nothing copied

  // Text from the string itself, with the buffer growing in place and by reallocation.
  KvString self(u"ab");
  // The capacity of 2 is too small for 4 characters, so the data is replaced while the argument
  // still points into the old block. That block must outlive the copy.
  EXPECT_EQ(self.insert(1, self.c_str()), 4);
  EXPECT_EQ(self, u"aabb");
  KvString roomy;
  // Asking for 16 and releasing with length 0 leaves an empty string with spare capacity, so the
  // later edits need no new buffer.
  roomy.getBuffer(16);
  roomy.releaseBuffer(0);
  roomy += u"ab";
  // Here the source straddles the insertion point: opening the gap at 1 moves its b from index 1
  // to index 3 while its a stays at 0. A plain copy after the move would read the wrong second
  // character.
  EXPECT_EQ(roomy.insert(1, roomy.c_str()), 4);
  EXPECT_EQ(roomy, u"aabb");
  // The unchanged capacity shows that the insertion stayed in the roomy buffer; new data would
  // have had exactly 4.
  EXPECT_EQ(roomy.getAllocLength(), 16);
}

TEST(KvStringEdit, DeleteChars)
{
  struct Case {
    int index;
    int count;
    std::u16string expected;
  };
  // A negative index counts as 0 without shortening the count, so {-1, 1} still deletes the a. An
  // index at the end or a count of zero or less deletes nothing. With {1, INT_MAX} the sum of
  // index and count would overflow an int, so the count has to be limited to the 2 characters
  // left.
  const Case cases[] = {
      {1, 99, u"a"},  {0, 1, u"bc"},   {3, 1, u"abc"},     {-1, 1, u"bc"},
      {1, 0, u"abc"}, {1, -2, u"abc"}, {1, INT_MAX, u"a"}, {2, 1, u"ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.index) + "," + std::to_string(c.count));
    KvString s(u"abc");
    // The return value is the length after the deletion, not the number of characters deleted.
    EXPECT_EQ(s.deleteChars(c.index, c.count), static_cast<int>(c.expected.size()));
    EXPECT_EQ(textOf(s), c.expected);
  }
  KvString s(u"abc");
  // The count defaults to 1.
  EXPECT_EQ(s.deleteChars(1), 2);
  EXPECT_EQ(s, u"ac");
}

// Unlike find, these two do not stop at a zero, and they return the number of characters removed
// or replaced.
TEST(KvStringEdit, RemoveAndReplaceCharactersOverTheWholeLength)
{
  KvString s(u"abacad");
  const KvString shared(s);
  // The three characters that are kept close up in a private copy, because the text is shared at
  // this point.
  EXPECT_EQ(s.remove(u'a'), 3);
  EXPECT_EQ(s, u"bcd");
  EXPECT_EQ(s.getLength(), 3);
  EXPECT_EQ(shared, u"abacad");
  EXPECT_EQ(s.remove(u'z'), 0);

  KvString zeros = make(u"a\0b\0"s);
  // The literal has four characters, two of them zeros, so removing both leaves "ab".
  EXPECT_EQ(zeros.remove(kZero), 2);
  EXPECT_EQ(textOf(zeros), u"ab");

  KvString r = make(u"a\0a"s);
  EXPECT_EQ(r.replace(u'a', u'b'), 2);
  EXPECT_EQ(textOf(r), u"b\0b"s);
  // Replacing a character by itself counts as no change, although two characters match.
  EXPECT_EQ(r.replace(u'b', u'b'), 0);
  KvString empty;
  EXPECT_EQ(empty.replace(u'a', u'b'), 0);
  EXPECT_EQ(empty.remove(u'a'), 0);
  // Neither call may have touched or replaced the static empty data.
  EXPECT_TRUE(isSharedEmpty(empty));
}

TEST(KvStringEdit, ReplaceText)
{
  struct Case {
    const char* name;
    std::u16string text;
    // Plain pointers rather than std::u16string, because some rows need a null, which a string
    // object cannot express.
    const KvChar* oldText;
    const KvChar* newText;
    int expectedCount;
    std::u16string expected;
  };
  // The search goes from left to right and resumes behind each match in the old text: "aaaa" holds
  // two matches of "aa", and in "aba" the doubled letters are not matched again, which gives
  // "aabaa" with a count of 2. It also continues past zeros, so "a\0a" grows from 3 to 7
  // characters with both segments replaced. An empty or null old text matches nothing, while a
  // null new text deletes the matches.
  const Case cases[] = {
      {"matches do not overlap", u"aaaa", u"aa", u"b", 2, u"bb"},
      {"odd rest stays", u"aaa", u"aa", u"b", 1, u"ba"},
      {"inserted text is not searched again", u"aba", u"a", u"aa", 2, u"aabaa"},
      {"same length", u"xaxbx", u"x", u"y", 3, u"yayby"},
      {"empty old", u"abc", u"", u"x", 0, u"abc"},
      {"null old", u"abc", nullptr, u"x", 0, u"abc"},
      {"null new removes", u"abcb", u"b", nullptr, 2, u"ac"},
      {"no match", u"abc", u"zz", u"x", 0, u"abc"},
      {"every zero-separated segment", u"ab\0ab"s, u"ab", u"x", 2, u"x\0x"s},
      {"growing across segments", u"a\0a"s, u"a", u"xyz", 2, u"xyz\0xyz"s},
      {"match at the end", u"cab", u"ab", u"", 1, u"c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KvString s = make(c.text);
    EXPECT_EQ(s.replace(c.oldText, c.newText), c.expectedCount);
    EXPECT_EQ(textOf(s), c.expected);
  }
}

TEST(KvStringEdit, ReplaceTextKeepsSharingRulesAndCapacity)
{
  // Shared: the text moves into new data of exactly the new length; the other copy is untouched.
  KvString a(u"aba");
  const KvString shared(a);
  // Two matches each grow by 2 characters, so the length goes from 3 to 3 + 2 * 2 = 7.
  EXPECT_EQ(a.replace(u"a", u"xyz"), 2);
  EXPECT_EQ(a, u"xyzbxyz");
  EXPECT_EQ(a.getAllocLength(), 7);
  EXPECT_EQ(shared, u"aba");

  // Unshared with room: grows in place.
  KvString roomy;
  roomy.getBuffer(20);
  roomy.releaseBuffer(0);
  roomy += u"aba";
  // Taken after the append, just before the replacement, so that the comparison below shows
  // whether the replacement moved the text.
  const KvChar* pBuffer = roomy.c_str();
  EXPECT_EQ(roomy.replace(KvString(u"a"), KvString(u"xyz")), 2);
  EXPECT_EQ(roomy, u"xyzbxyz");
  EXPECT_EQ(roomy.c_str(), pBuffer);
  EXPECT_EQ(roomy.getAllocLength(), 20);

  // No match: nothing copied.
  KvString b(shared);
  EXPECT_EQ(b.replace(u"q", u"r"), 0);
  EXPECT_EQ(dataOf(b), dataOf(shared));

  // The new text may be the string's own text.
  KvString self(u"abc");
  // The b is replaced by the whole old text: a, then abc, then c. The replacement has to be read
  // from the old text, so that text must stay intact until the copy is done.
  EXPECT_EQ(self.replace(u"b", self.c_str()), 1);
  EXPECT_EQ(self, u"aabcc");
}

}  // namespace
