#include "rx/KvArray.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "QxTestSupport.h"
#include "error/KvError.h"
#include "text/KvString.h"

namespace {

using qxtest::codeOf;

typedef KvArray<int, KvMemoryAllocator<int>> IntArray;
typedef KvArray<KvString> StringArray;

// Other arrays in the process may hold the same buffer, so the tests compare this count with an
// earlier reading and not with a fixed number.
std::int32_t emptyCount() { return KvArrayBuffer::g_empty_array_buffer.refCount.load(); }

template <class TArray>
std::vector<typename TArray::value_type> contents(const TArray& array)
{
  // A vector of copied elements, independent of the array's buffer, so it can serve as the
  // "before" picture of a later change.
  return std::vector<typename TArray::value_type>(array.begin(), array.end());
}

// With nPlaces equal to n the array is full and the next insertion has to grow it; a larger
// nPlaces leaves room to insert in place. The tests choose between these two paths through this
// argument.
IntArray intsUpTo(int n, std::uint32_t nPlaces)
{
  IntArray a;
  a.reserve(nPlaces);
  for (int i = 0; i < n; ++i)
    a.append(i);
  return a;
}

// "s" and the number, e.g. s12.
KvString s(int i)
{
  std::u16string text = u"s";
  for (char c : std::to_string(i))
    text += char16_t(c);
  return KvString(text.c_str());
}

StringArray stringsUpTo(int n, std::uint32_t nPlaces)
{
  StringArray a;
  a.reserve(nPlaces);
  for (int i = 0; i < n; ++i)
    a.append(s(i));
  return a;
}

// An element that notices being moved as bytes (its self pointer goes stale), counts the live
// instances, and can be told to fail its next copies.
struct Tracked {
  static int s_nLive;
  static int s_nMovedAsBytes;
  static int s_nCopiesBeforeFailure;  // negative: never fail

  Tracked() : m_pSelf(this), m_nValue(0) { ++s_nLive; }
  explicit Tracked(int nValue) : m_pSelf(this), m_nValue(nValue) { ++s_nLive; }
  // Sets m_pSelf to the new address instead of copying it. Declaring this constructor also
  // suppresses the implicit move, so temporaries are copied and use up the failure countdown too.
  Tracked(const Tracked& other) : m_pSelf(this), m_nValue(other.value())
  {
    // Throws before s_nLive is raised. No destructor runs for an object whose constructor threw,
    // so the count stays right.
    if (s_nCopiesBeforeFailure == 0)
      throw KvError(eOutOfMemory);
    if (s_nCopiesBeforeFailure > 0)
      --s_nCopiesBeforeFailure;
    ++s_nLive;
  }
  // Assigns the value only: m_pSelf keeps naming this object, and neither the live count nor the
  // failure countdown changes.
  Tracked& operator=(const Tracked& other)
  {
    m_nValue = other.value();
    check();
    return *this;
  }
  ~Tracked()
  {
    check();
    --s_nLive;
  }
  int value() const
  {
    check();
    return m_nValue;
  }
  void check() const
  {
    // An object copied as raw bytes still carries the address of its old place, so the pointers
    // differ. Since value() and the destructor check as well, such a move is noticed at the next
    // read or at the latest on destruction.
    if (m_pSelf != this)
      ++s_nMovedAsBytes;
  }

  const Tracked* m_pSelf;
  int m_nValue;
};
int Tracked::s_nLive = 0;
int Tracked::s_nMovedAsBytes = 0;
int Tracked::s_nCopiesBeforeFailure = -1;

typedef KvArray<Tracked> TrackedArray;

class KvArrayObjectsTest : public ::testing::Test {
 protected:
  // The counters are static and would otherwise carry over from the test before.
  void SetUp() override { Tracked::s_nLive = Tracked::s_nMovedAsBytes = 0, Tracked::s_nCopiesBeforeFailure = -1; }
  void TearDown() override
  {
    // TearDown runs after the locals of the test body are gone, so an element still counted here
    // was not destroyed.
    EXPECT_EQ(Tracked::s_nLive, 0);
    EXPECT_EQ(Tracked::s_nMovedAsBytes, 0);
  }
  static std::vector<int> values(const TrackedArray& a)
  {
    std::vector<int> out;
    for (const Tracked& t : a)
      out.push_back(t.value());
    return out;
  }
};

}  // namespace

