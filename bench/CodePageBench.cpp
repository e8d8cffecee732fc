// Whole-text code page conversion against glibc's iconv, over 1 Mi characters of text: iconv over
// the whole buffer, and iconv called once per character (what a converter without tables costs).
#include <benchmark/benchmark.h>

#include <iconv.h>

#include <cstdint>
#include <string>
#include <vector>

#include "text/KvCharMapper.h"

namespace {

// Generates three fixed texts, each built on first use and then kept, and runs them through
// KvCharMapper and iconv in both directions. Narrow input for the reverse direction is made
// beforehand with KvCharMapper itself, so both sides of a pair read identical bytes. Buffers and
// inputs are prepared before the timed loop, which leaves only the conversion inside it.
// Throughput is counted in input bytes, two per character for UTF-16 and the actual size for
// narrow text, so rates compare within one direction.
constexpr int kLength = 1 << 20;

// A small deterministic generator, so that every run converts the same text.
class Random {
 public:
  std::uint32_t next()
  {
    // A linear congruential step, wrapping modulo 2^32. The low bits of such a generator repeat
    // with short periods, so the shift drops eight of them and returns the upper 24.
    m_state = m_state * 1664525u + 1013904223u;
    return m_state >> 8;
  }
  template <std::size_t N>
  char16_t pick(const char16_t (&set)[N])
  {
    // N counts the literal's terminating null, which must not be picked: for u"ab" N is 3 and the
    // index is 0 or 1.
    return set[next() % (N - 1)];
  }

