// KvFlatMemStream against a byte vector and positions: two streams over overlapping windows of
// one block, seeks from the three origins with offsets up to the 64-bit limits, reads, writes
// from the block itself, and copyDataTo into itself and into the overlapping stream. A third
// stream stands near the top of the 64-bit range, where only its arithmetic is exercised (it has
// no bytes to read). Every failing call must throw before it changes anything.
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "FuzzInput.h"
#include "error/KvError.h"
#include "stream/KvFlatMemStream.h"

namespace {

// Checks stream calls against a second 64-byte vector and a record of each stream's window and
// position. The entry point fills the block from the input, copies it to the model, places two
// windows, runs the seeks near 2^64 once, and then steps until the input ends. Each step works out
// from the model whether its call must succeed, then applies it to both sides or expects a given
// error and no change. Block and model are equal between steps, so expected bytes can come from
// the model alone.
constexpr std::size_t kBlock = 64;
// Wide enough for any position plus any offset, so that the model cannot wrap.
__extension__ typedef __int128 Wide;

// The position never exceeds the length, so length - position is the room left and cannot wrap.
struct Model {
  std::size_t begin;  // the window's first byte in the block
  std::uint64_t length, position;
};

std::int64_t offsetFrom(qxfuzz::FuzzInput& in)
{
  static const std::int64_t extremes[] = {std::numeric_limits<std::int64_t>::max(),
                                          std::numeric_limits<std::int64_t>::min(),
                                          std::numeric_limits<std::int64_t>::min() + 1,
                                          std::numeric_limits<std::int64_t>::max() - 1,
                                          -1,
                                          1,
                                          0};
  // About a third of the draws take an extreme value. The rest lie between -68 and 67, just enough
  // to overshoot a 64-byte window at either end.
  if (in.byte() % 3 == 0)
    return extremes[in.below(7)];
  return static_cast<std::int64_t>(in.below(2 * kBlock + 8)) - static_cast<std::int64_t>(kBlock + 4);
}

// The expected target of a seek, or false when it lies outside [0, length].
bool target(const Model& m, std::int64_t offset, int type, std::uint64_t& to)
{
  // Type 0 counts from the start, 1 from the position, and anything else from the end, so callers
  // must keep invalid types away.
  const Wide base = type == 0 ? 0 : type == 1 ? m.position : m.length;
  const Wide wanted = base + offset;
  // The end itself is a valid target. With length 10 and position 4, an offset of 6 from the
  // position gives 10 and is accepted, while 7 is refused.
  if (wanted < 0 || wanted > static_cast<Wide>(m.length))
    return false;
  to = static_cast<std::uint64_t>(wanted);
  return true;
}

template <class F>
void expectThrowUnchanged(F&& f, KvResult code, std::vector<std::uint8_t>& block, KvFlatMemStream& stream,
                          const Model& m)
{
  // The whole block is copied, so a partial write before the throw is noticed even outside the
  // stream's window.
  const std::vector<std::uint8_t> before = block;
  try {
    f();
  } catch (const KvError& error) {
    QX_FUZZ_CHECK(error.code() == code);
    QX_FUZZ_CHECK(block == before && stream.tell() == m.position);
    return;
  }
  // Stands outside the try and is reached only when the call did not throw.
  QX_FUZZ_CHECK(false);
}

void step(qxfuzz::FuzzInput& in, std::vector<std::uint8_t>& block, std::vector<std::uint8_t>& model,
          KvFlatMemStream* streams[2], Model models[2])
{
  const int s = in.byte() % 2;
  KvFlatMemStream& stream = *streams[s];
  Model& m = models[s];
  switch (in.byte() % 6) {
    case 0: {
      const std::int64_t offset = offsetFrom(in);
      // Type 3 is no valid origin and must be refused as invalid input, whatever the offset. The
      // test for type < 3 comes first so that target never sees it.
      const int type = in.byte() % 4;
      std::uint64_t to = 0;
      if (type < 3 && target(m, offset, type, to)) {
        QX_FUZZ_CHECK(stream.seek(offset, static_cast<KvDb::FilerSeekType>(type)) == to);
        m.position = to;
      } else {
        expectThrowUnchanged([&] { stream.seek(offset, static_cast<KvDb::FilerSeekType>(type)); },
                             type < 3 ? eEndOfFile : eInvalidInput, block, stream, m);
      }
      break;
    }
    case 1: {
      // Up to 67 bytes, more than the longest window, so a read can fail even from position 0.
      const std::uint32_t n = in.below(kBlock + 4);
      // One byte more than is read, so that the buffer is never empty, even for n = 0.
      std::vector<std::uint8_t> out(n + 1);
      if (n <= m.length - m.position) {
        stream.getBytes(out.data(), n);
        // The test for n == 0 comes first because a window ending at the block's end, with its
        // position there, would index one past the model.
        QX_FUZZ_CHECK(n == 0 || std::memcmp(out.data(), &model[m.begin + m.position], n) == 0);
        m.position += n;
      } else {
        expectThrowUnchanged([&] { stream.getBytes(out.data(), n); }, eEndOfFile, block, stream, m);
      }
      break;
    }
    case 2: {  // write bytes taken from the block itself, overlapping the destination or not
      const std::size_t from = in.below(kBlock);
      const std::uint32_t n = in.below(static_cast<std::uint32_t>(kBlock - from + 1));
      if (n <= m.length - m.position) {
        // The expected bytes are copied out first, since source and destination may overlap and
        // the stream must write what stood there before the call.
        const std::vector<std::uint8_t> source(model.begin() + from, model.begin() + from + n);
        stream.putBytes(block.data() + from, n);
        std::copy(source.begin(), source.end(), model.begin() + m.begin + m.position);
        m.position += n;
      } else {
        expectThrowUnchanged([&] { stream.putBytes(block.data() + from, n); }, eEndOfFile, block, stream, m);
      }
      break;
    }
    case 3: {  // copyDataTo into itself or into the other stream
      const int d = in.byte() % 2;
      Model& dm = models[d];
      std::uint64_t start = in.below(kBlock + 2), end = in.below(kBlock + 2);
      if (in.byte() % 4 == 0)
        start = end = 0;
      // When start and end are both 0, the range runs from the position to the end; otherwise they
      // are positions in the stream. With length 10 and position 4, 0 and 0 stand for 4 to 10, six
      // bytes.
      const std::uint64_t from = start == 0 && end == 0 ? m.position : start;
      const std::uint64_t to = start == 0 && end == 0 ? m.length : end;
      if (from > m.length || to > m.length) {
        expectThrowUnchanged([&] { stream.copyDataTo(streams[d], start, end); }, eEndOfFile, block, stream, m);
        break;
      }
      // A range whose end lies before its start copies nothing; without the test the unsigned
      // difference would wrap.
      const std::uint64_t n = to > from ? to - from : 0;
      if (n > dm.length - dm.position) {
        // Here the range is good but the destination lacks room: six bytes do not fit at position
        // 3 of length 8. Neither the destination nor the source may have moved.
        expectThrowUnchanged([&] { stream.copyDataTo(streams[d], start, end); }, eEndOfFile, block, *streams[d], dm);
        QX_FUZZ_CHECK(stream.tell() == m.position);
        break;
      }
      const std::vector<std::uint8_t> source(model.begin() + m.begin + from, model.begin() + m.begin + from + n);
      stream.copyDataTo(streams[d], start, end);
      std::copy(source.begin(), source.end(), model.begin() + dm.begin + dm.position);
      dm.position += n;
      // Copying leaves the source's position alone, even when the range began there. Only a stream
      // copying into itself moves, as the destination.
      QX_FUZZ_CHECK(stream.tell() == m.position || d == s);
      break;
    }
    case 4:
      if (m.position < m.length) {
        QX_FUZZ_CHECK(stream.getByte() == model[m.begin + m.position]);
        ++m.position;
      } else {
        expectThrowUnchanged([&] { stream.getByte(); }, eEndOfFile, block, stream, m);
      }
      break;
    default: {
      const std::uint8_t value = in.byte();
      if (m.position < m.length) {
        stream.putByte(value);
        model[m.begin + m.position++] = value;
      } else {
        expectThrowUnchanged([&] { stream.putByte(value); }, eEndOfFile, block, stream, m);
      }
      break;
    }
  }
  // The whole block is compared, so a write outside the window shows as well. Both streams are
  // checked because a call on one must not move the other, except as the destination of a copy.
  QX_FUZZ_CHECK(block == model);
  for (int k = 0; k < 2; ++k) {
    QX_FUZZ_CHECK(streams[k]->tell() == models[k].position);
    QX_FUZZ_CHECK(streams[k]->isEof() == (models[k].position == models[k].length));
  }
}

// A stream whose positions lie near 2^64: seeks only.
void highStream(qxfuzz::FuzzInput& in, std::uint8_t* pAnyByte)
{
  // The length is 2^64 - 1, - 2 or - 3, and the position at most 2 below it.
  const std::uint64_t length = std::numeric_limits<std::uint64_t>::max() - in.below(3);
  const std::uint64_t position = length - in.below(3);
  // The third argument is the starting position, and the total length is that plus the size given,
  // so at most 2 bytes are claimed. The seeks must not touch memory.
  KvSmartPtr<KvFlatMemStream> pStream = KvFlatMemStream::createNew(pAnyByte, length - position, position);
  KvFlatMemStream& stream = *pStream;
  Model m{0, length, position};
  QX_FUZZ_CHECK(stream.length() == length && stream.tell() == position);
  for (int k = 0; k < 8 && !in.empty(); ++k) {
    const std::int64_t offset = offsetFrom(in);
    const int type = in.byte() % 3;
    std::uint64_t to = 0;
    if (target(m, offset, type, to)) {
      QX_FUZZ_CHECK(stream.seek(offset, static_cast<KvDb::FilerSeekType>(type)) == to);
      // The new position is the base for the next seek. From the start, the largest offset leads
      // to 2^63 - 1; the same offset from there gives 2^64 - 2, which is valid only if the length
      // reaches that far.
      m.position = to;
    } else {
      try {
        stream.seek(offset, static_cast<KvDb::FilerSeekType>(type));
        QX_FUZZ_CHECK(false);
      } catch (const KvError& error) {
        QX_FUZZ_CHECK(error.code() == eEndOfFile && stream.tell() == m.position);
      }
    }
  }
  // A length beyond 64 bits is refused.
  try {
    // The smallest case is 2 + (2^64 - 2) = 2^64, one more than 64 bits hold. The refused init
    // must leave the stream's position as it was.
    stream.init(pAnyByte, 2 + in.below(5), std::numeric_limits<std::uint64_t>::max() - 1);
    QX_FUZZ_CHECK(false);
  } catch (const KvError& error) {
    QX_FUZZ_CHECK(error.code() == eInvalidInput && stream.tell() == m.position);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
  qxfuzz::FuzzInput in(pData, nSize);
  std::vector<std::uint8_t> block(kBlock);
  for (auto& b : block)
    b = in.byte();
  std::vector<std::uint8_t> model = block;
  Model models[2];
  // Both streams start empty and get their windows from init below, so init on an existing stream
  // is exercised too.
  KvSmartPtr<KvFlatMemStream> first = KvFlatMemStream::createNew(nullptr, 0);
  KvSmartPtr<KvFlatMemStream> second = KvFlatMemStream::createNew(nullptr, 0);
  KvFlatMemStream* streams[2] = {first.get(), second.get()};
  for (int k = 0; k < 2; ++k) {
    const std::size_t begin = in.below(kBlock);
    const std::uint64_t length = in.below(static_cast<std::uint32_t>(kBlock - begin + 1));
    const std::uint64_t position = in.below(static_cast<std::uint32_t>(length + 1));
    // The block's bytes are the stream's from position 0.
    streams[k]->init(block.data() + begin, length - position, position);
    models[k] = Model{begin, length, position};
  }
  // Gets a real address from the block, but only seeks, so the block still equals the model when
  // the steps begin.
  highStream(in, block.data());
  while (!in.empty())
    step(in, block, model, streams, models);
  return 0;
}