TEST(KvArrayTest, EmptyArraysShareTheStaticBufferAndAllocateNothing)
{
  const std::int32_t nBefore = emptyCount();
  {
    IntArray a;
    StringArray b;
    // Arrays of different element types share the one static buffer, hence two more references.
    EXPECT_EQ(emptyCount(), nBefore + 2);
    EXPECT_EQ(a.length(), 0u);
    EXPECT_EQ(a.physicalLength(), 0u);
    EXPECT_EQ(a.growLength(), -200);
    EXPECT_EQ(a.getPtr(), nullptr);
    EXPECT_EQ(a.asArrayPtr(), nullptr);
    IntArray c(a);
    EXPECT_EQ(emptyCount(), nBefore + 3);
    // Emptying a private array by shrinking keeps its places; it does not go back to the static one.
    b.append(KvString(u"x"));
    b.resize(0);
    EXPECT_EQ(b.physicalLength(), 1u);
    // a and c still hold the static buffer; b left it with its append, so three became two.
    EXPECT_EQ(emptyCount(), nBefore + 2);
  }
  EXPECT_EQ(emptyCount(), nBefore);
  EXPECT_EQ(KvArrayBuffer::g_empty_array_buffer.logicalLength, 0u);
  EXPECT_EQ(KvArrayBuffer::g_empty_array_buffer.physicalLength, 0u);
}

TEST(KvArrayTest, GrowthFollowsTheStepOfTheBuffer)
{
  IntArray a;
  a.append(7);
  EXPECT_EQ(a.physicalLength(), 1u);
  IntArray b = intsUpTo(10, 10);
  ASSERT_EQ(b.physicalLength(), 10u);
  b.append(10);
  // A step of -200 means growth by 200 percent of the length: 10 + 20 = 30.
  EXPECT_EQ(b.physicalLength(), 30u);
  EXPECT_EQ(b.growLength(), -200);

  IntArray stepped(0, 8);  // a positive step rounds up to its multiples
  for (int i = 0; i < 9; ++i)
    stepped.append(i);
  // Nine elements with a step of 8 need the second multiple, 16.
  EXPECT_EQ(stepped.physicalLength(), 16u);
  EXPECT_EQ(stepped.growLength(), 8);
  IntArray copy(stepped);
  copy.at(0) = 1;  // the step travels with the private copy
  EXPECT_EQ(copy.growLength(), 8);
}

TEST(KvArrayTest, NewPhysicalLengthRule)
{
  struct Case {
    std::int32_t nGrowBy;
    std::uint32_t nLogical;
    std::uint64_t nRequested;
    std::uint32_t nExpected;
  };
  const Case cases[] = {
      {-200, 0, 1, 1},
      {-200, 10, 11, 30},
      {-200, 10, 40, 40},
      {-50, 10, 11, 15},
      {0, 10, 11, 11},
      {8, 3, 9, 16},
      {8, 3, 16, 16},
      {1, 0, 5, 5},
      // Growth beyond 32 bits is cut to the largest length that still holds the request.
      {-200, 0x80000000u, 0x80000001u, 0xFFFFFFFFu},
      {0x7FFFFFFF, 0, 0x80000000u, 0xFFFFFFFEu},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KvArrayBuffer::newPhysicalLength(c.nGrowBy, c.nLogical, c.nRequested), c.nExpected)
        << c.nGrowBy << " " << c.nLogical << " " << c.nRequested;
  try {
    KvArrayBuffer::newPhysicalLength(-200, 0xFFFFFFFFu, 0x100000000ull);
    FAIL() << "a length beyond 32 bits";
  } catch (const KvError& e) {
    EXPECT_EQ(e.code(), eOutOfMemory);
  }
  // With the element type's most places: growth is cut to them, a request beyond them is refused.
  EXPECT_EQ(KvArrayBuffer::newPhysicalLength(-200, 0x10000000u, 0x10000001u, 0x1FFFFFFDu), 0x1FFFFFFDu);
  EXPECT_EQ(KvArrayBuffer::newPhysicalLength(0x40000000, 0, 5, 0x1FFFFFFDu), 0x1FFFFFFDu);
  EXPECT_EQ(KvArrayBuffer::newPhysicalLength(-200, 0x10000000u, 0x1FFFFFFDu, 0x1FFFFFFDu), 0x1FFFFFFDu);
  EXPECT_EQ(codeOf([] { KvArrayBuffer::newPhysicalLength(-200, 0, 0x1FFFFFFEu, 0x1FFFFFFDu); }), eOutOfMemory);
}

