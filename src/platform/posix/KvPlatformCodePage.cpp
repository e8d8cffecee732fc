#include "platform/KvPlatformCodePage.h"

#include <iconv.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <iterator>
#include <vector>

namespace kvplatform {
namespace {

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
constexpr const char* kUtf16 = "UTF-16BE";
#else
constexpr const char* kUtf16 = "UTF-16LE";
#endif

std::atomic<std::uint32_t> g_ansiCodePage{1252};

const iconv_t kClosed = reinterpret_cast<iconv_t>(-1);

// The iconv name of a platform code page number, written into name; false when there is none.
bool iconvName(std::uint32_t codePage, char (&name)[16])
{
  switch (codePage) {
    case 20127: std::snprintf(name, sizeof name, "ASCII"); return true;
    case 874: std::snprintf(name, sizeof name, "CP874"); return true;
    case 932:
    case 936:
    case 949:
    case 950: std::snprintf(name, sizeof name, "CP%u", static_cast<unsigned>(codePage)); return true;
    case 1361: std::snprintf(name, sizeof name, "JOHAB"); return true;
    case 10000: std::snprintf(name, sizeof name, "MACINTOSH"); return true;
    case 20936: std::snprintf(name, sizeof name, "GB2312"); return true;
    case 437:
    case 850:
    case 852:
    case 855:
    case 857:
    case 860:
    case 861:
    case 863:
    case 864:
    case 865:
    case 866:
    case 869: std::snprintf(name, sizeof name, "IBM%u", static_cast<unsigned>(codePage)); return true;
    default: break;
  }
  if (codePage >= 28591 && codePage <= 28599) {
    std::snprintf(name, sizeof name, "ISO-8859-%u", static_cast<unsigned>(codePage - 28590));
    return true;
  }
  if (codePage >= 1250 && codePage <= 1258) {
    std::snprintf(name, sizeof name, "CP%u", static_cast<unsigned>(codePage));
    return true;
  }
  return false;
}

std::uint32_t resolve(std::uint32_t codePage) { return (codePage == 0 || codePage == 3) ? ansiCodePage() : codePage; }

// Runs one conversion of a whole input and flushes what the converter holds back (the
// Vietnamese and Hebrew converters keep a base letter until they know whether a combining mark
// follows), then returns the converter to its initial state. The output count, or -1 on failure.
long convertOnce(iconv_t cd, const char* pIn, std::size_t inCount, char* pOut, std::size_t outSize, int& error)
{
  char* in = const_cast<char*>(pIn);  // iconv's interface is not const-correct
  std::size_t inLeft = inCount;
  char* out = pOut;
  std::size_t outLeft = outSize;
  long result = -1;
  error = 0;
  if (iconv(cd, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1))
    error = errno;
  else if (inLeft == 0 && iconv(cd, nullptr, nullptr, &out, &outLeft) != static_cast<std::size_t>(-1))
    result = static_cast<long>(outSize - outLeft);
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  return result;
}

}  // namespace

std::uint32_t ansiCodePage() noexcept { return g_ansiCodePage.load(std::memory_order_relaxed); }

void storeAnsiCodePage(std::uint32_t codePage) noexcept { g_ansiCodePage.store(codePage, std::memory_order_relaxed); }

struct CodePageConverters::Converter {
  std::uint32_t codePage;
  iconv_t encoder;  // UTF-16 to the code page
  iconv_t decoder;  // the code page to UTF-16
  bool leadBytesKnown;
  std::uint64_t leadBytes[4];
};

struct CodePageConverters::Impl {
  // A handful of code pages at most: a list searched from the most recent one.
  std::vector<Converter> converters;
  std::size_t last = 0;
};

CodePageConverters::CodePageConverters() : m_pImpl(new Impl()) {}

CodePageConverters::~CodePageConverters() { reset(); }

void CodePageConverters::reset()
{
  for (Converter& c : m_pImpl->converters) {
    if (c.encoder != kClosed)
      iconv_close(c.encoder);
    if (c.decoder != kClosed)
      iconv_close(c.decoder);
  }
  m_pImpl->converters.clear();
  m_pImpl->last = 0;
}

CodePageConverters::Converter* CodePageConverters::find(std::uint32_t codePage)
{
  codePage = resolve(codePage);
  std::vector<Converter>& list = m_pImpl->converters;
  if (m_pImpl->last < list.size() && list[m_pImpl->last].codePage == codePage)
    return list[m_pImpl->last].encoder != kClosed ? &list[m_pImpl->last] : nullptr;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].codePage == codePage) {
      m_pImpl->last = i;
      return list[i].encoder != kClosed ? &list[i] : nullptr;
    }
  }
  // First use: open both directions. A code page that fails is remembered as invalid.
  Converter c{codePage, kClosed, kClosed, false, {0, 0, 0, 0}};
  char name[16];
  if (iconvName(codePage, name)) {
    c.encoder = iconv_open(name, kUtf16);
    c.decoder = iconv_open(kUtf16, name);
    if (c.encoder == kClosed || c.decoder == kClosed) {
      if (c.encoder != kClosed)
        iconv_close(c.encoder);
      if (c.decoder != kClosed)
        iconv_close(c.decoder);
      c.encoder = c.decoder = kClosed;
    }
  }
  list.push_back(c);
  m_pImpl->last = list.size() - 1;
  return list.back().encoder != kClosed ? &list.back() : nullptr;
}

