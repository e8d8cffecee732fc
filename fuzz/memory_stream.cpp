// Random operation sequences on a KvMemoryStream, checked after every step against a byte vector
// and a position: writes, reads, seeks from the three origins, truncation, reserve and copies.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "FuzzInput.h"
#include "error/KvError.h"
#include "stream/KvFlatMemStream.h"
#include "stream/KvMemoryStream.h"

namespace {

// Each input picks a page size from 1 to 64 and then runs up to 96 steps, each making one change
// to the stream and to the Model. Where a call may be refused, the expected outcome is worked out
// from the model and compared with what codeOf caught. checkSame then compares length, position
// and end-of-file state, also after a refusal, which must leave them unchanged. The model's
// position never passes the end of its bytes, and the offsets and subtractions below rely on that.
struct Model {
  std::vector<std::uint8_t> bytes;
  std::uint64_t position = 0;
};

// The code the stream throws, or 0.
template <class F>
int codeOf(F&& f)
{
  // Only KvError becomes a code; any other exception passes through to the caller.
  try {
    f();
  } catch (const KvError& e) {
    return e.code();
  }
  return 0;
}

void checkSame(KvMemoryStream& s, const Model& m)
{
  QX_FUZZ_CHECK(s.length() == m.bytes.size());
  QX_FUZZ_CHECK(s.tell() == m.position);
  // End of file depends on the position alone, not on a failed read: an empty stream is there at
  // once.
  QX_FUZZ_CHECK(s.isEof() == (m.position >= m.bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
  qxfuzz::FuzzInput in(pData, nSize);
  const std::uint32_t pageSize = 1 + in.below(64);
  KvSmartPtr<KvMemoryStream> s = KvMemoryStream::createNew(pageSize);
  Model m;
  // Holds the longest block used below, 299 bytes.
  std::uint8_t buffer[512];

  for (int step = 0; step < 96 && !in.empty(); ++step) {
    switch (in.below(8)) {
      case 0: {  // write a block at the position
        const std::uint32_t n = in.below(300);
        for (std::uint32_t i = 0; i < n; ++i)
          buffer[i] = in.byte();
        s->putBytes(buffer, n);
        // Grows only by the part past the end: with 10 bytes, position 8 and n = 5, the size
        // becomes 13 and bytes 8 to 12 are written.
        if (m.position + n > m.bytes.size())
          m.bytes.resize(m.position + n);
        // An empty vector's data() may be null, which memcpy must not get even for zero bytes.
        if (n != 0)
          std::memcpy(m.bytes.data() + m.position, buffer, n);
        m.position += n;
        break;
      }
      case 1: {  // read a block: all of it or nothing
        const std::uint32_t n = in.below(300);
        // Testing the position first keeps the subtraction from wrapping. With 10 bytes and
        // position 8, n = 2 fits and n = 3 does not.
        const bool fits = m.position <= m.bytes.size() && n <= m.bytes.size() - m.position;
        const int code = codeOf([&] { s->getBytes(buffer, n); });
        QX_FUZZ_CHECK(fits ? code == 0 : code == eEndOfFile);
        if (fits) {
          QX_FUZZ_CHECK(n == 0 || std::memcmp(buffer, m.bytes.data() + m.position, n) == 0);
          m.position += n;
        }
        break;
      }
      case 2: {  // seek from one of the origins, sometimes out of range
        const int type = static_cast<int>(in.below(3));
        const std::int64_t offset = static_cast<std::int64_t>(in.below(400)) - 200;
        // The cast in the seek call needs the enum values 0, 1 and 2 to mean start, current
        // position and end.
        const std::int64_t base = type == 0   ? 0
                                  : type == 1 ? static_cast<std::int64_t>(m.position)
                                              : static_cast<std::int64_t>(m.bytes.size());
        const std::int64_t target = base + offset;
        const int code = codeOf([&] { s->seek(offset, static_cast<KvDb::FilerSeekType>(type)); });
        // Seeking exactly to the end is allowed; for a target outside the range any non-zero code
        // will do.
        if (target < 0 || target > static_cast<std::int64_t>(m.bytes.size())) {
          QX_FUZZ_CHECK(code != 0);
        } else {
          QX_FUZZ_CHECK(code == 0);
          m.position = static_cast<std::uint64_t>(target);
        }
        break;
      }
      case 3:  // cut at the position
        s->truncate();
        m.bytes.resize(m.position);
        break;
      case 4:  // reserve changes no content
        s->reserve(in.below(2000));
        break;
      case 5: {  // single bytes
        if (m.position < m.bytes.size()) {
          QX_FUZZ_CHECK(s->getByte() == m.bytes[m.position]);
          ++m.position;
        } else {
          const std::uint8_t b = in.byte();
          s->putByte(b);
          m.bytes.push_back(b);
          ++m.position;
        }
        break;
      }
      case 6: {  // copy a range into a flat stream over a buffer
        // The extra byte keeps the buffer non-empty when the stream is empty.
        std::vector<std::uint8_t> target(m.bytes.size() + 1);
        KvSmartPtr<KvFlatMemStream> flat = KvFlatMemStream::createNew(target.data(), target.size());
        // Both bounds can reach one past the length, so the refusal is met too.
        const std::uint64_t a = in.below(static_cast<std::uint32_t>(m.bytes.size() + 2));
        const std::uint64_t b = in.below(static_cast<std::uint32_t>(m.bytes.size() + 2));
        const int code = codeOf([&] { s->copyDataTo(flat.get(), a, b); });
        // Two zeros mean "from the position to the end", not an empty range: with 10 bytes and
        // position 4, bytes 4 to 9 are copied and the position becomes 10.
        if (a == 0 && b == 0) {
          QX_FUZZ_CHECK(code == 0);
          QX_FUZZ_CHECK(m.position == m.bytes.size() ||
                        std::memcmp(target.data(), m.bytes.data() + m.position, m.bytes.size() - m.position) == 0);
          // Tested before the reversed range, as the end-of-file error wins: with 10 bytes, a = 11
          // and b = 3 gives eEndOfFile.
          m.position = m.bytes.size();
        } else if (a > m.bytes.size() || b > m.bytes.size()) {
          QX_FUZZ_CHECK(code == eEndOfFile);
        } else if (b < a) {
          QX_FUZZ_CHECK(code == eInvalidInput);
        } else {
          QX_FUZZ_CHECK(code == 0);
          QX_FUZZ_CHECK(a == b || std::memcmp(target.data(), m.bytes.data() + a, b - a) == 0);
          // The position moves to b even when a == b and nothing is copied.
          m.position = b;
        }
        break;
      }
      default:
        s->rewind();
        m.position = 0;
        break;
    }
    checkSame(*s, m);
  }
  return 0;
}