// One more element than 16 + n * sizeof(T) bytes can hold in 32 bits: every way of asking for it
// is refused with code 9 before anything is allocated (reserve and the constructor touch no
// element, so a wrongly allocated buffer would show as a missing error, not as gigabytes used),
// and the array keeps its buffer and elements.
template <class T, class A>
void expectSizeLimit(std::uint32_t nExpectedMax, const T& value)
{
  typedef KvArray<T, A> Array;
  EXPECT_EQ(Array::maxLength(), nExpectedMax);
  const std::uint32_t nTooMany = nExpectedMax + 1;
  EXPECT_EQ(codeOf([&] { Array tooBig(nTooMany); }), eOutOfMemory) << "constructor";
  Array a;
  a.append(value);
  a.append(value);
  const T* pBefore = a.getPtr();
  const std::uint32_t nPlaces = a.physicalLength();
  EXPECT_EQ(codeOf([&] { a.reserve(nTooMany); }), eOutOfMemory) << "reserve";
  EXPECT_EQ(codeOf([&] { a.resize(nTooMany); }), eOutOfMemory) << "resize";
  EXPECT_EQ(codeOf([&] { a.resize(nTooMany, value); }), eOutOfMemory) << "resize with a value";
  EXPECT_EQ(codeOf([&] { a.reserve(0xFFFFFFFFu); }), eOutOfMemory) << "reserve of the largest length";
  EXPECT_EQ(a.getPtr(), pBefore);
  EXPECT_EQ(a.physicalLength(), nPlaces);
  ASSERT_EQ(a.length(), 2u);
  EXPECT_TRUE(a.getAt(0) == value && a.getAt(1) == value);
}

TEST(KvArrayTest, BuffersBeyond32BitsAreRefusedBeforeAllocating)
{
  struct Block {
    char bytes[1000];
    bool operator==(const Block& other) const { return bytes[0] == other.bytes[0]; }
  };
  {
    SCOPED_TRACE("1-byte elements");
    expectSizeLimit<std::uint8_t, KvMemoryAllocator<std::uint8_t>>(0xFFFFFFEFu, 7);
  }
  {
    SCOPED_TRACE("2-byte elements");
    expectSizeLimit<KvChar, KvMemoryAllocator<KvChar>>(0x7FFFFFF7u, u'x');
  }
  {
    SCOPED_TRACE("8-byte elements");
    expectSizeLimit<std::uint64_t, KvMemoryAllocator<std::uint64_t>>(0x1FFFFFFDu, 7);
  }
  {
    SCOPED_TRACE("1000-byte elements");
    expectSizeLimit<Block, KvMemoryAllocator<Block>>(4294967u, Block{{'b'}});
  }
  {
    SCOPED_TRACE("objects");
    expectSizeLimit<KvString, KvObjectsAllocator<KvString>>(std::uint32_t((0xFFFFFFFFull - 16) / sizeof(KvString)),
                                                            KvString(u"kept"));
  }
}