bool CodePageConverters::isValid(std::uint32_t codePage) { return find(codePage) != nullptr; }

int CodePageConverters::encodeUnit(std::uint32_t codePage, KvChar ch, unsigned char bytes[2])
{
  Converter* c = find(codePage);
  if (c == nullptr)
    return 0;
  char out[8];
  int error = 0;
  const long n = convertOnce(c->encoder, reinterpret_cast<const char*>(&ch), sizeof ch, out, sizeof out, error);
  if (n < 1 || n > 2)
    return 0;
  bytes[0] = static_cast<unsigned char>(out[0]);
  bytes[1] = n == 2 ? static_cast<unsigned char>(out[1]) : 0;
  return static_cast<int>(n);
}

bool CodePageConverters::decodeBytes(std::uint32_t codePage, const unsigned char* bytes, int count, KvChar& ch)
{
  Converter* c = find(codePage);
  if (c == nullptr || count < 1 || count > 2)
    return false;
  KvChar out[4];
  int error = 0;
  const long n = convertOnce(c->decoder, reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(count),
                             reinterpret_cast<char*>(out), sizeof out, error);
  if (n != static_cast<long>(sizeof(KvChar)))
    return false;
  ch = out[0];
  return true;
}

namespace {

struct LeadByteRange {
  unsigned char first;
  unsigned char last;
};

// The published lead-byte ranges of the double-byte code pages, as the other platform reports
// them. They include the rows of user-defined characters that iconv does not convert: drawings
// written elsewhere hold such characters, and a byte not taken as a lead byte would split each
// into two wrong characters.
bool publishedLeadBytes(std::uint32_t codePage, std::uint64_t (&set)[4])
{
  static const LeadByteRange k932[] = {{0x81, 0x9F}, {0xE0, 0xFC}};
  static const LeadByteRange kChineseKorean[] = {{0x81, 0xFE}};
  static const LeadByteRange k1361[] = {{0x84, 0xD3}, {0xD8, 0xDE}, {0xE0, 0xF9}};
  const LeadByteRange* pFirst = nullptr;
  const LeadByteRange* pLast = nullptr;
  switch (codePage) {
    case 932: pFirst = std::begin(k932), pLast = std::end(k932); break;
    case 936:
    case 949:
    case 950: pFirst = std::begin(kChineseKorean), pLast = std::end(kChineseKorean); break;
    case 1361: pFirst = std::begin(k1361), pLast = std::end(k1361); break;
    default: return false;
  }
  for (; pFirst != pLast; ++pFirst) {
    for (unsigned b = pFirst->first; b <= pFirst->last; ++b)
      set[b >> 6] |= std::uint64_t{1} << (b & 63);
  }
  return true;
}

}  // namespace

bool CodePageConverters::isLeadByte(std::uint32_t codePage, unsigned char byte)
{
  Converter* c = find(codePage);
  if (c == nullptr)
    return false;
  if (!c->leadBytesKnown) {
    // Any other code page: the bytes that its converter takes as the start of a longer sequence.
    if (!publishedLeadBytes(c->codePage, c->leadBytes)) {
      for (unsigned b = 0; b < 256; ++b) {
        const char in = static_cast<char>(b);
        char out[8];
        int error = 0;
        if (convertOnce(c->decoder, &in, 1, out, sizeof out, error) < 0 && error == EINVAL)
          c->leadBytes[b >> 6] |= std::uint64_t{1} << (b & 63);
      }
    }
    c->leadBytesKnown = true;
  }
  return (c->leadBytes[byte >> 6] >> (byte & 63)) & 1u;
}

}  // namespace kvplatform
