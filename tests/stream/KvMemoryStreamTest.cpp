/*
 * Tests a growable stream that keeps its bytes in a chain of equal pages. Helpers fill a stream
 * with a predictable pattern, read blocks back and report the capacity, so each test can follow
 * position, length and pages held as three separate things. The edges get most attention: a
 * position exactly at a page end, where there may be no current page, and failed calls, which must
 * leave everything as it was. The last test runs thousands of random operations on a stream and a
 * plain vector side by side and compares them after each step.
 */
#include "stream/KvMemoryStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "QxTestSupport.h"
#include "error/KvError.h"
#include "rx/KvRxObjectImpl.h"

namespace {

using qxtest::codeOf;

// Bytes whose value depends on their index and the seed. The term i >> 8 keeps the sequence from
// repeating every 256 bytes: with seed 1, byte 0 is 7, byte 256 is 8 and byte 1024 is 11. A read
// from the wrong page therefore does not match by accident at the same offset.
std::vector<std::uint8_t> pattern(std::size_t n, std::uint32_t seed = 1)
{
  std::vector<std::uint8_t> bytes(n);
  for (std::size_t i = 0; i < n; ++i)
    bytes[i] = static_cast<std::uint8_t>((i * 131 + seed * 7 + (i >> 8)) & 0xFF);
  return bytes;
}

// Leaves the position at the end of what it wrote, so a caller must seek or rewind before reading.
// With the default page size, 3000 bytes take three pages, the last holding 952.
KvSmartPtr<KvMemoryStream> streamWith(const std::vector<std::uint8_t>& bytes, std::uint32_t pageSize = 1024)
{
  KvSmartPtr<KvMemoryStream> stream = KvMemoryStream::createNew(pageSize);
  stream->putBytes(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  return stream;
}

// Reads exactly n bytes or lets the stream's exception through; it never returns a short block.
std::vector<std::uint8_t> read(KvStreamBuf& stream, std::uint32_t n)
{
  std::vector<std::uint8_t> bytes(n);
  stream.getBytes(bytes.data(), n);
  return bytes;
}

// reserve(0) never appends, so it reports the capacity: the number of pages held × page size.
std::uint64_t capacityOf(KvMemoryStream& stream) { return stream.reserve(0); }

TEST(KvMemoryStream, NewStreamIsEmpty)
{
  KvSmartPtr<KvMemoryStream> stream = KvMemoryStream::createNew();
  EXPECT_EQ(stream->length(), 0u);
  EXPECT_EQ(stream->tell(), 0u);
  EXPECT_TRUE(stream->isEof());
  EXPECT_EQ(stream->pageSize(), 1024u);
  // Pages come with the first write or reserve, not with the stream.
  EXPECT_EQ(capacityOf(*stream), 0u);
  EXPECT_EQ(codeOf([&] { stream->getByte(); }), eEndOfFile);
  std::uint8_t byte = 0;
  EXPECT_EQ(codeOf([&] { stream->getBytes(&byte, 1); }), eEndOfFile);
  EXPECT_EQ(stream->seek(0, KvDb::kSeekFromEnd), 0u);
  stream->truncate();  // no current page: nothing to cut
  EXPECT_EQ(stream->length(), 0u);
  EXPECT_EQ(stream->getShareMode(), 0u);
  EXPECT_EQ(KvMemoryStream::createNew(4096)->pageSize(), 4096u);
}

TEST(KvMemoryStream, FileNameCarriesTheAddress)
{
  KvSmartPtr<KvMemoryStream> stream = KvMemoryStream::createNew();
  const std::string name = qxtest::utf8(stream->fileName());
  // 14 characters of prefix, 16 hexadecimal digits and 4 of extension, 34 in all. The fixed width
  // is what lets the substr calls below cut at constant offsets.
  ASSERT_EQ(name.size(), 14u + 16u + 4u) << name;
  EXPECT_EQ(name.substr(0, 14), "MemoryStream0x");
  EXPECT_EQ(name.substr(30), ".TMP");
  EXPECT_EQ(std::stoull(name.substr(14, 16), nullptr, 16),
            reinterpret_cast<std::uintptr_t>(static_cast<KvMemoryStream*>(stream.get())));
  EXPECT_EQ(name.substr(14, 16).find_first_of("abcdef"), std::string::npos) << "upper-case digits";
}

TEST(KvMemoryStream, RegisteredWithoutPseudoConstructor)
{
  // The parent is registered before the class derived from it, and the two are unregistered in
  // reverse order at the end.
  KvStreamBuf::rxInit();
  KvMemoryStream::rxInit();
  EXPECT_EQ(KvMemoryStream::desc()->myParent(), KvStreamBuf::desc());
  EXPECT_EQ(KvStreamBuf::desc()->myParent(), KvRxObject::desc());
  EXPECT_EQ(codeOf([] { KvMemoryStream::createObject(); }), eNotImplemented) << "made only by createNew";
  KvSmartPtr<KvMemoryStream> stream = KvMemoryStream::createNew();
  EXPECT_TRUE(stream->isKindOf(KvStreamBuf::desc()));
  EXPECT_EQ(KvMemoryStream::cast(stream.get()).get(), stream.get());
  // Drops the test's reference before the class descriptors are taken down.
  stream.release();
  KvMemoryStream::rxUninit();
  KvStreamBuf::rxUninit();
}

TEST(KvMemoryStream, PageSizeRules)
{
  EXPECT_EQ(codeOf([] { KvMemoryStream::createNew(0); }), eInvalidInput);
  KvSmartPtr<KvMemoryStream> stream = KvMemoryStream::createNew(16);
  // The page size may change only while the stream holds no page, since existing pages were made
  // at the old size. The single putByte below is enough to fix it at 32.
  stream->setPageSize(32);  // no pages yet
  EXPECT_EQ(stream->pageSize(), 32u);
  stream->putByte(1);
  EXPECT_EQ(codeOf([&] { stream->setPageSize(64); }), eNotApplicable);
  EXPECT_EQ(stream->pageSize(), 32u);
  stream->setPageSize(32);  // unchanged size: allowed
  // Zero is reported as invalid input even though pages exist, so the check of the value comes
  // before the check for pages.
  EXPECT_EQ(codeOf([&] { stream->setPageSize(0); }), eInvalidInput);
}

TEST(KvMemoryStream, WritingExactlyOnePageLeavesNoCurrentPage)
{
  // Exactly one page full: the position equals the length and no page lies under it. The next
  // write has to append one, which is when the capacity goes from 1024 to 2048.
  const std::vector<std::uint8_t> bytes = pattern(1024);
  KvSmartPtr<KvMemoryStream> stream = streamWith(bytes);
  EXPECT_EQ(stream->tell(), 1024u);
  EXPECT_EQ(stream->length(), 1024u);
  EXPECT_EQ(capacityOf(*stream), 1024u) << "no page appended in advance";
  EXPECT_EQ(codeOf([&] { stream->getByte(); }), eEndOfFile);
  stream->putByte(0xAB);
  EXPECT_EQ(capacityOf(*stream), 2048u);
  EXPECT_EQ(stream->length(), 1025u);
  stream->seek(1023, KvDb::kSeekFromStart);
  EXPECT_EQ(stream->getByte(), bytes[1023]);
  EXPECT_EQ(stream->getByte(), 0xAB);
  EXPECT_TRUE(stream->isEof());
}

TEST(KvMemoryStream, ByteAtATimeAcrossPageEnds)
{
  const std::vector<std::uint8_t> bytes = pattern(100);
  KvSmartPtr<KvMemoryStream> stream = KvMemoryStream::createNew(8);
  for (std::uint8_t b : bytes)
    stream->putByte(b);
  EXPECT_EQ(stream->length(), 100u);
  // 100 bytes in pages of 8 need 13 pages, and 13 × 8 = 104.
  EXPECT_EQ(capacityOf(*stream), 104u);
  stream->rewind();
  std::vector<std::uint8_t> back;
  while (!stream->isEof())
    back.push_back(stream->getByte());
  EXPECT_EQ(back, bytes);
}

TEST(KvMemoryStream, ReadsAndSeeksOfAThreePageStream)
{
  const std::vector<std::uint8_t> bytes = pattern(3000);
  KvSmartPtr<KvMemoryStream> stream = streamWith(bytes);
  EXPECT_EQ(stream->seek(1500, KvDb::kSeekFromStart), 1500u);
  EXPECT_EQ(read(*stream, 10), std::vector<std::uint8_t>(bytes.begin() + 1500, bytes.begin() + 1510));
  EXPECT_EQ(stream->tell(), 1510u);
  EXPECT_EQ(stream->seek(-1, KvDb::kSeekFromEnd), 2999u);
  EXPECT_EQ(stream->getByte(), bytes[2999]);
  EXPECT_TRUE(stream->isEof());
  // A read that ends exactly at a page end moves on to the next page.
  stream->seek(1000, KvDb::kSeekFromStart);
  EXPECT_EQ(read(*stream, 24), std::vector<std::uint8_t>(bytes.begin() + 1000, bytes.begin() + 1024));
  EXPECT_EQ(stream->getByte(), bytes[1024]);
  // A read spanning all three pages.
  stream->seek(5, KvDb::kSeekFromStart);
  // Takes 1019 bytes from the first page, 1024 from the second and 947 from the third, 2990
  // together.
  EXPECT_EQ(read(*stream, 2990), std::vector<std::uint8_t>(bytes.begin() + 5, bytes.begin() + 2995));
}

TEST(KvMemoryStream, SeekErrorsChangeNothing)
{
  KvSmartPtr<KvMemoryStream> stream = streamWith(pattern(3000));
  // A position inside the second page, away from both ends, so that a wrongly moved position is
  // noticed in either direction.
  stream->seek(1234, KvDb::kSeekFromStart);
  struct Case {
    const char* name;
    std::int64_t offset;
    std::int32_t type;
    KvResult code;
  };
  // The relative cases miss by exactly one: 1234 + 1767 = 3001, 1234 - 1235 = -1 and 3000 - 3001 =
  // -1. The type is kept as a plain integer so that values outside the three seek types can be
  // passed.
  const Case cases[] = {
      {"beyond the length", 3001, 0, eEndOfFile},
      {"beyond the length from the end", 1, 2, eEndOfFile},
      {"beyond the length from here", 1767, 1, eEndOfFile},
      {"before the start from here", -1235, 1, eEndOfFile},
      {"before the start from the end", -3001, 2, eEndOfFile},
      {"negative from the start", -1, 0, eEndOfFile},
      {"most negative", INT64_MIN, 1, eEndOfFile},
      {"seek type 3", 0, 3, eInvalidInput},
      {"seek type -1", 10, -1, eInvalidInput},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(codeOf([&] { stream->seek(c.offset, static_cast<KvDb::FilerSeekType>(c.type)); }), c.code);
    EXPECT_EQ(stream->tell(), 1234u);
  }
  // tell() alone would not show a changed current page; the byte read proves that page and offset
  // still agree with the reported position.
  EXPECT_EQ(stream->getByte(), pattern(3000)[1234]);
  EXPECT_EQ(stream->seek(3000, KvDb::kSeekFromStart), 3000u) << "the length itself is a valid target";
}

TEST(KvMemoryStream, SeeksFromEveryKnownPageFindTheRightByte)
{
  // 64 pages of 16 bytes. Targets near the first page, near the last page and near the current
  // page in both directions make the walk start from each of the three.
  const std::vector<std::uint8_t> bytes = pattern(1024, 3);
  KvSmartPtr<KvMemoryStream> stream = streamWith(bytes, 16);
  struct Step {
    std::int64_t offset;
    KvDb::FilerSeekType type;
    std::uint64_t expected;
  };
  // Relative steps build on the step before: 500, then +17 gives 517, then -40 gives 477. Targets
  // 15 and 16 lie on either side of the first page end, and 1008 is the first byte of the last
  // page (63 × 16).
  const Step steps[] = {
      {500, KvDb::kSeekFromStart, 500},   {17, KvDb::kSeekFromCurrent, 517},  {-40, KvDb::kSeekFromCurrent, 477},
      {3, KvDb::kSeekFromStart, 3},       {-2, KvDb::kSeekFromEnd, 1022},     {-600, KvDb::kSeekFromCurrent, 422},
      {-16, KvDb::kSeekFromEnd, 1008},    {15, KvDb::kSeekFromStart, 15},     {16, KvDb::kSeekFromStart, 16},
      {-1, KvDb::kSeekFromCurrent, 15},   {0, KvDb::kSeekFromEnd, 1024},      {-1024, KvDb::kSeekFromCurrent, 0},
      {700, KvDb::kSeekFromCurrent, 700}, {1000, KvDb::kSeekFromStart, 1000}, {-999, KvDb::kSeekFromEnd, 25},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "seek(" << s.offset << ", " << s.type << ")");
    // Each step reads the byte at the target and steps back, so relative offsets count from it.
    ASSERT_EQ(stream->seek(s.offset, s.type), s.expected);
    ASSERT_EQ(stream->tell(), s.expected);
    // At 1024 there is no byte to read, so only the end is checked and the position stays there
    // for the following step of -1024.
    if (s.expected < bytes.size()) {
      ASSERT_EQ(stream->getByte(), bytes[s.expected]);
      stream->seek(-1, KvDb::kSeekFromCurrent);
    } else {
      ASSERT_TRUE(stream->isEof());
    }
  }
  // Seeking to the end of the last page leaves no current page: the next write appends one.
  stream->seek(0, KvDb::kSeekFromEnd);
  stream->putByte(7);
  // 64 full pages and the appended one: 65 × 16 = 1040.
  EXPECT_EQ(capacityOf(*stream), 1040u);
  stream->seek(-1, KvDb::kSeekFromCurrent);
  EXPECT_EQ(stream->getByte(), 7);
}

TEST(KvMemoryStream, OverwritingInsideKeepsTheLength)
{
  std::vector<std::uint8_t> bytes = pattern(300);
  KvSmartPtr<KvMemoryStream> stream = streamWith(bytes, 64);
  // Another seed than the stream's content, so overwritten bytes can be told from old ones.
  const std::vector<std::uint8_t> patch = pattern(130, 9);
  stream->seek(60, KvDb::kSeekFromStart);
  // Bytes 60 to 189 touch three pages: 4 bytes at the end of the first, 64 in the second and 62 in
  // the third.
  stream->putBytes(patch.data(), 130);
  std::copy(patch.begin(), patch.end(), bytes.begin() + 60);
  EXPECT_EQ(stream->length(), 300u);
  EXPECT_EQ(stream->tell(), 190u);
  // An overwrite that runs past the end extends the stream.
  stream->seek(-10, KvDb::kSeekFromEnd);
  stream->putBytes(patch.data(), 130);
  // The write began at 290, so the last 10 old bytes are replaced and 120 are new: 290 + 130 =
  // 420.
  bytes.resize(290);
  bytes.insert(bytes.end(), patch.begin(), patch.end());
  EXPECT_EQ(stream->length(), 420u);
  stream->rewind();
  EXPECT_EQ(read(*stream, 420), bytes);
}

TEST(KvMemoryStream, GetBytesPastTheEndChangesNothing)
{
  const std::vector<std::uint8_t> bytes = pattern(100);
  KvSmartPtr<KvMemoryStream> stream = streamWith(bytes, 32);
  stream->seek(90, KvDb::kSeekFromStart);
  // The filler shows whether the 10 available bytes were copied before the call failed; the length
  // has to be checked before any copying.
  std::vector<std::uint8_t> out(11, 0xEE);
  EXPECT_EQ(codeOf([&] { stream->getBytes(out.data(), 11); }), eEndOfFile);
  EXPECT_EQ(out, std::vector<std::uint8_t>(11, 0xEE));
  EXPECT_EQ(stream->tell(), 90u);
  // In 32 bits 90 + 0xFFFFFFFF wraps to 89, which would seem to lie within the 100 bytes. The end
  // of the read has to be computed more widely or compared by subtraction.
  EXPECT_EQ(codeOf([&] { stream->getBytes(out.data(), 0xFFFFFFFFu); }), eEndOfFile);
  stream->getBytes(out.data(), 0);  // nothing asked, nothing happens
  EXPECT_EQ(read(*stream, 10), std::vector<std::uint8_t>(bytes.begin() + 90, bytes.end()));
  stream->seek(0, KvDb::kSeekFromStart);
  EXPECT_EQ(codeOf([&] { stream->getBytes(nullptr, 1); }), eInvalidInput);
  EXPECT_EQ(codeOf([&] { stream->putBytes(nullptr, 1); }), eInvalidInput);
  EXPECT_EQ(stream->length(), 100u);
}

TEST(KvMemoryStream, TruncateInsideAPageAndAtABoundary)
{
  const std::vector<std::uint8_t> bytes = pattern(3000);
  {
    KvSmartPtr<KvMemoryStream> stream = streamWith(bytes);
    // 1500 lies in the second page, which is kept whole as capacity, while the page after it goes.
    stream->seek(1500, KvDb::kSeekFromStart);
    stream->truncate();
    EXPECT_EQ(stream->length(), 1500u);
    EXPECT_EQ(stream->tell(), 1500u);
    EXPECT_EQ(capacityOf(*stream), 2048u) << "the third page is freed";
    EXPECT_EQ(stream->reserve(2048), 2048u);
    EXPECT_TRUE(stream->isEof());
    EXPECT_EQ(codeOf([&] { stream->seek(1501, KvDb::kSeekFromStart); }), eEndOfFile);
    stream->putBytes(bytes.data(), 1000);  // grows again from the cut
    EXPECT_EQ(stream->length(), 2500u);
    stream->seek(1499, KvDb::kSeekFromStart);
    // These two bytes straddle the cut: the last one kept and the first one written after it.
    EXPECT_EQ(read(*stream, 2), (std::vector<std::uint8_t>{bytes[1499], bytes[0]}));
  }
  {
    // At a page start the page holding the position stays, empty, as capacity.
    KvSmartPtr<KvMemoryStream> stream = streamWith(bytes);
    stream->seek(1024, KvDb::kSeekFromStart);
    stream->truncate();
    EXPECT_EQ(stream->length(), 1024u);
    EXPECT_EQ(capacityOf(*stream), 2048u);
    // The empty page left by the cut takes this byte, so the capacity does not rise.
    stream->putByte(0x55);
    EXPECT_EQ(capacityOf(*stream), 2048u);
    stream->rewind();
    stream->truncate();
    EXPECT_EQ(stream->length(), 0u);
    // Cutting at 0 follows the same rule: the first page holds the position and stays, the second
    // is freed.
    EXPECT_EQ(capacityOf(*stream), 1024u);
  }
  {
    // At the end of the chain there is no current page: nothing happens.
    KvSmartPtr<KvMemoryStream> stream = streamWith(pattern(2048));
    stream->truncate();
    EXPECT_EQ(stream->length(), 2048u);
    EXPECT_EQ(capacityOf(*stream), 2048u);
  }
}

TEST(KvMemoryStream, ReservedPagesAreUsedByLaterWrites)
{
  KvSmartPtr<KvMemoryStream> stream = KvMemoryStream::createNew();
  // Rounded up to whole pages: 5000 bytes need five pages of 1024. The smaller request that
  // follows must not give any back.
  EXPECT_EQ(stream->reserve(5000), 5120u);
  EXPECT_EQ(stream->reserve(100), 5120u);
  EXPECT_EQ(stream->length(), 0u);
  EXPECT_EQ(codeOf([&] { stream->seek(1, KvDb::kSeekFromStart); }), eEndOfFile) << "capacity is not length";
  const std::vector<std::uint8_t> bytes = pattern(5120);
  stream->putBytes(bytes.data(), 5120);
  // The write fills the five reserved pages exactly; a sixth would mean it had appended instead of
  // using them.
  EXPECT_EQ(capacityOf(*stream), 5120u);
  stream->rewind();
  EXPECT_EQ(read(*stream, 5120), bytes);
}

// Random operations against a vector model, with a page size small enough for every operation to
// cross pages often.
TEST(KvMemoryStream, AgreesWithAVectorModel)
{
  // A fixed seed repeats the same sequence of operations on each run, so a failing step can be
  // reproduced.
  std::mt19937 random(20240607);
  // With size 1 every byte ends a page, and 7 is no power of two, so page and offset must come
  // from a real division.
  for (std::uint32_t pageSize : {1u, 7u, 64u}) {
    SCOPED_TRACE(testing::Message() << "page size " << pageSize);
    KvSmartPtr<KvMemoryStream> stream = KvMemoryStream::createNew(pageSize);
    std::vector<std::uint8_t> model;
    // The model's own position. Each branch below updates it only when the stream's call is
    // expected to succeed.
    std::uint64_t position = 0;
    for (int step = 0; step < 3000; ++step) {
      // Out of ten: three block writes, two block reads, three seeks, one single byte, and one
      // that truncates a quarter of the time. Cuts are kept rare so that the stream has a chance
      // to grow between them.
      const unsigned op = random() % 10;
      if (op < 3) {
        // The size may be 0, where data() can be null; such a write must be accepted and change
        // nothing.
        const std::vector<std::uint8_t> data = pattern(random() % 200, static_cast<std::uint32_t>(step));
        stream->putBytes(data.data(), static_cast<std::uint32_t>(data.size()));
        if (model.size() < position + data.size())
          model.resize(position + data.size());
        std::copy(data.begin(), data.end(), model.begin() + static_cast<std::ptrdiff_t>(position));
        position += data.size();
      } else if (op < 5) {
        const std::uint32_t n = random() % 150;
        if (position + n > model.size()) {
          std::vector<std::uint8_t> out(n);
          ASSERT_EQ(codeOf([&] { stream->getBytes(out.data(), n); }), eEndOfFile);
        } else {
          ASSERT_EQ(read(*stream, n),
                    std::vector<std::uint8_t>(model.begin() + static_cast<std::ptrdiff_t>(position),
                                              model.begin() + static_cast<std::ptrdiff_t>(position + n)));
          position += n;
        }
      } else if (op < 8) {
        // Up to 19 beyond the length, so some seeks must fail. The target is chosen first and
        // turned into an offset: with length 100 and position 40, target 70 becomes 70, +30 or -30
        // depending on the type.
        const std::int64_t target = static_cast<std::int64_t>(random() % (model.size() + 20));
        const auto type = static_cast<KvDb::FilerSeekType>(random() % 3);
        const std::int64_t base = type == KvDb::kSeekFromStart     ? 0
                                  : type == KvDb::kSeekFromCurrent ? static_cast<std::int64_t>(position)
                                                                   : static_cast<std::int64_t>(model.size());
        if (static_cast<std::uint64_t>(target) > model.size()) {
          ASSERT_EQ(codeOf([&] { stream->seek(target - base, type); }), eEndOfFile);
        } else {
          ASSERT_EQ(stream->seek(target - base, type), static_cast<std::uint64_t>(target));
          position = static_cast<std::uint64_t>(target);
        }
      } else if (op < 9) {
        if (position < model.size()) {
          ASSERT_EQ(stream->getByte(), model[position]);
          ++position;
        } else {
          stream->putByte(static_cast<std::uint8_t>(step));
          model.push_back(static_cast<std::uint8_t>(step));
          ++position;
        }
      } else if (random() % 4 == 0) {
        stream->truncate();
        // Cutting at the position leaves it at the new end, so the model's position needs no
        // change.
        model.resize(position);
      }
      // Runs after refused operations too, which is how the loop checks that a failure moved
      // nothing.
      ASSERT_EQ(stream->tell(), position);
      ASSERT_EQ(stream->length(), model.size());
      ASSERT_GE(capacityOf(*stream), model.size());
      // One spare page is allowed because a cut at a page start keeps the page under the position:
      // with pages of 7, cutting at 14 leaves 21.
      ASSERT_LE(capacityOf(*stream), model.size() + pageSize) << "truncate gives its pages back";
    }
    stream->rewind();
    EXPECT_EQ(read(*stream, static_cast<std::uint32_t>(model.size())), model);
  }
}

}  // namespace