 private:
  // Each text function makes its own Random from this seed, so a text does not depend on which
  // others were built before it.
  std::uint32_t m_state = 12345;
};

// Mostly ASCII, 5 % Latin letters: the text of a drawing in a Western code page.
const std::u16string& latinText()
{
  // The library may call a benchmark function several times to settle the iteration count. The
  // static is filled by the first call only, and callers get a reference that stays valid.
  static const std::u16string text = [] {
    static const char16_t ascii[] = u"abcdefghijklmnopqrstuvwxyz ABCDEFGHIJ 0123456789.,;-";
    static const char16_t latin[] = u"\u00E9\u00E8\u00E0\u00F6\u00FC\u00E4\u00DF\u00E7\u00F1\u00C9\u00D6\u00C5\u00F8";
    Random random;
    std::u16string t;
    for (int i = 0; i < kLength; ++i)
      t += random.next() % 100 < 5 ? random.pick(latin) : random.pick(ascii);
    return t;
  }();
  return text;
}

// Japanese text: kana and kanji, with ASCII spaces, digits and half-width katakana now and then.
const std::u16string& japaneseText()
{
  static const std::u16string text = [] {
    static const char16_t kana[] =
        u"\u3042\u3044\u3046\u3048\u304A\u304B\u304D\u304F\u3051\u3053\u3055\u3057\u3059\u305B\u305D\u305F"
        u"\u3061\u3064\u3066\u3068\u306A\u306B\u306C\u306D\u306E\u30A2\u30A4\u30A6\u30A8\u30AA\u30AB\u30AD";
    static const char16_t kanji[] =
        u"\u65E5\u672C\u8A9E\u6587\u5B57\u56F3\u9762\u8A2D\u8A08\u5EFA\u7BC9\u5BF8\u6CD5\u7DDA\u5186\u5F27"
        u"\u5C64\u8272\u5C3A\u5EA6\u90E8\u54C1\u756A\u53F7\u6750\u6599\u9AD8\u5E45\u5965\u884C\u4E0A\u4E0B";
    // Code page 932 stores these in one byte and the kana and kanji above in two, so the narrow
    // text mixes both sizes.
    static const char16_t other[] = u" 0123456789\uFF71\uFF72\uFF73";
    Random random;
    std::u16string t;
    for (int i = 0; i < kLength; ++i) {
      const std::uint32_t r = random.next() % 100;
      // One draw splits the range: 0 to 44 gives kana (45 %), 45 to 84 kanji (40 %), 85 to 99 the
      // rest (15 %).
      t += r < 45 ? random.pick(kana) : (r < 85 ? random.pick(kanji) : random.pick(other));
    }
    return t;
  }();
  return text;
}

// Text for UTF-8: ASCII, Latin, Greek and CJK.
const std::u16string& mixedText()
{
  static const std::u16string text = [] {
    static const char16_t ascii[] = u"abcdefghijklmnopqrstuvwxyz 0123456789";
    // The first six take two bytes in UTF-8 and the last five take three. None needs a surrogate
    // pair, so one UTF-16 unit is one character here too.
    static const char16_t wider[] = u"\u00E9\u00F6\u00DF\u03A3\u03B1\u0416\u65E5\u672C\u8A9E\u4E2D\uAC00";
    Random random;
    std::u16string t;
    for (int i = 0; i < kLength; ++i)
      t += random.next() % 100 < 80 ? random.pick(ascii) : random.pick(wider);
    return t;
  }();
  return text;
}

std::string narrowOf(KvCodePageId id, const std::u16string& text)
{
  // The buffer gets the bound for this length, and the returned count then cuts the string to the
  // bytes really written.
  std::vector<char> out(KvCharMapper::wideCharToMultiByteBound(static_cast<int>(text.size())));
  const int n = KvCharMapper::wideCharToMultiByte(id, text.data(), static_cast<int>(text.size()), out.data(),
                                                  static_cast<int>(out.size()));
  return std::string(out.data(), static_cast<std::size_t>(n));
}

std::string utf8Of(const std::u16string& text)
{
  std::vector<char> out(KvCharMapper::unicodeToUtf8Bound(static_cast<int>(text.size())));
  const int n =
      KvCharMapper::unicodeToUtf8(text.data(), static_cast<int>(text.size()), out.data(), static_cast<int>(out.size()));
  return std::string(out.data(), static_cast<std::size_t>(n));
}

// Passes kLength rather than text.size(), so the text must hold at least kLength units, as the
// three generated texts do.
void toNarrowOurs(benchmark::State& state, KvCodePageId id, const std::u16string& text)
{
  std::vector<char> out(KvCharMapper::wideCharToMultiByteBound(kLength));
  for (auto _ : state) {
    const int n = KvCharMapper::wideCharToMultiByte(id, text.data(), kLength, out.data(), static_cast<int>(out.size()));
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(out.data());
  }
  // Two bytes for each UTF-16 unit read, 2 MiB per iteration. The iconv cases for this direction
  // pass the same figure.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kLength * 2);
}

void toWideOurs(benchmark::State& state, KvCodePageId id, const std::string& bytes)
{
  const int length = static_cast<int>(bytes.size());
  std::vector<KvChar> out(KvCharMapper::multiByteToWideCharBound(length));
  for (auto _ : state) {
    const int n = KvCharMapper::multiByteToWideChar(id, bytes.data(), length, out.data(), static_cast<int>(out.size()));
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(out.data());
  }
  // Here the input is narrow, so its own byte count is used, whatever the size of the UTF-16
  // result.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * length);
}

// iconv over the whole input each iteration (the converter opened once, reset each time).
void iconvBuffer(benchmark::State& state, const char* to, const char* from, const std::string& in, std::int64_t bytes)
{
  iconv_t cd = iconv_open(to, from);
  // iconv_open reports failure as (iconv_t)-1, not null. Returning here skips both the loop and
  // iconv_close, which needs a valid descriptor.
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    state.SkipWithError("iconv_open failed");
    return;
  }
  // Four times the input leaves ample room: the largest growth in these cases is one narrow byte
  // becoming one two-byte UTF-16 unit.
  std::vector<char> out(in.size() * 4 + 16);
  for (auto _ : state) {
    // iconv advances both pointers and lowers both counts, so all four are set afresh in every
    // iteration. The cast only fits its char** parameter; the input is not written.
    char* pIn = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    char* pOut = out.data();
    std::size_t outLeft = out.size();
    // The error value also covers input that cannot be converted and a full output buffer, so a
    // partial conversion is not reported as a time.
    if (iconv(cd, &pIn, &inLeft, &pOut, &outLeft) == static_cast<std::size_t>(-1)) {
      state.SkipWithError("iconv failed");
      break;
    }
    // A call without input puts the descriptor back in its initial state, ready for the next
    // iteration.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    benchmark::DoNotOptimize(out.data());
  }
  iconv_close(cd);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes);
}

