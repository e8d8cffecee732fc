// KvAnsiString, and the members of KvString that take or give narrow text.
#include "text/KvAnsiString.h"

#include <climits>
#include <cstring>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "QxTestSupport.h"
#include "text/KvCharMapper.h"
#include "text/KvString.h"

namespace {

using namespace std::string_literals;
using qxtest::dataOf;
using qxtest::isSharedEmpty;
using qxtest::textOf;

// c_str points just behind the header, so one header back from the text is the string's own data.
// This also holds for the shared empty data, whose zero byte follows its header.
const KvStringDataA* headerOf(const KvAnsiString& s) { return reinterpret_cast<const KvStringDataA*>(s.c_str()) - 1; }
int countOf(const KvAnsiString& s) { return headerOf(s)->refCount.load(); }
// Compares addresses, not lengths: an empty string with a header of its own gives false.
bool isSharedEmpty(const KvAnsiString& s) { return headerOf(s) == &KvAnsiString::kEmptyData.header; }
// Goes by the stored length, so that embedded zero bytes take part in the comparisons.
std::string bytesOf(const KvAnsiString& s) { return std::string(s.c_str(), static_cast<std::size_t>(s.getLength())); }
// Passes the length along, so a zero byte inside the std::string does not end the text as it would
// with the pointer alone.
KvAnsiString make(const std::string& bytes, KvCodePageId codePage = CP_UNDEFINED)
{
  return KvAnsiString(bytes.data(), static_cast<int>(bytes.size()), codePage);
}

// Whether a KvString's header holds only the narrow text (its wide form not filled yet).
bool isNarrowOnly(const KvString& s) { return dataOf(s)->unicodeBuffer.load() == nullptr; }
// Null as long as the string has no narrow form; reading it here does not create one.
const char* cacheOf(const KvString& s) { return dataOf(s)->ansiString.load(); }

// Construction and the shared empty data -------------------------------------------------------

TEST(KvAnsiString, EmptyTextsShareTheEmptyData)
{
  // A variable of this type makes the calls below choose the const char* overloads.
  const char* noText = nullptr;
  // A null text with a length of 3 and a repeat count of -3 count as empty too. A code page given
  // with an empty text is dropped: the CP_ANSI_932 entries report CP_UNDEFINED like the others.
  const KvAnsiString empties[] = {KvAnsiString(),
                                  KvAnsiString(noText),
                                  KvAnsiString(""),
                                  KvAnsiString("abc", 0),
                                  KvAnsiString(noText, 3),
                                  KvAnsiString('x', 0),
                                  KvAnsiString('x', -3),
                                  KvAnsiString("", CP_ANSI_932),
                                  KvAnsiString("abc", 0, CP_ANSI_932),
                                  KvAnsiString(noText, CP_ANSI_932)};
  for (const KvAnsiString& s : empties) {
    EXPECT_TRUE(isSharedEmpty(s));
    EXPECT_EQ(s.codepage(), CP_UNDEFINED);
    ASSERT_NE(s.c_str(), nullptr);
    EXPECT_EQ(*s.c_str(), 0);
  }
  const KvStringDataA& empty = KvAnsiString::kEmptyData.header;
  EXPECT_EQ(empty.refCount.load(), -1);  // never counted by any of the copies above
  EXPECT_EQ(empty.dataLength, 0);
  EXPECT_EQ(KvAnsiString::kEmptyData.zero, 0);
}

TEST(KvAnsiString, HeaderLiesInFrontOfTheBytes)
{
  // The literal holds five bytes with its terminator. The length 4 takes in the embedded zero, and
  // the terminator lies behind the counted bytes at index 4, outside both dataLength and
  // allocLength.
  const KvAnsiString s("a\0bc", 4, CP_ANSI_1251);
  const KvStringDataA* header = headerOf(s);
  EXPECT_EQ(header->refCount.load(), 1);
  EXPECT_EQ(header->dataLength, 4);
  EXPECT_EQ(header->allocLength, 4);
  EXPECT_EQ(header->codePage, CP_ANSI_1251);
  EXPECT_EQ(bytesOf(s), "a\0bc"s);  // the counted form copies zero bytes as they are
  EXPECT_EQ(s.c_str()[4], 0);
  EXPECT_EQ(bytesOf(KvAnsiString('z', 3)), "zzz");
  EXPECT_EQ(KvAnsiString("abc").codepage(), CP_UNDEFINED);
}

TEST(KvAnsiString, EmptyStringCarriesACodePageInPrivateData)
{
  KvAnsiString s("", CP_ANSI_932);
  ASSERT_TRUE(isSharedEmpty(s));
  // The shared empty data serves every empty string, so a code page cannot be written into it. The
  // string gets its own header instead, with length 0 and capacity 1.
  s.setCodepage(CP_ANSI_932);
  EXPECT_FALSE(isSharedEmpty(s));
  EXPECT_EQ(s.codepage(), CP_ANSI_932);
  EXPECT_EQ(countOf(s), 1);
  EXPECT_EQ(s.getLength(), 0);
  EXPECT_EQ(s.getAllocLength(), 1);
  EXPECT_TRUE(isSharedEmpty(KvAnsiString()));  // the shared data itself was not written
  EXPECT_EQ(KvAnsiString().codepage(), CP_UNDEFINED);
}

TEST(KvAnsiString, SetCodepageOnSharedDataLeavesTheOtherOwnersAlone)
{
  const KvAnsiString original("text", CP_ANSI_1252);
  KvAnsiString copy(original);
  ASSERT_EQ(countOf(original), 2);
  // Two strings own the data here, so the copy must take a header of its own before its code page
  // changes. That brings the original's count from 2 back to 1.
  copy.setCodepage(CP_ANSI_1251);
  EXPECT_EQ(copy.codepage(), CP_ANSI_1251);
  EXPECT_EQ(original.codepage(), CP_ANSI_1252);
  EXPECT_EQ(countOf(original), 1);
  EXPECT_EQ(bytesOf(copy), "text");
}

// Sharing and locking ----------------------------------------------------------------------------

TEST(KvAnsiString, CopiesShareUntilTheFirstChange)
{
  const KvAnsiString original("abc", CP_ANSI_1250);
  KvAnsiString copy(original);
  KvAnsiString assigned;
  assigned = original;
  EXPECT_EQ(copy.c_str(), original.c_str());
  EXPECT_EQ(assigned.c_str(), original.c_str());
  EXPECT_EQ(countOf(original), 3);
  // Three strings share one header at this point. The write detaches the copy, which leaves the
  // original and the assigned string as its two owners.
  copy.setAt(0, 'X');
  EXPECT_EQ(bytesOf(copy), "Xbc");
  EXPECT_EQ(copy.codepage(), CP_ANSI_1250);  // copy on write keeps the code page
  EXPECT_EQ(bytesOf(original), "abc");
  EXPECT_EQ(countOf(original), 2);
}

TEST(KvAnsiString, LockedBuffersAreNeverShared)
{
  KvAnsiString locked("abcdef", CP_ANSI_1253);
  // Locking replaces the count 1 by -1. The mark tells copies and assignments that this buffer may
  // be written directly at any time and must not gain a second owner.
  char* buffer = locked.lockBuffer();
  EXPECT_EQ(countOf(locked), -1);
  buffer[3] = 0;  // written directly: the length is not up to date yet

  const KvAnsiString copy(locked);
  EXPECT_NE(copy.c_str(), locked.c_str());
  EXPECT_EQ(bytesOf(copy), "abc");  // up to the first zero byte
  EXPECT_EQ(copy.codepage(), CP_ANSI_1253);

  KvAnsiString source("xy");
  // Taking over the source's data would leave the holder of buffer with a pointer the string no
  // longer uses. The source's count therefore stays 1.
  locked = source;  // copied into the locked buffer, not shared
  EXPECT_EQ(locked.c_str(), buffer);
  EXPECT_EQ(bytesOf(locked), "xy");
  EXPECT_EQ(countOf(source), 1);

  locked.empty();  // keeps the locked buffer, makes its text empty
  EXPECT_EQ(locked.c_str(), buffer);
  EXPECT_EQ(locked.getLength(), 0);
  locked.unlockBuffer();
  EXPECT_EQ(countOf(locked), 1);

  KvAnsiString shared(source);
  shared.unlockBuffer();  // not locked: the count stays
  EXPECT_EQ(countOf(source), 2);
}

TEST(KvAnsiString, EmptyReleasesTheData)
{
  KvAnsiString s("abc");
  KvAnsiString copy(s);
  // An unlocked string gives up its share and goes back to the shared empty data, which leaves
  // copy as the only owner of "abc".
  s.empty();
  EXPECT_TRUE(isSharedEmpty(s));
  EXPECT_EQ(countOf(copy), 1);
  KvAnsiString carrying;
  carrying.setCodepage(CP_ANSI_1252);
  carrying.empty();  // length 0: nothing happens
  EXPECT_EQ(carrying.codepage(), CP_ANSI_1252);
}

// The code page rule --------------------------------------------------------------------------

TEST(KvAnsiString, CodePageFollowsTheData)
{
  // One operation applied to a string labelled CP_ANSI_1252, and the code page its result must
  // carry. The label belongs to the data: extracts and reused data keep it, while a text built up
  // anew starts as CP_UNDEFINED.
  struct Case {
    const char* name;
    std::function<KvAnsiString(const KvAnsiString&)> operation;
    KvCodePageId expected;
  };
  const Case cases[] = {
      {"mid", [](const KvAnsiString& s) { return s.mid(1); }, CP_ANSI_1252},
      {"left", [](const KvAnsiString& s) { return s.left(2); }, CP_ANSI_1252},
      {"right", [](const KvAnsiString& s) { return s.right(2); }, CP_ANSI_1252},
      {"empty extract", [](const KvAnsiString& s) { return s.mid(1, 0); }, CP_UNDEFINED},
      {"sum of two", [](const KvAnsiString& s) { return s + s; }, CP_UNDEFINED},
      {"sum with text", [](const KvAnsiString& s) { return s + "x"; }, CP_UNDEFINED},
      {"sum with a byte", [](const KvAnsiString& s) { return 'x' + s; }, CP_UNDEFINED},
      {"append byte, growing",
       [](const KvAnsiString& s) {
         KvAnsiString r(s);
         // Growing by a single byte keeps the label, unlike growing by a text in the next case.
         r += 'x';
         return r;
       },
       CP_ANSI_1252},
      {"append text, growing",
       [](const KvAnsiString& s) {
         KvAnsiString r(s);
         r += "x";
         return r;
       },
       CP_UNDEFINED},
      {"append text in place",
       [](const KvAnsiString& s) {
         KvAnsiString r(s);
         // Reserves private room for 10 bytes, so that the fifth byte fits and the append writes
         // in place. Without this line the data would have to grow, and the label would be lost as
         // in the case before.
         r.getBuffer(10);
         r += "x";
         return r;
       },
       CP_ANSI_1252},
      {"getBuffer",
       [](const KvAnsiString& s) {
         KvAnsiString r(s);
         r.getBuffer(20);
         return r;
       },
       CP_ANSI_1252},
      {"freeExtra",
       [](const KvAnsiString& s) {
         KvAnsiString r(s);
         r.getBuffer(20);
         r.freeExtra();
         return r;
       },
       CP_ANSI_1252},
      {"assignment reusing the data",
       [](const KvAnsiString& s) {
         KvAnsiString r(s);
         // Makes the data private, with room for the four bytes of "text". The two bytes of "xy"
         // then fit into it, and data that is reused keeps its label.
         r.setAt(0, 'a');
         r = "xy";
         return r;
       },
       CP_ANSI_1252},
      {"assignment needing new data",
       [](const KvAnsiString& s) {
         KvAnsiString r(s);
         r.setAt(0, 'a');
         // Eighteen bytes do not fit into the four available, so the string takes new data, which
         // has no label.
         r = "longer than before";
         return r;
       },
       CP_UNDEFINED},
      {"format",
       [](const KvAnsiString& s) {
         KvAnsiString r(s);
         r.format("%d", 5);
         return r;
       },
       CP_ANSI_1252},
  };
  const KvAnsiString source("text", CP_ANSI_1252);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.operation(source).codepage(), c.expected);
  }
  // The operations worked on copies that share the source's data at first, so this also shows that
  // none of them wrote into it.
  EXPECT_EQ(bytesOf(source), "text");
}

