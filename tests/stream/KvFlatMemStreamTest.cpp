/*
 * Exercises a stream laid over a caller's fixed block of memory, so nothing here may grow. The
 * fixture lends one small buffer to the streams under test, and codeOf turns a thrown error into a
 * code that can be compared. Most checks come in pairs: an operation that would cross the end must
 * fail with its code, and tell() or length() must then show that nothing moved. RecordingStream
 * stands at the receiving end of copies, and GrowingProbe reaches the append that a plain stream
 * refuses.
 */
#include "stream/KvFlatMemStream.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "QxTestSupport.h"
#include "rx/KvRxObjectImpl.h"

namespace {

using qxtest::codeOf;

// Records what reaches it through putBytes.
class RecordingStream : public KvStreamBuf {
 public:
  void putBytes(const void* p, std::uint32_t n) override
  {
    const auto* pBytes = static_cast<const std::uint8_t*>(p);
    calls.emplace_back(pBytes, pBytes + n);
  }
  // One entry for each putBytes call, so a test sees how the data was divided as well as the bytes
  // themselves.
  std::vector<std::vector<std::uint8_t>> calls;
};

class KvFlatMemStreamTest : public ::testing::Test {
 protected:
  // Larger than the lengths the tests hand out and zeroed, so a write past a stream's end lands in
  // the array and shows as a non-zero byte.
  std::array<std::uint8_t, 16> buffer{};
};

TEST_F(KvFlatMemStreamTest, CoversExactlyTheGivenBytesFromThePosition)
{
  KvSmartPtr<KvFlatMemStream> s = KvFlatMemStream::createNew(buffer.data(), 10, 0);
  EXPECT_EQ(s->length(), 10u);
  for (std::uint8_t i = 0; i < 10; ++i)
    s->putByte(i);
  EXPECT_TRUE(s->isEof());
  EXPECT_EQ(codeOf([&] { s->putByte(99); }), eEndOfFile);
  EXPECT_EQ(buffer[10], 0);  // nothing written past the block
  EXPECT_EQ(s->tell(), 10u);

  KvSmartPtr<KvFlatMemStream> t = KvFlatMemStream::createNew(buffer.data(), 10, 4);
  EXPECT_EQ(t->tell(), 4u);
  // The length argument counts from the start position: 10 bytes from position 4 end at 14, still
  // inside the 16-byte buffer.
  EXPECT_EQ(t->length(), 14u);
  EXPECT_EQ(t->seek(0, KvDb::kSeekFromEnd), 14u);
  EXPECT_TRUE(t->desc() == KvStreamBuf::desc());  // no descriptor of its own
}

TEST_F(KvFlatMemStreamTest, ReadsAndWritesBlocksAndFailsWithoutMoving)
{
  KvSmartPtr<KvFlatMemStream> s = KvFlatMemStream::createNew(buffer.data(), 8);
  const std::uint8_t text[] = {1, 2, 3, 4, 5};
  s->putBytes(text, 5);
  // 5 + 4 = 9 exceeds 8, so the whole block is refused; no partial write may advance the position.
  EXPECT_EQ(codeOf([&] { s->putBytes(text, 4); }), eEndOfFile);
  EXPECT_EQ(s->tell(), 5u);
  s->rewind();
  std::uint8_t out[8] = {};
  s->getBytes(out, 3);
  EXPECT_EQ(out[2], 3);
  EXPECT_EQ(s->getByte(), 4);
  EXPECT_EQ(codeOf([&] { s->getBytes(out, 5); }), eEndOfFile);
  EXPECT_EQ(s->tell(), 4u);
  // A null pointer is an error only when bytes are asked for; the zero-byte call below must pass.
  EXPECT_EQ(codeOf([&] { s->getBytes(nullptr, 1); }), eNullObjectPointer);
  s->getBytes(nullptr, 0);
  EXPECT_EQ(s->tell(), 4u);
}

struct SeekCase {
  std::int64_t offset;
  std::int32_t type;
  KvResult code;
  std::uint64_t position;  // after the seek (unchanged on failure: 3)
};

TEST_F(KvFlatMemStreamTest, SeekTargetsAndTheirLimits)
{
  // Each case starts at position 3 of 10 bytes, so {8, 1} aims at 11 and {-4, 1} at -1. The two
  // extreme offsets check that the target is not computed with a sum that overflows into range.
  const SeekCase cases[] = {
      {0, 0, eOk, 0},
      {10, 0, eOk, 10},
      {11, 0, eEndOfFile, 3},
      {-1, 0, eEndOfFile, 3},
      {2, 1, eOk, 5},
      {-3, 1, eOk, 0},
      {-4, 1, eEndOfFile, 3},
      {8, 1, eEndOfFile, 3},
      {0, 2, eOk, 10},
      {-10, 2, eOk, 0},
      {1, 2, eEndOfFile, 3},
      {std::numeric_limits<std::int64_t>::min(), 2, eEndOfFile, 3},
      {std::numeric_limits<std::int64_t>::max(), 1, eEndOfFile, 3},
      {0, 3, eInvalidInput, 3},
  };
  for (const SeekCase& c : cases) {
    // A new stream for each case, so one seek's result cannot shift the next case's start.
    KvSmartPtr<KvFlatMemStream> s = KvFlatMemStream::createNew(buffer.data(), 10);
    s->seek(3, KvDb::kSeekFromStart);
    EXPECT_EQ(codeOf([&] { s->seek(c.offset, static_cast<KvDb::FilerSeekType>(c.type)); }), c.code)
        << c.offset << " type " << c.type;
    EXPECT_EQ(s->tell(), c.position) << c.offset << " type " << c.type;
  }
}

TEST_F(KvFlatMemStreamTest, CopyDataToHandsTheRangeOverInOneCallWithoutMoving)
{
  for (std::uint8_t i = 0; i < 10; ++i)
    buffer[i] = i;
  KvSmartPtr<KvFlatMemStream> s = KvFlatMemStream::createNew(buffer.data(), 10);
  s->seek(7, KvDb::kSeekFromStart);
  KvStaticRxObject<RecordingStream> other;
  s->copyDataTo(&other, 2, 6);
  ASSERT_EQ(other.calls.size(), 1u);
  // The end is exclusive: 2 to 6 gives four bytes. The position stays at 7, whereas the base
  // class's copy leaves its source at the end of the range.
  EXPECT_EQ(other.calls[0], (std::vector<std::uint8_t>{2, 3, 4, 5}));
  EXPECT_EQ(s->tell(), 7u);

  s->copyDataTo(&other);  // from the position to the end
  EXPECT_EQ(other.calls.back(), (std::vector<std::uint8_t>{7, 8, 9}));
  s->seek(0, KvDb::kSeekFromEnd);
  s->copyDataTo(&other, 0, 0);  // at the end: nothing
  s->copyDataTo(&other, 6, 2);  // end before start: nothing
  EXPECT_EQ(other.calls.size(), 2u);

  EXPECT_EQ(codeOf([&] { s->copyDataTo(&other, 2, 11); }), eEndOfFile);
  EXPECT_EQ(codeOf([&] { s->copyDataTo(nullptr, 2, 6); }), eNullObjectPointer);
  EXPECT_EQ(other.calls.size(), 2u);
}

TEST_F(KvFlatMemStreamTest, BadSetUpAndTheDefaultsItKeeps)
{
  KvSmartPtr<KvFlatMemStream> s = KvFlatMemStream::createNew(buffer.data(), 4);
  // The largest 64-bit value plus 1 wraps to 0, so the set-up has to detect the overflow and not
  // just compare the sum.
  EXPECT_EQ(codeOf([&] { s->init(buffer.data(), std::numeric_limits<std::uint64_t>::max(), 1); }), eInvalidInput);
  EXPECT_EQ(codeOf([&] { s->init(nullptr, 4, 0); }), eInvalidInput);
  EXPECT_EQ(s->length(), 4u);  // unchanged by the refused set-ups
  EXPECT_EQ(codeOf([&] { s->fileName(); }), eNotImplemented);
  EXPECT_EQ(codeOf([&] { s->truncate(); }), eNotImplemented);
  EXPECT_EQ(s->getShareMode(), 0u);

  // Never given a block, the stream must behave as an empty one.
  KvStaticRxObject<KvFlatMemStream> empty;
  EXPECT_EQ(empty.length(), 0u);
  EXPECT_TRUE(empty.isEof());
  EXPECT_EQ(codeOf([&] { empty.getByte(); }), eEndOfFile);
}

// Growth belongs to derived classes; the base refuses it.
class GrowingProbe : public KvFlatMemStream {
 public:
  void tryAppend() { append(1); }
};

TEST_F(KvFlatMemStreamTest, AppendIsRefused)
{
  KvStaticRxObject<GrowingProbe> probe;
  EXPECT_EQ(codeOf([&] { probe.tryAppend(); }), eAppendNotSupported);
}

}  // namespace