// iconv called once for each character: unitSizes lists the bytes of each input character.
void iconvPerChar(benchmark::State& state, const char* to, const char* from, const std::string& in,
                  const std::vector<std::uint8_t>& unitSizes, std::int64_t bytes)
{
  // The sizes must add up to in.size(), because pIn moves through the input only by what each call
  // consumes. Sizes 2, 1, 2 read bytes 0-1, then 2, then 3-4.
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    state.SkipWithError("iconv_open failed");
    return;
  }
  std::vector<char> out(in.size() * 4 + 16);
  for (auto _ : state) {
    char* pIn = const_cast<char*>(in.data());
    char* pOut = out.data();
    std::size_t outLeft = out.size();
    for (std::uint8_t size : unitSizes) {
      // A fresh count for each character, since iconv lowers it; the input pointer, output pointer
      // and remaining room carry over from call to call.
      std::size_t inLeft = size;
      iconv(cd, &pIn, &inLeft, &pOut, &outLeft);
    }
    benchmark::DoNotOptimize(out.data());
  }
  iconv_close(cd);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes);
}

std::string utf16Bytes(const std::u16string& text)
{
  // Copies the units in memory order, which matches the "UTF-16LE" named in the iconv calls on a
  // little-endian machine. Naming the byte order also keeps a byte order mark out of the data.
  return std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2);
}

// Holds only because the texts have no surrogate pairs; a pair would need one entry of 4.
std::vector<std::uint8_t> wideUnitSizes() { return std::vector<std::uint8_t>(kLength, 2); }

std::vector<std::uint8_t> narrowUnitSizes(KvCodePageId id, const std::string& bytes)
{
  std::vector<std::uint8_t> sizes;
  for (std::size_t i = 0; i < bytes.size();) {
    // The walk has to start at the first byte and step over whole characters, because a trail byte
    // in 932 can have the value of a lead byte. The cast keeps bytes from 0x80 up from turning
    // negative where char is signed.
    const std::uint8_t size = KvCharMapper::isLeadByte(static_cast<unsigned char>(bytes[i]), id) ? 2 : 1;
    sizes.push_back(size);
    i += size;
  }
  return sizes;
}

// ansi_1252.
void BM_WideToMultiByte1252_Ours(benchmark::State& s) { toNarrowOurs(s, CP_ANSI_1252, latinText()); }
void BM_WideToMultiByte1252_PeerIconvBuffer(benchmark::State& s)
{
  // Target encoding first, then source, the order of iconv_open.
  iconvBuffer(s, "CP1252", "UTF-16LE", utf16Bytes(latinText()), kLength * 2);
}
void BM_WideToMultiByte1252_PeerIconvPerChar(benchmark::State& s)
{
  iconvPerChar(s, "CP1252", "UTF-16LE", utf16Bytes(latinText()), wideUnitSizes(), kLength * 2);
}
void BM_MultiByteToWide1252_Ours(benchmark::State& s)
{
  // The temporary narrow string lives until the call returns, so the reference parameter stays
  // valid through the whole timed loop.
  toWideOurs(s, CP_ANSI_1252, narrowOf(CP_ANSI_1252, latinText()));
}
void BM_MultiByteToWide1252_PeerIconvBuffer(benchmark::State& s)
{
  const std::string bytes = narrowOf(CP_ANSI_1252, latinText());
  iconvBuffer(s, "UTF-16LE", "CP1252", bytes, static_cast<std::int64_t>(bytes.size()));
}
void BM_MultiByteToWide1252_PeerIconvPerChar(benchmark::State& s)
{
  const std::string bytes = narrowOf(CP_ANSI_1252, latinText());
  // The unit sizes are worked out before the call, so finding the character boundaries is not part
  // of the per-character time.
  iconvPerChar(s, "UTF-16LE", "CP1252", bytes, narrowUnitSizes(CP_ANSI_1252, bytes),
               static_cast<std::int64_t>(bytes.size()));
}