TEST(KvArrayTest, CopiesShareUntilOneIsWritten)
{
  StringArray a = stringsUpTo(3, 3);
  StringArray b(a);
  EXPECT_EQ(a.getPtr(), b.getPtr());
  EXPECT_EQ(b.getAt(1), s(1));  // reading does not copy
  EXPECT_EQ(a.getPtr(), b.getPtr());

  b.at(0) = KvString(u"changed");
  EXPECT_NE(a.getPtr(), b.getPtr());
  EXPECT_EQ(a.getAt(0), s(0));
  EXPECT_EQ(b.getAt(0), KvString(u"changed"));

  // Every kind of change gives the writer its own buffer and leaves the other copy alone.
  IntArray base = intsUpTo(4, 4);
  const std::vector<int> original = contents(base);
  auto expectUntouched = [&](const char* pWhat, void (*change)(IntArray&)) {
    IntArray copy(base);
    change(copy);
    EXPECT_EQ(contents(base), original) << pWhat;
    EXPECT_NE(copy.getPtr(), base.getPtr()) << pWhat;
  };
  expectUntouched("at", [](IntArray& x) { x.at(1) = 9; });
  expectUntouched("asArrayPtr", [](IntArray& x) { x.asArrayPtr()[1] = 9; });
  expectUntouched("setAt", [](IntArray& x) { x.setAt(1, 9); });
  expectUntouched("insertAt", [](IntArray& x) { x.insertAt(1, 9); });
  expectUntouched("append", [](IntArray& x) { x.append(9); });
  expectUntouched("removeAt middle", [](IntArray& x) { x.removeAt(1); });
  expectUntouched("removeAt last", [](IntArray& x) { x.removeAt(3); });
  expectUntouched("shrink", [](IntArray& x) { x.resize(1); });
  expectUntouched("grow", [](IntArray& x) { x.resize(9); });
  expectUntouched("writable range-for", [](IntArray& x) {
    for (int& value : x)
      value *= 10;
  });

  // A buffer with free places: while it is shared, an append through either array must not use
  // them (the other array would see the element appear, or lose it to its own next append).
  for (bool bThroughCopy : {false, true}) {
    SCOPED_TRACE(bThroughCopy ? "through the copy" : "through the source");
    IntArray roomy(12);
    for (int i = 0; i < 4; ++i)
      roomy.append(i);
    IntArray copy(roomy);
    (bThroughCopy ? copy : roomy).append(9);
    IntArray& other = bThroughCopy ? roomy : copy;
    EXPECT_NE(copy.getPtr(), roomy.getPtr());
    EXPECT_EQ(contents(bThroughCopy ? copy : roomy), (std::vector<int>{0, 1, 2, 3, 9}));
    EXPECT_EQ(contents(other), (std::vector<int>{0, 1, 2, 3}));
    other.append(7);  // alone with the buffer again
    EXPECT_EQ(contents(other), (std::vector<int>{0, 1, 2, 3, 7}));
  }
}

TEST(KvArrayTest, WritableIterationMakesThePrivateCopyOnceAndReadingNever)
{
  StringArray a = stringsUpTo(3, 3);
  const StringArray shared(a);
  // Reading a shared array through a non-const object, with the const iterators, keeps it shared.
  for (auto it = a.cbegin(); it != a.cend(); ++it)
    EXPECT_FALSE(it->isEmpty());
  EXPECT_EQ(a.getPtr(), shared.getPtr());

  for (KvString& text : a)
    text += u"!";
  EXPECT_NE(a.getPtr(), shared.getPtr());
  EXPECT_EQ(contents(a), (std::vector<KvString>{KvString(u"s0!"), KvString(u"s1!"), KvString(u"s2!")}));
  EXPECT_EQ(contents(shared), (std::vector<KvString>{s(0), s(1), s(2)}));
  // Private now: further writable iteration keeps the buffer.
  const KvString* pBuffer = a.getPtr();
  EXPECT_EQ(&*a.begin(), pBuffer);
  EXPECT_EQ(a.end() - a.begin(), 3);

  // An empty array stays on the shared empty buffer.
  IntArray empty;
  const std::int32_t nBefore = emptyCount();
  EXPECT_EQ(empty.begin(), empty.end());
  EXPECT_EQ(emptyCount(), nBefore);
}

TEST(KvArrayTest, ResizeFillsWithZeroDefaultOrValue)
{
  IntArray a;
  a.resize(3);
  EXPECT_EQ(contents(a), (std::vector<int>{0, 0, 0}));
  // The value fills only the new places 3 and 4; the zeros already there stay.
  a.resize(5, 7);
  EXPECT_EQ(contents(a), (std::vector<int>{0, 0, 0, 7, 7}));
  const std::uint32_t nPlaces = a.physicalLength();
  a.resize(1);
  EXPECT_EQ(a.length(), 1u);
  EXPECT_EQ(a.physicalLength(), nPlaces);  // shrinking keeps the places
  a.reserve(100);
  EXPECT_EQ(a.length(), 1u);
  EXPECT_GE(a.physicalLength(), 100u);

  StringArray b;
  b.resize(2);
  EXPECT_TRUE(b.getAt(1).isEmpty());
  b.resize(4, KvString(u"v"));
  EXPECT_EQ(b.getAt(3), KvString(u"v"));
}

