/*
 * Checks how KvString owns its text: construction, sharing between copies, locking, direct buffer
 * access, comparison, appending and assignment. The reference count ties these together: 1 means a
 * single owner, higher values mean sharing, and -1 marks both a locked buffer and the static empty
 * data. Many tests keep a second copy or an old pointer, change one string, and then check the
 * text as well as the data behind it with dataOf, countOf and isSharedEmpty. Direct writes follow
 * a fixed order: getBuffer, write, then releaseBuffer to set the length again.
 */
#include "text/KvString.h"

#include <gtest/gtest.h>

#include "QxTestSupport.h"

namespace {

using qxtest::countOf;
using qxtest::dataOf;
using qxtest::isSharedEmpty;

TEST(KvStringConstruction, EmptyFormsShareTheStaticEmptyData)
{
  const KvChar* nullText = nullptr;
  // Null text, a zero count and a negative repeat count all lead to the same static data; for a
  // null pointer even a count of 5 is ignored.
  const KvString forms[] = {KvString(),        KvString(nullText), KvString(u""),        KvString(u"abc", 0),
                            KvString(u'x', 0), KvString(u'x', -3), KvString(nullText, 5)};
  for (const KvString& s : forms) {
    EXPECT_TRUE(isSharedEmpty(s));
    // An assertion, because the next line reads through the pointer.
    ASSERT_NE(s.c_str(), nullptr);
    EXPECT_EQ(s.c_str()[0], 0);
    EXPECT_EQ(s.getLength(), 0);
    EXPECT_TRUE(s.isEmpty());
  }
  // Seven strings refer to the data at this point and none of them has been counted.
  EXPECT_EQ(KvString::kEmptyData.refCount.load(), -1);
}

TEST(KvStringConstruction, CountedFormsCopyExactly)
{
  const KvString withZero(u"a\0b", 3);
  EXPECT_EQ(withZero.getLength(), 3);
  EXPECT_EQ(withZero[1], 0);
  EXPECT_EQ(withZero[2], u'b');
  // The terminator follows the counted characters, at index 3, in addition to the zero that is
  // part of the text.
  EXPECT_EQ(withZero.c_str()[3], 0);

  const KvString repeated(u'z', 4);
  EXPECT_EQ(repeated, u"zzzz");
  EXPECT_EQ(repeated.getAllocLength(), 4);
}

TEST(KvStringSharing, CopiesShareUntilOneIsWritten)
{
  KvString a(u"hello");
  KvString b(a);
  EXPECT_EQ(dataOf(a), dataOf(b));
  EXPECT_EQ(countOf(a), 2);

  // Writing through one owner detaches it first, which takes the shared count from 2 back to 1.
  b.setAt(0, u'j');
  EXPECT_NE(dataOf(a), dataOf(b));
  EXPECT_EQ(a, u"hello");
  EXPECT_EQ(b, u"jello");
  EXPECT_EQ(countOf(a), 1);
  EXPECT_EQ(countOf(b), 1);
  // The private copy has exact capacity.
  EXPECT_EQ(b.getAllocLength(), 5);
}

TEST(KvStringSharing, AssignmentSharesAndReleases)
{
  KvString a(u"one");
  KvString b(u"two");
  b = a;
  EXPECT_EQ(dataOf(a), dataOf(b));
  EXPECT_EQ(countOf(a), 2);
  const KvString& self = b;
  b = self;  // self-assignment keeps the count
  EXPECT_EQ(countOf(a), 2);
  // b lets go of the shared data instead of writing into it, so a is left as its only owner.
  b = u"three";
  EXPECT_EQ(countOf(a), 1);
  EXPECT_EQ(b, u"three");
}

TEST(KvStringSharing, CopyingTheEmptyStringNeverCountsIt)
{
  KvString a;
  KvString b(a);
  KvString c;
  c = a;
  EXPECT_TRUE(isSharedEmpty(b));
  EXPECT_TRUE(isSharedEmpty(c));
  EXPECT_EQ(KvString::kEmptyData.refCount.load(), -1);
}

TEST(KvStringSharing, MoveTakesTheHeaderOver)
{
  KvString a(u"moved");
  const KvStringData* pData = dataOf(a);
  // The move hands over the pointer and leaves the source on the static empty data, so no count
  // has to change and the source still is a valid string.
  KvString b(std::move(a));
  EXPECT_EQ(dataOf(b), pData);
  EXPECT_TRUE(isSharedEmpty(a));
  KvString c(u"x");
  c = std::move(b);
  EXPECT_EQ(dataOf(c), pData);
  EXPECT_EQ(countOf(c), 1);
}

TEST(KvStringLocking, LockedBuffersAreNeverShared)
{
  KvString locked(u"abc");
  // The caller may write through this pointer at any time, so while the count is -1 a copy has to
  // take the characters rather than share them.
  KvChar* pBuffer = locked.lockBuffer();
  EXPECT_EQ(countOf(locked), -1);

  KvString copy(locked);
  EXPECT_NE(dataOf(copy), dataOf(locked));
  EXPECT_EQ(copy, u"abc");
  EXPECT_EQ(countOf(copy), 1);

  // Assigning to a locked string copies the characters into its buffer.
  locked = KvString(u"xy");
  // "xy" fits into the capacity of 3, so pBuffer stays valid.
  EXPECT_EQ(locked.c_str(), pBuffer);
  EXPECT_EQ(locked, u"xy");
  EXPECT_EQ(countOf(locked), -1);

  // Unlocking sets the count back to 1, after which copies share the data again.
  locked.unlockBuffer();
  EXPECT_EQ(countOf(locked), 1);
  KvString shared(locked);
  EXPECT_EQ(dataOf(shared), dataOf(locked));
}

TEST(KvStringLocking, EmptyingALockedStringKeepsItsBuffer)
{
  // The locked buffer stays valid and locked with an empty text; it is freed with the string
  // (a leak check in the sanitizer run would catch a header let go without an owner).
  for (int form = 0; form < 2; ++form) {
    SCOPED_TRACE(form == 0 ? "empty()" : "assigning an empty text");
    KvString locked(u"abc");
    KvChar* pBuffer = locked.lockBuffer();
    if (form == 0)
      locked.empty();
    else
      locked = u"";
    EXPECT_EQ(locked.c_str(), pBuffer);
    EXPECT_EQ(locked.getLength(), 0);
    EXPECT_EQ(countOf(locked), -1);
  }
}

TEST(KvStringLocking, UnlockingAStringThatIsNotLockedKeepsItsSharing)
{
  // Growing a locked string moves it to new, unlocked data; a later unlock must not force the
  // count of that data (now shared) to 1, or its owners would free it twice.
  KvString s(u"ab");
  s.lockBuffer();
  // Eight characters do not fit into the locked capacity of 2, so the text moves.
  s += u"cdefgh";
  KvString copy(s);
  EXPECT_EQ(countOf(s), 2);
  s.unlockBuffer();
  EXPECT_EQ(countOf(s), 2);
}

TEST(KvStringLocking, EmptyStringLockTouchesNothingShared)
{
  KvString s;
  // Locking leaves the static data alone: marking it as locked and setting it to 1 on unlock would
  // make every empty string count, and in the end free, data that was never allocated.
  KvChar* pBuffer = s.lockBuffer();
  EXPECT_EQ(pBuffer[0], 0);
  EXPECT_TRUE(isSharedEmpty(s));
  EXPECT_EQ(KvString::kEmptyData.refCount.load(), -1);
  s.unlockBuffer();
  EXPECT_EQ(KvString::kEmptyData.refCount.load(), -1);
}

TEST(KvStringBuffer, GetBufferReleaseBufferAndFreeExtra)
{
  KvString s;
  KvChar* pBuffer = s.getBuffer(10);
  pBuffer[0] = u'a';
  pBuffer[1] = u'b';
  pBuffer[2] = u'c';
  pBuffer[3] = 0;
  // Without an argument the length is found by looking for the zero written at index 3.
  s.releaseBuffer();
  EXPECT_EQ(s.getLength(), 3);
  EXPECT_EQ(s.getAllocLength(), 10);
  // Cuts the capacity from 10 to the length of 3, so pBuffer must not be used from here on.
  s.freeExtra();
  EXPECT_EQ(s.getAllocLength(), 3);
  EXPECT_EQ(s, u"abc");
}

TEST(KvStringBuffer, ReleaseBufferStaysInsideTheCapacity)
{
  KvString s;
  KvChar* pBuffer = s.getBuffer(4);
  for (int i = 0; i < 5; ++i)
    pBuffer[i] = u'q';  // overwrites the terminator too
  // No zero is left in the buffer, so the search has to end at the capacity of 4 and put the
  // terminator back at index 4.
  s.releaseBuffer();
  EXPECT_EQ(s.getLength(), 4);
  EXPECT_EQ(s.c_str()[4], 0);
  s.releaseBuffer(99);
  EXPECT_EQ(s.getLength(), 4);
}

TEST(KvStringBuffer, GetBufferOnSharedDataCopiesFirst)
{
  KvString a(u"shared");
  KvString b(a);
  // A request below the current length does not cut the text: the private copy gets room for
  // max(3, 6) = 6 characters.
  KvChar* pBuffer = b.getBuffer(3);
  EXPECT_NE(dataOf(a), dataOf(b));
  EXPECT_EQ(b.getAllocLength(), 6);  // max(requested, current length)
  pBuffer[0] = u'S';
  EXPECT_EQ(a, u"shared");
  EXPECT_EQ(b, u"Shared");
}

TEST(KvStringBuffer, GetBufferSetLength)
{
  KvString s(u"abcdef");
  // Shortening only moves the terminator to index 2; the capacity stays at 6.
  KvChar* pBuffer = s.getBufferSetLength(2);
  EXPECT_EQ(pBuffer[2], 0);
  EXPECT_EQ(s, u"ab");
  EXPECT_EQ(s.getAllocLength(), 6);
}

TEST(KvStringCompare, OrdinalAndUnsigned)
{
  struct Case {
    const KvChar* a;
    const KvChar* b;
    int expected;
  };
  // As signed 16-bit numbers 0x8000 would be negative and sort before 0x7FFF. The results are
  // exactly -1, 0 or 1, not just a sign.
  const Case cases[] = {
      {u"a", u"b", -1},    {u"", u"a", -1},           {u"b", u"a", 1},
      {u"abc", u"abc", 0}, {u"\x8000", u"\x7FFF", 1},  // unsigned order
      {u"ab", u"abc", -1}, {u"B", u"a", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(qxtest::utf8(c.a) + " vs " + qxtest::utf8(c.b));
    EXPECT_EQ(KvString(c.a).compare(c.b), c.expected);
    EXPECT_EQ(KvString(c.a).compare(KvString(c.b)), c.expected);
  }
  // The comparison stops at an embedded zero character.
  EXPECT_EQ(KvString(u"ab\0x", 4).compare(u"ab"), 0);
  // A null text compares like an empty one.
  EXPECT_EQ(KvString(u"a").compare(static_cast<const KvChar*>(nullptr)), 1);
}

TEST(KvStringCompare, IgnoringCase)
{
  struct Case {
    const KvChar* a;
    const KvChar* b;
    int expected;
  };
  // The underscore row fixes the direction of folding: 0x5F lies below a (0x61) but above A
  // (0x41), so folding to upper case would turn the result around.
  const Case cases[] = {
      {u"ABC", u"abc", 0},
      {u"abc", u"ABD", -1},
      {u"Zeta", u"alpha", 1},
      {u"\u00C9t\u00E9", u"\u00E9T\u00C9", 0},            // Latin-1 letters
      {u"\u03A3\u0391\u03A3", u"\u03C3\u03B1\u03C2", 0},  // final sigma folds with sigma
      {u"\u0416", u"\u0436", 0},                          // Cyrillic
      {u"a", u"", 1},
      {u"_", u"a", -1},  // '_' (0x5F) orders before 'a' once folded
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(qxtest::utf8(c.a) + " vs " + qxtest::utf8(c.b));
    EXPECT_EQ(KvString(c.a).iCompare(c.b), c.expected);
    // Swapping the operands must flip the sign, which checks each row from both sides.
    EXPECT_EQ(KvString(c.b).iCompare(c.a), -c.expected);
  }
}

TEST(KvStringConcat, AppendAndAdd)
{
  KvString s(u"ab");
  s += KvString(u"cd");
  s += u"ef";
  s += u'g';
  EXPECT_EQ(s, u"abcdefg");
  const int nLength = s.getLength();
  s += static_cast<KvChar>(0);  // appending the zero character does nothing
  s += static_cast<const KvChar*>(nullptr);
  EXPECT_EQ(s.getLength(), nLength);

  const KvString plusZero = KvString(u"ab") + static_cast<KvChar>(0);
  EXPECT_EQ(plusZero.getLength(), 3);  // ... while operator+ counts it
  EXPECT_EQ(KvString(u"x") + u"y", u"xy");
  EXPECT_EQ(u"x" + KvString(u"y"), u"xy");
  EXPECT_EQ(u'x' + KvString(u"y"), u"xy");
  EXPECT_TRUE(isSharedEmpty(KvString() + KvString()));
}

TEST(KvStringConcat, AppendingASharedStringToItselfKeepsBoth)
{
  KvString a(u"ab");
  KvString b(a);
  // The source is also the target, and b shares it. The result goes into new data of 2 + 2 = 4
  // characters, and b keeps the old text.
  a += a;
  EXPECT_EQ(a, u"abab");
  EXPECT_EQ(b, u"ab");
  EXPECT_EQ(a.getAllocLength(), 4);
}

TEST(KvStringConcat, AppendInPlaceWithinCapacity)
{
  KvString s;
  s.getBuffer(8);
  s.releaseBuffer(0);
  const KvChar* pBuffer = s.c_str();
  s += u"abc";
  // The first appended character overwrites the terminator of the source, so its length must be
  // known beforehand. 3 + 3 characters fit into the capacity of 8, and the buffer stays in place.
  s += s.c_str();  // the source lies inside the text being extended
  EXPECT_EQ(s, u"abcabc");
  EXPECT_EQ(s.c_str(), pBuffer);
}

TEST(KvStringAssign, SingleCharacterAndSelfPointer)
{
  KvString s(u"long text");
  s = u'q';
  EXPECT_EQ(s, u"q");
  KvString t(u"abcdef");
  // The old text must not be released or overwritten before the four characters from index 2 on
  // have been taken over.
  t = t.c_str() + 2;  // the source points into the old text
  EXPECT_EQ(t, u"cdef");
}

TEST(KvStringEmpty, EmptyReleasesTheData)
{
  KvString a(u"text");
  KvString b(a);
  // Emptying one owner only drops its reference; a keeps the text.
  b.empty();
  EXPECT_TRUE(isSharedEmpty(b));
  EXPECT_EQ(countOf(a), 1);
  KvString c;
  c.empty();  // nothing to do
  EXPECT_TRUE(isSharedEmpty(c));
}

}  // namespace
