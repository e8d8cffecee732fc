/*
 * Tests what the stream base class supplies by itself: the primitives that refuse, the small
 * operations built on those primitives, and the block copy between two streams. Small derived
 * streams stand in for real ones. One overrides nothing, one works over a vector and logs its
 * calls, and a pair handles more than 4 GiB without storing it. The copy tests read from a paged
 * memory stream into the logging one, so the content, the block sizes and the source's final
 * position can all be checked.
 */
#include "stream/KvStreamBuf.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "QxTestSupport.h"
#include "error/KvError.h"
#include "rx/KvRxObjectImpl.h"
#include "stream/KvMemoryStream.h"

namespace {

using qxtest::codeOf;

// A stream that provides nothing: every default is the base class's.
class BareStream : public KvStreamBuf {};

// A stream that provides only the primitives, over a vector, and records every call, so that the
// defaults built on them can be checked.
class VectorStream : public KvStreamBuf {
 public:
  std::uint64_t length() override { return bytes.size(); }
  std::uint64_t seek(std::int64_t offset, KvDb::FilerSeekType type) override
  {
    // Logged before the range check, so a call that fails is recorded as well.
    calls.push_back("seek");
    const std::uint64_t base = type == KvDb::kSeekFromStart     ? 0
                               : type == KvDb::kSeekFromCurrent ? position
                                                                : bytes.size();
    // Unsigned arithmetic lets one comparison catch both ends: from position 2, an offset of -3
    // wraps to the largest 64-bit value, which is greater than any size.
    const std::uint64_t target = base + static_cast<std::uint64_t>(offset);
    if (target > bytes.size())
      throw KvError(eEndOfFile);
    position = target;
    return position;
  }
  void getBytes(void* p, std::uint32_t n) override
  {
    calls.push_back("getBytes");
    if (position + n > bytes.size())
      throw KvError(eEndOfFile);
    // memcpy may not be given null pointers even for zero bytes, and an empty vector's data() can
    // be null.
    if (n != 0)
      std::memcpy(p, bytes.data() + position, n);
    position += n;
  }
  void putBytes(const void* p, std::uint32_t n) override
  {
    calls.push_back("putBytes");
    putSizes.push_back(n);
    const auto* pIn = static_cast<const std::uint8_t*>(p);
    // Grows only when the write passes the end; overwriting inside keeps the size.
    if (position + n > bytes.size())
      bytes.resize(position + n);
    std::copy(pIn, pIn + n, bytes.begin() + static_cast<std::ptrdiff_t>(position));
    position += n;
  }