// Comparison and search ------------------------------------------------------------------------

TEST(KvAnsiString, ComparesBytesAsUnsignedValues)
{
  const char* noText = nullptr;
  // compare is held to exactly -1, 0 or 1, whereas the unequal results of iCompare further down
  // are checked by sign or for being nonzero.
  EXPECT_EQ(KvAnsiString("a").compare("b"), -1);
  EXPECT_EQ(KvAnsiString("b").compare("a"), 1);
  EXPECT_EQ(KvAnsiString("").compare("a"), -1);
  EXPECT_EQ(KvAnsiString("abc").compare("abc"), 0);
  EXPECT_EQ(KvAnsiString("\xE9").compare("z"), 1);  // 0xE9 above 'z', not a negative char
  EXPECT_EQ(KvAnsiString("a").compare(noText), 1);
  EXPECT_EQ(make("ab\0c"s).compare("ab"), 0);  // stops at the embedded zero byte
  EXPECT_EQ(KvAnsiString("HeLLo").iCompare("hello"), 0);
  EXPECT_LT(KvAnsiString("abc").iCompare("ABD"), 0);
  EXPECT_GT(KvAnsiString("abd").iCompare(noText), 0);
  EXPECT_NE(KvAnsiString("\xC9").iCompare("\xE9"), 0);  // only ASCII letters fold
}