TEST(KvArrayTest, InsertAtAndItsErrors)
{
  IntArray a = intsUpTo(3, 3);
  a.insertAt(3, 30);  // at the length: appends
  a.insertAt(0, -1);
  a.insertAt(2, 15);
  EXPECT_EQ(contents(a), (std::vector<int>{-1, 0, 15, 1, 2, 30}));

  const std::vector<int> before = contents(a);
  try {
    // An index equal to the length is valid here, so the first bad one is length + 1. The type
    // matters as well as the code: the other index errors arrive as KvError_InvalidIndex.
    a.insertAt(a.length() + 1, 5);
    FAIL() << "insertAt beyond the end";
  } catch (const KvError_InvalidIndex&) {
    FAIL() << "insertAt beyond the end throws a plain KvError";
  } catch (const KvError& e) {
    EXPECT_EQ(e.code(), eInvalidIndex);
  }
  EXPECT_EQ(contents(a), before);
}

TEST(KvArrayTest, IndexErrorsLeaveTheArrayAlone)
{
  IntArray a = intsUpTo(2, 2);
  const IntArray& ca = a;
  // With two elements, 2 is the first index out of range.
  EXPECT_THROW(ca.getAt(2), KvError_InvalidIndex);
  EXPECT_THROW(a.at(2), KvError_InvalidIndex);
  EXPECT_THROW(a.setAt(2, 0), KvError_InvalidIndex);
  EXPECT_THROW(a.removeAt(2), KvError_InvalidIndex);
  EXPECT_THROW(IntArray().removeAt(0), KvError_InvalidIndex);
  EXPECT_EQ(contents(a), (std::vector<int>{0, 1}));
}

TEST(KvArrayTest, RemoveAt)
{
  StringArray a = stringsUpTo(4, 4);
  const KvString* pFirst = a.getPtr();
  a.removeAt(3);  // the last: only shortens
  // The array is the only owner of its buffer, so removing the last element needs no new one.
  EXPECT_EQ(a.getPtr(), pFirst);
  EXPECT_EQ(contents(a), (std::vector<KvString>{s(0), s(1), s(2)}));
  a.removeAt(0);
  EXPECT_EQ(contents(a), (std::vector<KvString>{s(1), s(2)}));
  EXPECT_EQ(a.physicalLength(), 4u);
}

// The value handed in is an element of the same array; it must be read as it was before the call,
// whether the array grows into a new buffer, stays in place or is shared.
TEST(KvArrayTest, ValuesFromTheArrayItself)
{
  {
    IntArray a = intsUpTo(5, 5);  // full: the insertion grows
    a.insertAt(0, a[3]);
    EXPECT_EQ(contents(a), (std::vector<int>{3, 0, 1, 2, 3, 4}));
    IntArray b = intsUpTo(5, 8);  // room left: the value moves up with the elements
    // Moving the elements up puts 2 into place 3, where the argument refers. Reading it only after
    // the move would insert 2 instead of 3.
    b.insertAt(1, b[3]);
    EXPECT_EQ(contents(b), (std::vector<int>{0, 3, 1, 2, 3, 4}));
    IntArray c = intsUpTo(5, 5);
    c.append(c[0]);
    // The append has already grown the buffer, so this call fills places 6 to 8 with the 4 from
    // place 4.
    c.resize(9, c[4]);
    EXPECT_EQ(contents(c), (std::vector<int>{0, 1, 2, 3, 4, 0, 4, 4, 4}));
  }
  {
    StringArray a = stringsUpTo(5, 5);
    a.insertAt(0, a[3]);
    EXPECT_EQ(contents(a), (std::vector<KvString>{s(3), s(0), s(1), s(2), s(3), s(4)}));
    StringArray b = stringsUpTo(5, 8);
    b.insertAt(2, b[4]);
    EXPECT_EQ(contents(b), (std::vector<KvString>{s(0), s(1), s(4), s(2), s(3), s(4)}));
    StringArray c = stringsUpTo(3, 3);
    c.append(c[1]);
    c.resize(6, c[0]);
    EXPECT_EQ(contents(c), (std::vector<KvString>{s(0), s(1), s(2), s(1), s(0), s(0)}));
  }
  {
    // Shared: the write moves this array off the buffer the value lies in.
    StringArray a = stringsUpTo(3, 3);
    const KvString& value = a.getAt(2);
    {
      StringArray other(a);
      // other keeps the old buffer alive while a moves to its own, so value stays readable during
      // the call. The result is s2, s1, s2, and the insertion then puts s1 in front.
      a.setAt(0, value);
      a.insertAt(0, other[1]);
    }
    EXPECT_EQ(contents(a), (std::vector<KvString>{s(1), s(2), s(1), s(2)}));
    StringArray b = stringsUpTo(3, 3);
    StringArray keep(b);
    b = StringArray();  // the only holder left is keep
    keep.insertAt(1, keep.getAt(2));
    EXPECT_EQ(contents(keep), (std::vector<KvString>{s(0), s(2), s(1), s(2)}));
  }
}