  std::vector<std::uint8_t> bytes;
  std::uint64_t position = 0;
  std::vector<const char*> calls;
  std::vector<std::uint32_t> putSizes;
};

TEST(KvStreamBuf, PrimitivesThrowNotImplemented)
{
  KvSmartPtr<BareStream> stream = KvRxObjectImpl<BareStream>::createObject();
  std::uint8_t byte = 0;
  struct Case {
    const char* name;
    std::function<void()> call;
  };
  const Case cases[] = {
      {"fileName", [&] { stream->fileName(); }},
      {"length", [&] { stream->length(); }},
      {"truncate", [&] { stream->truncate(); }},
      {"seek", [&] { stream->seek(0, KvDb::kSeekFromStart); }},
      {"getBytes", [&] { stream->getBytes(&byte, 1); }},
      {"putBytes", [&] { stream->putBytes(&byte, 1); }},
      // The defaults built on the primitives fail with them.
      {"tell", [&] { stream->tell(); }},
      {"isEof", [&] { stream->isEof(); }},
      {"rewind", [&] { stream->rewind(); }},
      {"getByte", [&] { stream->getByte(); }},
      {"putByte", [&] { stream->putByte(1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(codeOf(c.call), eNotImplemented);
  }
  // Unlike the primitives, the share mode has a working default.
  EXPECT_EQ(stream->getShareMode(), 0u);
}

TEST(KvStreamBuf, DefaultsAreBuiltOnThePrimitives)
{
  KvSmartPtr<VectorStream> stream = KvRxObjectImpl<VectorStream>::createObject();
  stream->putByte(0x41);
  stream->putByte(0x42);
  EXPECT_EQ(stream->bytes, (std::vector<std::uint8_t>{0x41, 0x42}));
  EXPECT_EQ(stream->tell(), 2u);
  EXPECT_TRUE(stream->isEof());
  stream->rewind();
  EXPECT_EQ(stream->position, 0u);
  EXPECT_FALSE(stream->isEof());
  EXPECT_EQ(stream->getByte(), 0x41);
  // The four seeks are one each from tell, the first isEof, rewind and the second isEof. length()
  // is not logged, so its use does not appear here.
  EXPECT_EQ(stream->calls,
            (std::vector<const char*>{"putBytes", "putBytes", "seek", "seek", "seek", "seek", "getBytes"}));
}

struct CopyFixture : testing::Test {
  void SetUp() override
  {
    for (int i = 0; i < 10000; ++i)
      source.push_back(static_cast<std::uint8_t>(i * 7));
    // Pages of 1000 do not divide the 4096-byte copy blocks, so each full block has to be gathered
    // from several pages. The position is left at the end, and each test seeks before it copies.
    stream = KvMemoryStream::createNew(1000);
    stream->putBytes(source.data(), static_cast<std::uint32_t>(source.size()));
    destination = KvRxObjectImpl<VectorStream>::createObject();
  }
  // The half-open range [from, to), the same convention as copyDataTo's start and end.
  std::vector<std::uint8_t> slice(std::size_t from, std::size_t to) const
  {
    return std::vector<std::uint8_t>(source.begin() + static_cast<std::ptrdiff_t>(from),
                                     source.begin() + static_cast<std::ptrdiff_t>(to));
  }

  std::vector<std::uint8_t> source;
  KvSmartPtr<KvMemoryStream> stream;
  KvSmartPtr<VectorStream> destination;
};

TEST_F(CopyFixture, WholeStreamInBlocksOfAtMost4096)
{
  // Start and end both 0 mean "from the position", not "everything"; without the rewind there
  // would be nothing to copy.
  stream->rewind();
  stream->copyDataTo(destination.get(), 0, 0);
  EXPECT_EQ(destination->bytes, source);
  // 4096 + 4096 + 1808 = 10000: the last block is cut to what remains.
  EXPECT_EQ(destination->putSizes, (std::vector<std::uint32_t>{4096, 4096, 1808}));
  EXPECT_EQ(stream->tell(), 10000u);
}

TEST_F(CopyFixture, BothZeroCopiesTheRestFromThePosition)
{
  stream->seek(9000, KvDb::kSeekFromStart);
  stream->copyDataTo(destination.get());
  EXPECT_EQ(destination->bytes, slice(9000, 10000));
  stream->copyDataTo(destination.get());  // at the end: nothing
  EXPECT_EQ(destination->bytes.size(), 1000u);
}

TEST_F(CopyFixture, RangeLeavesTheSourceAfterIt)
{
  stream->seek(3, KvDb::kSeekFromStart);
  stream->copyDataTo(destination.get(), 10, 20);
  EXPECT_EQ(destination->bytes, slice(10, 20));
  EXPECT_EQ(stream->tell(), 20u);
  stream->copyDataTo(destination.get(), 5000, 5000);  // empty range: only the seek
  EXPECT_EQ(stream->tell(), 5000u);
  EXPECT_EQ(destination->bytes.size(), 10u);
  // A non-zero end makes this a true range from 0, so the position of 5000 is ignored and all
  // 10000 bytes join the 10 already there.
  stream->copyDataTo(destination.get(), 0, 10000);
  EXPECT_EQ(destination->bytes.size(), 10010u);
}

TEST_F(CopyFixture, BadRangesCopyNothingAndMoveNothing)
{
  stream->seek(123, KvDb::kSeekFromStart);
  struct Case {
    const char* name;
    std::uint64_t start;
    std::uint64_t end;
    KvResult code;
  };
  // Only two zeros together mean the rest of the stream. A start of 10 with an end of 0 is an
  // ordinary range that ends before it starts.
  const Case cases[] = {
      {"end beyond the length", 0, 10001, eEndOfFile},
      {"start beyond the length", 10001, 10002, eEndOfFile},
      {"end before start", 20, 10, eInvalidInput},
      {"start without end", 10, 0, eInvalidInput},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(codeOf([&] { stream->copyDataTo(destination.get(), c.start, c.end); }), c.code);
    EXPECT_TRUE(destination->bytes.empty());
    EXPECT_EQ(stream->tell(), 123u);
  }
  // The destination is checked before the source is moved to the start of the range.
  EXPECT_EQ(codeOf([&] { stream->copyDataTo(nullptr, 0, 10); }), eNullObjectPointer);
  EXPECT_EQ(stream->tell(), 123u);
}

// A source of 4 GiB + 10 bytes that makes its bytes up and a destination that only counts them:
// the copy must deliver every byte, which a 32-bit count would not.
class HugeSource : public KvStreamBuf {
 public:
  static constexpr std::uint64_t kLength = (std::uint64_t{1} << 32) + 10;
  std::uint64_t length() override { return kLength; }
  std::uint64_t seek(std::int64_t offset, KvDb::FilerSeekType type) override
  {
    if (type == KvDb::kSeekFromStart)
      position = static_cast<std::uint64_t>(offset);
    else if (type == KvDb::kSeekFromCurrent)
      position += static_cast<std::uint64_t>(offset);
    return position;
  }
  void getBytes(void* p, std::uint32_t n) override
  {
    if (position + n > kLength)
      throw KvError(eEndOfFile);
    // One byte per block is enough, as the sink never looks at the data; filling 4 GiB would only
    // slow the test.
    static_cast<std::uint8_t*>(p)[0] = static_cast<std::uint8_t>(position);
    position += n;
  }
  std::uint64_t position = 0;
};

class CountingSink : public KvStreamBuf {
 public:
  void putBytes(const void*, std::uint32_t n) override { total += n; }
  std::uint64_t total = 0;
};

TEST(KvStreamBuf, CopyCountsIn64Bits)
{
  KvSmartPtr<HugeSource> source = KvRxObjectImpl<HugeSource>::createObject();
  KvSmartPtr<CountingSink> sink = KvRxObjectImpl<CountingSink>::createObject();
  source->copyDataTo(sink.get(), 0, 0);
  // A count cut to 32 bits would stop at 10.
  EXPECT_EQ(sink->total, HugeSource::kLength);
  EXPECT_EQ(source->position, HugeSource::kLength);
  sink->total = 0;
  // 2^32 + 5 bytes, still beyond 32 bits, this time with an explicit range. The source stands at
  // its end from the first copy, so the start has to be sought.
  source->copyDataTo(sink.get(), 5, HugeSource::kLength);
  EXPECT_EQ(sink->total, HugeSource::kLength - 5);
}

}  // namespace