// ansi_932.
void BM_WideToMultiByte932_Ours(benchmark::State& s) { toNarrowOurs(s, CP_ANSI_932, japaneseText()); }
void BM_WideToMultiByte932_PeerIconvBuffer(benchmark::State& s)
{
  iconvBuffer(s, "CP932", "UTF-16LE", utf16Bytes(japaneseText()), kLength * 2);
}
void BM_WideToMultiByte932_PeerIconvPerChar(benchmark::State& s)
{
  iconvPerChar(s, "CP932", "UTF-16LE", utf16Bytes(japaneseText()), wideUnitSizes(), kLength * 2);
}
void BM_MultiByteToWide932_Ours(benchmark::State& s)
{
  toWideOurs(s, CP_ANSI_932, narrowOf(CP_ANSI_932, japaneseText()));
}
void BM_MultiByteToWide932_PeerIconvBuffer(benchmark::State& s)
{
  const std::string bytes = narrowOf(CP_ANSI_932, japaneseText());
  iconvBuffer(s, "UTF-16LE", "CP932", bytes, static_cast<std::int64_t>(bytes.size()));
}
void BM_MultiByteToWide932_PeerIconvPerChar(benchmark::State& s)
{
  const std::string bytes = narrowOf(CP_ANSI_932, japaneseText());
  iconvPerChar(s, "UTF-16LE", "CP932", bytes, narrowUnitSizes(CP_ANSI_932, bytes),
               static_cast<std::int64_t>(bytes.size()));
}

// UTF-8.
void BM_UnicodeToUtf8_Ours(benchmark::State& state)
{
  const std::u16string& text = mixedText();
  std::vector<char> out(KvCharMapper::unicodeToUtf8Bound(kLength));
  for (auto _ : state) {
    const int n = KvCharMapper::unicodeToUtf8(text.data(), kLength, out.data(), static_cast<int>(out.size()));
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kLength * 2);
}
void BM_UnicodeToUtf8_PeerIconvBuffer(benchmark::State& s)
{
  iconvBuffer(s, "UTF-8", "UTF-16LE", utf16Bytes(mixedText()), kLength * 2);
}
void BM_Utf8ToUnicode_Ours(benchmark::State& state)
{
  // Encoded by KvCharMapper before the loop; the iconv case below decodes the same bytes.
  const std::string bytes = utf8Of(mixedText());
  const int length = static_cast<int>(bytes.size());
  std::vector<KvChar> out(KvCharMapper::utf8ToUnicodeBound(length));
  for (auto _ : state) {
    const int n = KvCharMapper::utf8ToUnicode(bytes.data(), length, out.data(), static_cast<int>(out.size()));
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * length);
}
void BM_Utf8ToUnicode_PeerIconvBuffer(benchmark::State& s)
{
  const std::string bytes = utf8Of(mixedText());
  iconvBuffer(s, "UTF-16LE", "UTF-8", bytes, static_cast<std::int64_t>(bytes.size()));
}

// Registration order is report order, so each case is listed next to its peers.
BENCHMARK(BM_WideToMultiByte1252_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WideToMultiByte1252_PeerIconvBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WideToMultiByte1252_PeerIconvPerChar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MultiByteToWide1252_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MultiByteToWide1252_PeerIconvBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MultiByteToWide1252_PeerIconvPerChar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WideToMultiByte932_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WideToMultiByte932_PeerIconvBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WideToMultiByte932_PeerIconvPerChar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MultiByteToWide932_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MultiByteToWide932_PeerIconvBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MultiByteToWide932_PeerIconvPerChar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnicodeToUtf8_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnicodeToUtf8_PeerIconvBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf8ToUnicode_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf8ToUnicode_PeerIconvBuffer)->Unit(benchmark::kMillisecond);

}  // namespace