TEST(KvArrayTest, ByteSizeOverflowThrowsOutOfMemoryAndKeepsTheArray)
{
  struct Huge {
    char bytes[std::size_t(1) << 33];
  };
  KvArray<Huge, KvMemoryAllocator<Huge>> a;
  try {
    // The product is exactly 2^64, which wraps to 0 in a 64-bit size_t; unchecked, it would look
    // like a request for no bytes at all.
    a.resize(0x80000000u);  // 2^31 places of 2^33 bytes: beyond size_t
    FAIL() << "byte size overflow";
  } catch (const KvError& e) {
    EXPECT_EQ(e.code(), eOutOfMemory);
  }
  EXPECT_EQ(a.length(), 0u);
  EXPECT_EQ(a.physicalLength(), 0u);
  EXPECT_THROW(a.reserve(0xFFFFFFFFu), KvError);
  EXPECT_EQ(a.physicalLength(), 0u);
}

TEST_F(KvArrayObjectsTest, ObjectsAreConstructedCopiedAndDestroyedOneByOne)
{
  {
    TrackedArray a;
    for (int i = 0; i < 20; ++i)
      a.insertAt(a.length() / 2, Tracked(i));
    TrackedArray b(a);
    // Makes b private, so from here on a and b own separate elements and both count as live.
    b.removeAt(3);
    b.insertAt(0, b[5]);
    b.resize(30, b[2]);
    b.resize(4);
    a.resize(25);
    // a grew from 20 to 25 elements and b was cut from 30 to 4. Spare places must hold no live
    // objects, or the count would be higher.
    EXPECT_EQ(Tracked::s_nLive, 25 + 4);
    EXPECT_EQ(b.length(), 4u);
  }
}

TEST_F(KvArrayObjectsTest, FailedCopyLeavesTheArrayAsItWas)
{
  TrackedArray a;
  a.reserve(3);
  for (int i = 0; i < 3; ++i)
    a.append(Tracked(i));
  const std::vector<int> before = values(a);
  // The failure strikes at the first element, in the middle of the copying, and at the appended
  // value itself.
  for (int nGood : {0, 1, 3}) {
    Tracked::s_nCopiesBeforeFailure = nGood;  // the growth copies 3 elements, then the value
    EXPECT_THROW(a.append(Tracked(9)), KvError);
    Tracked::s_nCopiesBeforeFailure = -1;
    EXPECT_EQ(values(a), before) << nGood;
    // Only the three original elements may live: the copies made before the failure are destroyed,
    // and so is the temporary.
    EXPECT_EQ(Tracked::s_nLive, 3) << nGood;
  }
  TrackedArray shared(a);
  // Sharing copied no elements, so the countdown starts with at(0): the first element is copied
  // and the second fails.
  Tracked::s_nCopiesBeforeFailure = 1;
  EXPECT_THROW(shared.at(0), KvError);  // making the buffer private fails
  Tracked::s_nCopiesBeforeFailure = -1;
  // After the failure the array still shares its old buffer and has not taken over a half-filled
  // one.
  EXPECT_EQ(shared.getPtr(), a.getPtr());
  EXPECT_EQ(values(shared), before);
}