TEST(KvAnsiString, ComparisonOperatorsCompareTextNotAddresses)
{
  // The text lives at another address than the equal literals below, so an operator that compared
  // pointers would fail here.
  const std::string storage = "abc";
  const KvAnsiString a(storage.c_str());
  EXPECT_TRUE(a == storage.c_str());
  EXPECT_TRUE("abc" == a);
  EXPECT_TRUE(a == KvAnsiString("abc"));
  EXPECT_TRUE(a < "abd");
  EXPECT_TRUE("abb" < a);
  EXPECT_TRUE(a >= "abc");
  EXPECT_TRUE(a != "ab");
  const KvString wide(u"caf\u00E9");
  // A mixed comparison has to convert: byte 0xE9 matches U+00E9 under the ANSI code page 1252.
  EXPECT_TRUE(wide == "caf\xE9");
  EXPECT_TRUE("caf\xE9" == wide);
  EXPECT_TRUE(wide > "caf");
  EXPECT_TRUE(wide != "cafe");
}

TEST(KvAnsiString, SearchesZeroTerminatedText)
{
  struct Case {
    const char* name;
    std::string text;
    std::function<int(const KvAnsiString&)> search;
    int expected;
  };
  const char* noText = nullptr;
  // The forward searches treat the text as zero-terminated: a zero byte in "abc" is found at 3,
  // the terminator, and 'c' behind an embedded zero is not found. reverseFind goes by the stored
  // length instead and reaches index 3 of "ab\0b". A negative start counts as 0. An empty text is
  // found at any start up to the length, so start 3 in "abc" gives 3 and start 4 gives -1.
  const Case cases[] = {
      {"zero byte finds the terminator", "abc", [](const KvAnsiString& s) { return s.find('\0'); }, 3},
      {"zero byte on empty", "", [](const KvAnsiString& s) { return s.find('\0'); }, -1},
      {"byte", "abcb", [](const KvAnsiString& s) { return s.find('b'); }, 1},
      {"byte from start", "abcb", [](const KvAnsiString& s) { return s.find('b', 2); }, 3},
      {"negative start", "abcb", [](const KvAnsiString& s) { return s.find('b', -5); }, 1},
      {"start at length", "abc", [](const KvAnsiString& s) { return s.find('c', 3); }, -1},
      {"stops at embedded zero", "ab\0c"s, [](const KvAnsiString& s) { return s.find('c'); }, -1},
      {"text", "abcabc", [](const KvAnsiString& s) { return s.find("ca"); }, 2},
      {"empty text", "abc", [](const KvAnsiString& s) { return s.find(""); }, 0},
      {"text from start", "abcabc", [](const KvAnsiString& s) { return s.find("ab", 1); }, 3},
      {"empty text at the length", "abc", [](const KvAnsiString& s) { return s.find("", 3); }, 3},
      {"text past the length", "abc", [](const KvAnsiString& s) { return s.find("", 4); }, -1},
      {"reverse over embedded zero", "ab\0b"s, [](const KvAnsiString& s) { return s.reverseFind('b'); }, 3},
      {"reverse absent", "abc", [](const KvAnsiString& s) { return s.reverseFind('x'); }, -1},
      {"one of", "hello, world", [](const KvAnsiString& s) { return s.findOneOf(",w"); }, 5},
      {"one of none", "abc", [](const KvAnsiString& s) { return s.findOneOf("xyz"); }, -1},
      {"one of null", "abc", [noText](const KvAnsiString& s) { return s.findOneOf(noText); }, -1},
      {"high byte", "a\xE9z", [](const KvAnsiString& s) { return s.find('\xE9'); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built with make, because the cases with an embedded zero would otherwise lose what follows
    // it.
    EXPECT_EQ(c.search(make(c.text)), c.expected);
  }
}

// Extraction, trimming, editing, case ------------------------------------------------------------

TEST(KvAnsiString, ExtractsAndSpans)
{
  const KvAnsiString s("abcde", CP_ANSI_1257);
  EXPECT_EQ(bytesOf(s.mid(1, 3)), "bcd");
  EXPECT_EQ(bytesOf(s.mid(3)), "de");
  // A start at the length or past it yields the shared empty data, so such an extract does not
  // carry the source's code page either.
  EXPECT_TRUE(isSharedEmpty(s.mid(5)));
  EXPECT_TRUE(isSharedEmpty(s.mid(6)));
  EXPECT_EQ(s.mid(0, 99).c_str(), s.c_str());  // the whole text shares the data
  EXPECT_TRUE(isSharedEmpty(s.left(-1)));
  EXPECT_EQ(s.right(10).c_str(), s.c_str());
  EXPECT_EQ(bytesOf(s.right(2)), "de");
  // The span ends at the first byte outside the set: the 'a' behind the 'x' is not reached.
  EXPECT_EQ(bytesOf(KvAnsiString("aabxa").spanIncluding("ab")), "aab");
  EXPECT_EQ(bytesOf(KvAnsiString("abc,de").spanExcluding(",")), "abc");
  // An empty set excludes nothing, so the whole text comes back.
  EXPECT_EQ(bytesOf(KvAnsiString("abc").spanExcluding("")), "abc");
}

TEST(KvAnsiString, TrimsOnlyWhatItIsAskedTo)
{
  KvAnsiString s("ab \t ");
  s.trimRight();
  EXPECT_EQ(bytesOf(s), "ab \t");  // only spaces, and the tab ends the run
  KvAnsiString t("  ab");
  t.trimLeft();
  EXPECT_EQ(bytesOf(t), "ab");
  KvAnsiString u("xxabxx");
  u.trimLeft('x');
  u.trimRight('x');
  EXPECT_EQ(bytesOf(u), "ab");
  KvAnsiString v("-+ab+-");
  // The arguments are sets of bytes, not texts: "+-" removes the leading "-+" although the order
  // differs. Each trim returns the string, which allows the chain.
  v.trimLeft("+-").trimRight("-+");
  EXPECT_EQ(bytesOf(v), "ab");
  const KvAnsiString original("  shared");
  KvAnsiString w(original);
  // The leading spaces stay, since an empty set does not fall back to trimming spaces.
  w.trimLeft("");
  EXPECT_EQ(w.c_str(), original.c_str());  // an empty set makes no copy
}

TEST(KvAnsiString, Edits)
{
  KvAnsiString s("ab");
  // Positions are brought into range: 99 becomes the end and -1 the beginning. insert and
  // deleteChars return the new length, here 3, then 5 with "xy" in front.
  EXPECT_EQ(s.insert(99, 'c'), 3);
  EXPECT_EQ(s.insert(-1, "xy"), 5);
  EXPECT_EQ(bytesOf(s), "xyabc");
  // Asks for 99 bytes from index 1 but only four are there; the count is cut to them and one byte
  // remains.
  EXPECT_EQ(s.deleteChars(1, 99), 1);
  EXPECT_EQ(bytesOf(s), "x");

  KvAnsiString a("aaaa");
  // Matches do not overlap: the search goes on behind a match, so "aaaa" holds "aa" at 0 and 2,
  // not at 1.
  EXPECT_EQ(a.replace("aa", "b"), 2);
  EXPECT_EQ(bytesOf(a), "bb");
  KvAnsiString aba("aba");
  // The replacement contains the searched text. Inserted bytes are not searched again, otherwise
  // this would not end; the two original letters give "aabaa".
  EXPECT_EQ(aba.replace("a", "aa"), 2);
  EXPECT_EQ(bytesOf(aba), "aabaa");
  KvAnsiString segments = make("a\0a"s);
  EXPECT_EQ(segments.replace("a", "bc"), 2);  // every zero-separated segment
  EXPECT_EQ(bytesOf(segments), "bc\0bc"s);

  const KvAnsiString original("banana");
  KvAnsiString same(original);
  // Replacing a byte by itself counts as no change, so the data stays shared with the original.
  // The real replacement below detaches it first, which is why original still reads "banana" at
  // the end.
  EXPECT_EQ(same.replace('a', 'a'), 0);
  EXPECT_EQ(same.c_str(), original.c_str());
  EXPECT_EQ(same.replace('a', 'o'), 3);
  EXPECT_EQ(bytesOf(same), "bonono");
  EXPECT_EQ(same.remove('o'), 3);
  EXPECT_EQ(bytesOf(same), "bnn");
  EXPECT_EQ(bytesOf(original), "banana");
}

TEST(KvAnsiString, CaseMapsAsciiLettersOnly)
{
  // 0xE9 and 0xC9 are the two cases of one letter in code page 1252. Both come through either
  // mapping unchanged, since bytes outside ASCII are left alone.
  KvAnsiString s("Hello \xE9\xC9 World");
  s.makeUpper();
  EXPECT_EQ(bytesOf(s), "HELLO \xE9\xC9 WORLD");
  s.makeLower();
  EXPECT_EQ(bytesOf(s), "hello \xE9\xC9 world");
  // Length 6 with a zero in the middle: the reversal stops there, so "de" keeps its place and
  // order.
  KvAnsiString r = make("abc\0de"s);
  r.makeReverse();
  EXPECT_EQ(bytesOf(r), "cba\0de"s);  // up to the first zero byte
}

TEST(KvAnsiString, BufferAccess)
{
  KvAnsiString s;
  // Gives the empty string private data for 10 bytes, which the caller may fill directly. The
  // stored length is out of date until releaseBuffer, called without a length, measures the text
  // up to its terminator.
  char* buffer = s.getBuffer(10);
  std::strcpy(buffer, "abc");
  s.releaseBuffer();
  EXPECT_EQ(s.getLength(), 3);
  EXPECT_EQ(s.getAllocLength(), 10);
  // Cuts the capacity from 10 to the 3 bytes in use. The pointer in buffer must not be used after
  // this.
  s.freeExtra();
  EXPECT_EQ(s.getAllocLength(), 3);
  EXPECT_EQ(bytesOf(s), "abc");
  // Sets the length to 5 at once and keeps "abc", so the two new bytes have to be written here; no
  // releaseBuffer is needed for the length.
  char* set = s.getBufferSetLength(5);
  set[3] = 'd';
  set[4] = 'e';
  EXPECT_EQ(bytesOf(s), "abcde");
  s.releaseBuffer(99);  // past the capacity: cut to it
  EXPECT_EQ(s.getLength(), s.getAllocLength());
}

TEST(KvAnsiString, ConcatenatesAndAssigns)
{
  const char* noText = nullptr;
  KvAnsiString s("ab");
  s += KvAnsiString("cd");
  s += "ef";
  s += noText;
  // Appending a zero byte in place adds nothing, and neither does the null text before it: the
  // result stays at six bytes.
  s += '\0';
  EXPECT_EQ(bytesOf(s), "abcdef");
  EXPECT_EQ(bytesOf(s + '\0'), "abcdef\0"s);  // here the zero byte counts
  EXPECT_EQ(bytesOf("<" + s + ">"), "<abcdef>");
  s = noText;
  EXPECT_TRUE(isSharedEmpty(s));
  s = 'q';
  EXPECT_EQ(bytesOf(s), "q");
  // The source lies in the string's own data, so the assignment must not release that data before
  // the bytes are copied.
  s = s.c_str();  // from its own bytes
  EXPECT_EQ(bytesOf(s), "q");
}

// Formatting ------------------------------------------------------------------------------------

TEST(KvAnsiString, FormatsWithTheNarrowConventions)
{
  // U+00E9 has a byte in code page 1252, 0xE9. U+3042 has none and is written as the seven
  // characters of the escape \U+3042.
  const KvChar* wide = u"w\u00E9\u3042";
  const KvChar* noWide = nullptr;
  struct Case {
    const char* name;
    std::function<void(KvAnsiString&)> format;
    std::string expected;
  };
  // In a narrow format %s, %hs and %hS take narrow text, while %S and %ls take wide text.
  // Precision counts converted bytes, so %.4S keeps w, 0xE9 and the first two characters of the
  // escape and cuts the rest. The 64-bit values exceed 32 bits, -(1 << 40) being -1099511627776,
  // so an argument read too short would show.
  const Case cases[] = {
      {"decimal and narrow text", [](KvAnsiString& s) { s.format("%d-%s", 7, "x"); }, "7-x"},
      {"h and l forms", [wide](KvAnsiString& s) { s.format("%hs|%hS|%ls", "a", "b", wide); }, "a|b|w\xE9\\U+3042"},
      {"S is wide, converted", [wide](KvAnsiString& s) { s.format("[%S]", wide); }, "[w\xE9\\U+3042]"},
      {"S precision cuts the converted text", [wide](KvAnsiString& s) { s.format("[%.4S]", wide); }, "[w\xE9\\U]"},
      {"null wide text", [noWide](KvAnsiString& s) { s.format("%S", noWide); }, "(null)"},
      {"c narrow, C wide", [](KvAnsiString& s) { s.format("%c%C%C", 'n', u'\u00E9', u'\u3042'); }, "n\xE9\\U+3042"},
      {"64-bit", [](KvAnsiString& s) { s.format("%I64d %lld %I64x", -(1LL << 40), 1LL << 33, 0xABCDEF012LL); },
       "-1099511627776 8589934592 abcdef012"},
      {"percent", [](KvAnsiString& s) { s.format("100%%"); }, "100%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KvAnsiString s;
    c.format(s);
    EXPECT_EQ(bytesOf(s), c.expected);
  }
}

TEST(KvAnsiString, FormatReservesTheNarrowEstimate)
{
  KvAnsiString s;
  s.format("abc%%");  // one byte per ordinary character and per "%%"
  EXPECT_EQ(bytesOf(s), "abc%");
  EXPECT_EQ(s.getAllocLength(), 4);
  // The argument's eight bytes outweigh the field width of 5, so the capacity grows from 4 to
  // exactly 8.
  s.format("%5s", "abcdefgh");
  EXPECT_EQ(s.getAllocLength(), 8);  // a narrow argument counts its bytes
  s.format("%S", u"abcdefgh");
  EXPECT_EQ(s.getAllocLength(), 8);  // a wide argument its characters
  // Gives the data a second owner, so the next call formats a string that is both shared and its
  // own argument. The old text must be read before s lets go of it, and shared must keep it
  // unchanged.
  const KvAnsiString shared(s);
  s.format("%s!", s.c_str());  // an argument in the string itself
  EXPECT_EQ(bytesOf(s), "abcdefgh!");
  EXPECT_EQ(bytesOf(shared), "abcdefgh");
}

// KvString and narrow text ------------------------------------------------------------------------

TEST(KvStringNarrow, NarrowTextStaysNarrowUntilRead)
{
  const char* noText = nullptr;
  EXPECT_TRUE(isSharedEmpty(KvString(noText, CP_ANSI_1252)));
  EXPECT_TRUE(isSharedEmpty(KvString(noText, 5, CP_ANSI_1252)));
  EXPECT_TRUE(isSharedEmpty(KvString(KvAnsiString())));
  EXPECT_TRUE(isSharedEmpty(KvString("", CP_ANSI_1252)));  // no header for an empty text either
  EXPECT_TRUE(isSharedEmpty(KvString("abc", 0, CP_ANSI_1252)));

  // The wide length and capacity read 0 while the wide form is missing, so a header's dataLength
  // says nothing about a text that is still narrow.
  const KvString s("abc", CP_ANSI_1252);
  ASSERT_TRUE(isNarrowOnly(s));
  EXPECT_EQ(dataOf(s)->dataLength, 0);
  EXPECT_EQ(s.getAllocLength(), 0);
  EXPECT_FALSE(s.isEmpty());  // answered without converting
  EXPECT_TRUE(isNarrowOnly(s));
  // The copy points to the same header as s. The conversion that getLength starts on the copy
  // therefore shows in s as well.
  const KvString copy(s);
  EXPECT_EQ(copy.getLength(), 3);  // a copy fills the shared header
  EXPECT_FALSE(isNarrowOnly(s));
  EXPECT_EQ(textOf(s), u"abc");
  EXPECT_EQ(s.getAllocLength(), 3);
  EXPECT_NE(cacheOf(s), nullptr);  // the narrow text stays cached
}

TEST(KvStringNarrow, ConvertsInTheTextsCodePage)
{
  struct Case {
    const char* name;
    std::string bytes;
    KvCodePageId codePage;
    std::u16string expected;
  };
  // Bytes are read in the code page given with them: 0xC4 is U+0414 in 1251. The escapes work
  // regardless of it: \M+182A0 in a 1252 text gives the same U+3042 as the bytes 82 A0 in 932. A
  // lead byte with nothing behind it cannot form a pair, so 0x82 becomes U+0082.
  const Case cases[] = {
      {"ansi_1252", "caf\xE9", CP_ANSI_1252, u"caf\u00E9"},
      {"ansi_1251", "\xC4\xE0", CP_ANSI_1251, u"\u0414\u0430"},
      {"ansi_932", "\x82\xA0", CP_ANSI_932, u"\u3042"},
      {"dos932 alias", "\x82\xA0", CP_DOS932, u"\u3042"},
      {"platform ANSI", "\xE9", CP_CNT, u"\u00E9"},
      {"unicode escape", "a\\U+3042b", CP_ANSI_1252, u"a\u3042b"},
      {"multibyte escape", "\\M+182A0", CP_ANSI_1252, u"\u3042"},
      {"lead byte at the end converts alone", "a\x82", CP_ANSI_932, u"a\u0082"},
      {"embedded zero ends the text", "ab\0cd"s, CP_ANSI_1252, u"ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The length passed includes an embedded zero and what follows it, yet the converted text ends
    // before the zero: "ab\0cd" gives length and capacity 2.
    const KvString s(c.bytes.data(), static_cast<int>(c.bytes.size()), c.codePage);
    EXPECT_EQ(textOf(s), c.expected);
    EXPECT_EQ(s.getAllocLength(), static_cast<int>(c.expected.size()));  // exactly the text
  }
}

TEST(KvStringNarrow, SharesTheNarrowStringsData)
{
  const KvAnsiString narrow("abc", CP_ANSI_1250);
  // The KvString takes a share in the narrow string's data as its own narrow form instead of
  // copying the bytes. The count rises to 2, and to 3 with the assignment below.
  const KvString s(narrow);
  EXPECT_EQ(countOf(narrow), 2);
  EXPECT_EQ(cacheOf(s), narrow.c_str());
  KvString assigned;
  assigned = narrow;
  EXPECT_EQ(countOf(narrow), 3);
  EXPECT_EQ(textOf(assigned), u"abc");

  KvString fromText;
  fromText = "caf\xE9";  // the platform's ANSI code page
  EXPECT_EQ(textOf(fromText), u"caf\u00E9");
  fromText += "\xE9!";
  const char* noText = nullptr;
  // A null text appends nothing here, whereas assigning it below empties the string.
  fromText += noText;
  EXPECT_EQ(textOf(fromText), u"caf\u00E9\u00E9!");
  fromText = noText;
  EXPECT_TRUE(fromText.isEmpty());
}

TEST(KvStringNarrow, ChangingTheCodePageOfTheNarrowStringLeavesTheTextAlone)
{
  KvAnsiString narrow("\xC4", CP_ANSI_1251);
  const KvString s(narrow);  // narrow-only, sharing the bytes
  // The data has two owners now, so narrow moves to a copy before the label changes. With the
  // label changed in place, s would read 0xC4 as U+00C4 instead of U+0414.
  narrow.setCodepage(CP_ANSI_1252);
  EXPECT_EQ(textOf(s), u"\u0414");  // still decoded as 1251
  EXPECT_EQ(narrow.codepage(), CP_ANSI_1252);
}

TEST(KvStringNarrow, AppendingItsOwnNarrowForm)
{
  KvString s(u"ab\u00E9");
  // The argument points into the string's own narrow cache, which a change discards. The append
  // has to convert it before that happens.
  s += static_cast<const char*>(s);
  EXPECT_EQ(textOf(s), u"ab\u00E9ab\u00E9");
}

TEST(KvStringNarrow, NarrowFormIsCachedAndDiscardedOnChange)
{
  KvString s(u"w\u00E9\u3042");
  EXPECT_EQ(cacheOf(s), nullptr);
  // The implicit conversion to const char* creates the narrow form and stores it in the header,
  // though s could be const here.
  const char* narrow = s;
  EXPECT_EQ(std::string(narrow), "w\xE9\\U+3042");
  EXPECT_EQ(cacheOf(s), narrow);
  EXPECT_EQ(static_cast<const char*>(s), narrow);  // once
  // Counts converted bytes, not characters: w and 0xE9 are one each and the escape for U+3042
  // takes seven, so three characters give 9.
  EXPECT_EQ(s.getLengthA(), 9);
  EXPECT_EQ(s.compare("w\xE9\\U+3042"), 0);
  EXPECT_EQ(s.compare("w\xE9\\U+3043"), -1);
  EXPECT_EQ(s.compare("w"), 1);

  // The cached text still begins with "w", so the change must drop it. The pointer in narrow is
  // not to be used from here on.
  s.setAt(0, u'v');
  EXPECT_EQ(cacheOf(s), nullptr);
  EXPECT_EQ(std::string(static_cast<const char*>(s)), "v\xE9\\U+3042");
}

TEST(KvStringNarrow, EmptyStringsUseAStaticNarrowText)
{
  const char* noText = nullptr;
  // Three ways to be empty: the default string, a text cut to length 0, and a locked string that
  // keeps its own header. They must answer alike, without storing a cache.
  const KvString empty;
  const KvString zeroLength(u"abc", 0);
  KvString locked(u"abc");
  locked.lockBuffer();
  locked.empty();  // a locked header with an empty text
  for (const KvString* s : {&empty, &zeroLength, static_cast<const KvString*>(&locked)}) {
    const char* narrow = *s;
    ASSERT_NE(narrow, nullptr);
    EXPECT_EQ(*narrow, 0);
    EXPECT_EQ(s->getLengthA(), 0);
    EXPECT_EQ(s->compare(""), 0);
    // A null text compares equal to an empty one.
    EXPECT_EQ(s->compare(noText), 0);
    EXPECT_EQ(s->compare("a"), -1);
    EXPECT_EQ(cacheOf(*s), nullptr);
  }
  locked.unlockBuffer();
}

// A conversion for a code page shares the string's narrow cache exactly when the two code pages
// convert with one platform code page, and otherwise converts the wide form into bytes labelled
// with the requested code page. The platform's ANSI code page is 1252 here.
TEST(KvStringNarrow, ConversionSharesACacheOnlyInTheSamePlatformCodePage)
{
  ASSERT_EQ(kvAnsiCodePage(), 1252u);
  // When the cache is shared, the expected code page is the cache's own label, not the requested
  // one; otherwise it is the requested one.
  struct Case {
    const char* name;
    std::function<KvString()> source;  // a string with a narrow cache
    KvCodePageId id;
    bool bShared;
    const char* expectedBytes;
    KvCodePageId expectedCodePage;
  };
  // The inner lambda captures by value because it runs later, in the loop. Each call builds a
  // fresh string, so no case sees a cache that another one filled.
  const auto narrow = [](const char* pText, KvCodePageId id) { return [=] { return KvString(pText, id); }; };
  const auto wide = [] {
    KvString s(u"caf\u00E9");
    // Without this read there would be no narrow cache, and the wide cases would have nothing to
    // share.
    static_cast<void>(static_cast<const char*>(s));  // caches the narrow form
    return s;
  };
  // The alias case asks for CP_DOS932 and gets the cached bytes, still labelled CP_ANSI_932. The
  // 1252 text asked for in 1251 is converted from its wide form: 1251 has no U+00E9, so the escape
  // \U+00E9 takes its place. A cache made from wide text carries CP_CNT.
  const Case cases[] = {
      {"1252 for 1252", narrow("caf\xE9", CP_ANSI_1252), CP_ANSI_1252, true, "caf\xE9", CP_ANSI_1252},
      {"1252 for undefined", narrow("caf\xE9", CP_ANSI_1252), CP_UNDEFINED, true, "caf\xE9", CP_ANSI_1252},
      {"1252 for the second undefined", narrow("caf\xE9", CP_ANSI_1252), CP_UNDEFINED_2, true, "caf\xE9", CP_ANSI_1252},
      {"1252 for 45", narrow("caf\xE9", CP_ANSI_1252), CP_CNT, true, "caf\xE9", CP_ANSI_1252},
      {"1252 for 1251", narrow("caf\xE9", CP_ANSI_1252), CP_ANSI_1251, false, "caf\\U+00E9", CP_ANSI_1251},
      {"undefined for 1252", narrow("caf\xE9", CP_UNDEFINED), CP_ANSI_1252, true, "caf\xE9", CP_UNDEFINED},
      {"undefined for 1251", narrow("caf\xE9", CP_UNDEFINED), CP_ANSI_1251, false, "caf\\U+00E9", CP_ANSI_1251},
      {"1251 for 1251", narrow("\xCF\xF0", CP_ANSI_1251), CP_ANSI_1251, true, "\xCF\xF0", CP_ANSI_1251},
      {"1251 for undefined", narrow("\xCF\xF0", CP_ANSI_1251), CP_UNDEFINED, false, "\\U+041F\\U+0440", CP_UNDEFINED},
      {"932 for its alias", narrow("\x82\xA0", CP_ANSI_932), CP_DOS932, true, "\x82\xA0", CP_ANSI_932},
      {"932 for 1252", narrow("\x82\xA0", CP_ANSI_932), CP_ANSI_1252, false, "\\U+3042", CP_ANSI_1252},
      {"wide for undefined", wide, CP_UNDEFINED, true, "caf\xE9", CP_CNT},
      {"wide for 1252", wide, CP_ANSI_1252, true, "caf\xE9", CP_CNT},
      {"wide for 932", wide, CP_ANSI_932, false, "caf\\U+00E9", CP_ANSI_932},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const KvString source = c.source();
    const KvAnsiString converted(source, c.id);
    // Compares in both directions: sharing where a conversion is due fails, and so does a needless
    // copy.
    EXPECT_EQ(converted.c_str() == cacheOf(source), c.bShared);
    EXPECT_EQ(bytesOf(converted), c.expectedBytes);
    EXPECT_EQ(converted.codepage(), c.expectedCodePage);
  }
  EXPECT_TRUE(isSharedEmpty(KvAnsiString(KvString(), CP_ANSI_1252)));
}

// Text converted for a code page reads back in that code page, whatever the ANSI code page.
TEST(KvStringNarrow, ConvertedTextReadsBackThroughItsCodePage)
{
  // Six Cyrillic letters, which 1251 holds in one byte each. Converted with the ANSI code page
  // 1252 they would come out as six escapes instead.
  const KvString text(u"\u041F\u0440\u0438\u0432\u0435\u0442");
  const KvAnsiString cyrillic(text, CP_ANSI_1251);
  EXPECT_EQ(bytesOf(cyrillic), "\xCF\xF0\xE8\xE2\xE5\xF2");
  EXPECT_EQ(cyrillic.codepage(), CP_ANSI_1251);
  // The label travels with the shared bytes, so the new KvString decodes them as 1251 without
  // being told.
  EXPECT_EQ(textOf(KvString(cyrillic)), textOf(text));
  const KvAnsiString japanese(KvString(u"\u3042"), CP_ANSI_932);
  EXPECT_EQ(bytesOf(japanese), "\x82\xA0");
  EXPECT_EQ(textOf(KvString(japanese)), u"\u3042");
}

// Which ids mean the ANSI code page follows it when it changes.
TEST(KvStringNarrow, SharingFollowsTheAnsiCodePage)
{
  // The ANSI code page is a setting of the whole process. The destructor puts 1252 back even when
  // the ASSERT below leaves the test early, so that later tests find the value they expect.
  struct Restore {
    ~Restore() { kvSetAnsiCodePage(1252); }
  } restore;
  ASSERT_TRUE(kvSetAnsiCodePage(1251));
  const KvString cyrillic("\xCF\xF0", CP_ANSI_1251);
  // With 1251 as the ANSI code page, CP_UNDEFINED stands for 1251, so the cache fits. In the test
  // with 1252 above, the same request had to convert.
  EXPECT_EQ(KvAnsiString(cyrillic, CP_UNDEFINED).c_str(), cacheOf(cyrillic));
  const KvString western("caf\xE9", CP_ANSI_1252);
  const KvAnsiString converted(western, CP_UNDEFINED);
  EXPECT_NE(converted.c_str(), cacheOf(western));
  EXPECT_EQ(bytesOf(converted), "caf\\U+00E9");
}

TEST(KvStringNarrow, AssignmentFromAWideString)
{
  const KvString narrow("xyz", CP_ANSI_1253);
  KvAnsiString a;
  a = narrow;  // shares the cache, whatever its code page
  EXPECT_EQ(a.c_str(), cacheOf(narrow));
  EXPECT_EQ(a.codepage(), CP_ANSI_1253);

  KvAnsiString reused("0123456789", CP_ANSI_1257);
  // Gives the address of the private data, whose capacity of 10 stays. The four bytes of the
  // converted text fit into it, so both the address and the label survive the assignment.
  char* bytes = reused.getBuffer(0);
  reused = KvString(u"caf\u00E9");  // converted into the unshared data, large enough
  EXPECT_EQ(reused.c_str(), bytes);
  EXPECT_EQ(bytesOf(reused), "caf\xE9");
  EXPECT_EQ(reused.codepage(), CP_ANSI_1257);

  KvAnsiString small("ab", CP_ANSI_1257);
  // Eleven bytes do not fit into a capacity of 2. The string takes new data, and the label
  // CP_ANSI_1257 goes with the old.
  small = KvString(u"longer text");
  EXPECT_EQ(bytesOf(small), "longer text");
  EXPECT_EQ(small.codepage(), CP_UNDEFINED);
  small = KvString();
  EXPECT_TRUE(isSharedEmpty(small));
}

TEST(KvStringNarrow, WideFormatWritesNarrowTextConverted)
{
  KvString s;
  // In a wide format %s takes wide text and %S narrow text, the reverse of the narrow format. An
  // escape in a narrow argument is decoded on the way, so the seven characters of \U+3042 become
  // one.
  s.format(u"%d-%s|%S|%hs", 7, u"x", "caf\xE9", "\\U+3042");
  EXPECT_EQ(textOf(s), u"7-x|caf\u00E9|\u3042");
  // %C likewise takes a narrow character here and converts it: byte 0xE9 becomes U+00E9.
  s.format(u"%C", '\xE9');
  EXPECT_EQ(textOf(s), u"\u00E9");
}

}  // namespace
