// The code page map file reader on arbitrary file contents, served by a host whose only file is
// the fuzzer's input: initialize and the conversions that load tables on first need must never
// read outside the file or fail other than by having no tables. The tables are indexed when they
// are read, so no file, however it repeats codes, makes a look-up slow: the target reports the
// slowest input it has run when it ends, to show it.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "FuzzInput.h"
#include "module/KvRxSystemServices.h"
#include "rx/KvRxInitialize.h"
#include "stream/KvFlatMemStream.h"
#include "text/KvCharMapper.h"

namespace {

std::vector<std::uint8_t> g_file;

class MemoryHost : public KvRxSystemServices {
 public:
  void addRef() override { ++m_refs; }
  void release() override { --m_refs; }
  std::int32_t numRefs() const override { return m_refs; }
  KvSmartPtr<KvStreamBuf> createFile(const KvString&, std::uint32_t, std::uint32_t, std::uint32_t) override
  {
    // A copy, so that a reader writing through its stream could not change the next read.
    m_copy = g_file;
    return KvSmartPtr<KvStreamBuf>(KvFlatMemStream::createNew(m_copy.data(), m_copy.size()));
  }
  bool accessFile(const KvString&, std::uint32_t) override { return true; }
  std::int64_t getFileCTime(const KvString&) override { return 0; }
  std::int64_t getFileMTime(const KvString&) override { return 0; }
  std::int64_t getFileSize(const KvString&) override { return static_cast<std::int64_t>(g_file.size()); }
  KvString formatMessage(std::uint32_t, va_list*) override { return KvString(u"message"); }
  KvString installationPath() override { return KvString(u"/"); }
  KvString findFile(const KvString&) override { return KvString(); }
  KvString productName() override { return KvString(u"fuzz host"); }

 private:
  std::atomic<std::int32_t> m_refs{0};
  std::vector<std::uint8_t> m_copy;
};

MemoryHost& host()
{
  static MemoryHost* pHost = [] {
    auto* p = new MemoryHost();
    kvrxInitialize(p);
    return p;
  }();
  return *pHost;
}

struct Slowest {
  double seconds = 0;
  std::size_t size = 0;
};

Slowest& slowest()
{
  static Slowest s;
  return s;
}

void reportSlowest()
{
  std::fprintf(stderr, "charmap_file: slowest input %.3f ms (%zu bytes)\n", slowest().seconds * 1e3, slowest().size);
}

int runOne(const std::uint8_t* pData, std::size_t nSize);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
  static const bool registered = (std::atexit(reportSlowest), true);
  (void)registered;
  host();
  const auto start = std::chrono::steady_clock::now();
  const int result = runOne(pData, nSize);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (seconds > slowest().seconds)
    slowest() = Slowest{seconds, nSize};
  return result;
}

namespace {

int runOne(const std::uint8_t* pData, std::size_t nSize)
{
  host();
  g_file.assign(pData, pData + nSize);
  const KvResult result = KvCharMapper::initialize(KvString(u"fuzz.charmap"));
  QX_FUZZ_CHECK(result == eOk || result == eMapFileNotFound);

  // Characters and bytes the platform's tables lack, so that map file tables are asked for.
  const KvChar text[] = u"\u0416\u00E9\u65E5\u20AC\uE000\uFFFD";
  const char bytes[] = "\x81\x40\x8F\xA1\xFE\xFE\xC9\xA1";
  // Two code pages with tables in the seed file, a double-byte one, and one picked by the input.
  const int picked = nSize == 0 ? 0 : pData[nSize - 1] % KvCharMapper::numValidCodepages();
  for (int id :
       {static_cast<int>(CP_ANSI_1252), static_cast<int>(CP_ANSI_1258), static_cast<int>(CP_ANSI_932), picked}) {
    const auto cp = static_cast<KvCodePageId>(id);
    KvCharMapper::ByteArray narrow;
    KvCharMapper::CharArray wide;
    const int n = KvCharMapper::wideCharToMultiByte(cp, text, 6, narrow);
    QX_FUZZ_CHECK(n >= 0 && static_cast<unsigned>(n) + 1 == narrow.length());
    KvCharMapper::multiByteToWideChar(cp, bytes, 8, wide);
    KvCharMapper::isLeadByte(0x81, cp);
    KvCharMapper::isConversionSupported(cp);
  }
  // Many distinct characters and codes at once, taken from the input's own bytes (which hold the
  // tables' pairs): each asks the tables anew, so a look-up that scanned them would show here.
  std::vector<KvChar> many;
  for (std::size_t i = 0; i + 1 < nSize && many.size() < 1024; i += 2) {
    const KvChar unit = static_cast<KvChar>(pData[i] | (pData[i + 1] << 8));
    if (unit != 0)
      many.push_back(unit);
  }
  KvCharMapper::ByteArray narrow;
  KvCharMapper::CharArray wide;
  KvCharMapper::wideCharToMultiByte(CP_ANSI_1252, many.data(), static_cast<int>(many.size()), narrow);
  KvCharMapper::multiByteToWideChar(CP_ANSI_1258, reinterpret_cast<const char*>(pData),
                                    static_cast<int>(nSize < 4096 ? nSize : 4096), wide);
  return 0;
}

}  // namespace
