// Graphics values: deep copy and equivalence of a nested Gi variant table, and the crop wrapper's
// shifted scan line copy of a 1-bit image against reading the rectangle pixel by pixel.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gi/KvGiRasterImage.h"
#include "QxBenchRuntime.h"
#include "gi/KvGiVariant.h"
#include "rx/KvRxObjectImpl.h"

namespace {

// 100 entries of every kind of value; the last one of the first two levels is the next level's
// table, so the tree is three tables deep and holds 300 entries.
KvSmartPtr<KvGiVariant> nestedTable(int depth)
{
  KvSmartPtr<KvGiVariant> pTable = KvGiVariant::createObject();
  // One scratch value is refilled on every pass, so the entries are right only because setElem
  // takes the value as it stands at the call.
  KvSmartPtr<KvGiVariant> pValue = KvGiVariant::createObject();
  for (int i = 0; i < 99; ++i) {
    switch (i % 5) {
      // Only multiples of 5 get here, so the parity test alternates: true for 0, false for 5, true
      // for 10.
      case 0: pValue->set(i % 2 == 0); break;
      case 1: pValue->set(static_cast<std::int32_t>(i)); break;
      case 2: pValue->set(i * 0.25); break;
      case 3: pValue->set(KvCmEntityColor(static_cast<std::uint8_t>(i), 1, 2)); break;
      default: pValue->set(u"parameter text"); break;
    }
    // The two letters are the quotient and remainder by 26, which keeps all 99 names distinct: 0
    // gives entryAa, 27 gives entryBb and 98 gives entryDu. A repeated name would make the table
    // smaller than the 300 items the benchmarks count.
    const std::u16string name =
        u"entry" + std::u16string(1, static_cast<char16_t>(u'A' + i / 26)) + static_cast<char16_t>(u'a' + i % 26);
    pTable->setElem(KvString(name.c_str()), *pValue);
  }
  // The hundredth entry ends the recursion with the number 0.5 at depth 1 and holds a whole table
  // above that. The temporary smart pointer lives to the end of the statement, so the dereferenced
  // table is still there while setElem reads it.
  pTable->setElem(KvString(u"nested"), depth > 1 ? *nestedTable(depth - 1) : *KvGiVariant::createObject(0.5));
  return pTable;
}

void BM_GiVariantDeepCopy_Ours(benchmark::State& state)
{
  // Declared before the variants, so it is destroyed after them and their classes stay registered
  // until they are released.
  qxbench::BenchRuntime runtime;  // registers the graphics value classes
  const KvSmartPtr<KvGiVariant> pSource = nestedTable(3);
  const KvSmartPtr<KvGiVariant> pCopy = KvGiVariant::createObject();
  // The same target is assigned each time, so from the second pass on the timing includes
  // replacing the previous copy's contents.
  for (auto _ : state) {
    *pCopy = *pSource;
    benchmark::DoNotOptimize(pCopy.get());
  }
  state.SetItemsProcessed(state.iterations() * 300);
}

void BM_GiVariantIsEquivalent_Ours(benchmark::State& state)
{
  qxbench::BenchRuntime runtime;  // registers the graphics value classes
  const KvSmartPtr<KvGiVariant> pA = nestedTable(3);
  // Built from pA, so the comparison meets no difference at which it could stop early.
  const KvSmartPtr<KvGiVariant> pB = KvGiVariant::createObject(*pA);
  for (auto _ : state)
    benchmark::DoNotOptimize(KvGiVariant::isEquivalent(pA.get(), pB.get()));
  state.SetItemsProcessed(state.iterations() * 300);
}

// A 1-bit image over memory, lines padded to 4 bytes.
class OneBitImage : public KvGiRasterImage {
 public:
  OneBitImage(std::uint32_t width, std::uint32_t height) : width(width), height(height)
  {
    // Widened to std::size_t before the multiplication. A 4096-pixel line takes 512 bytes, so 256
    // lines take 131072.
    bytes.resize(std::size_t{calcBMPScanLineSize(width, 1)} * height);
    // The fixed seed gives the same picture on every run. The generator relies on unsigned
    // wrap-around, and each byte comes from bits 16 to 23 because the lowest bits of such a
    // generator repeat quickly.
    std::uint32_t x = 12345;
    for (auto& b : bytes) {
      x = x * 1103515245u + 12345u;
      b = static_cast<unsigned char>(x >> 16);
    }
  }
  std::uint32_t imageWidth() const override { return width; }
  std::uint32_t imageHeight() const override { return height; }
  std::uint32_t bitsPerPixel() const override { return 1; }
  std::uint32_t numColors() const override { return 2; }
  void paletteData(unsigned char*) const override {}
  bool isTopDown() const override { return true; }
  double pixelAspectRatio() const override { return 1.0; }
  // Lines lie one after another, so a single copy serves the whole range. The caller keeps
  // firstLine + lineCount within the height and provides lineCount * scanLineSize() bytes.
  void copyScanLines(unsigned char* pBuffer, std::uint32_t firstLine, std::uint32_t lineCount) const override
  {
    const std::size_t n = scanLineSize();
    std::copy(bytes.data() + n * firstLine, bytes.data() + n * (firstLine + lineCount), pBuffer);
  }
  const unsigned char* scanLineData() const override { return bytes.data(); }
  PixelLayout pixelLayout() const override { return PixelLayout(); }
  std::uint32_t lineAlignment() const override { return 4; }

  std::uint32_t width, height;
  std::vector<unsigned char> bytes;
};

// The crop starts 3 bits into a byte, so whole bytes cannot simply be copied: an output byte joins
// bits of two neighbouring input bytes. The right edge, 3 + 4000 = 4003, stays inside the
// 4096-pixel line.
constexpr std::uint32_t kImageWidth = 4096, kImageHeight = 256, kCropX = 3, kCropWidth = 4000;

void BM_CopyScanLines1bpp_Ours(benchmark::State& state)
{
  qxbench::BenchRuntime runtime;  // registers the graphics value classes
  auto pImage = KvRxObjectImpl<OneBitImage>::createObject(kImageWidth, kImageHeight);
  const KvSmartPtr<KvGiRasterImage> pCrop = pImage->crop(kCropX, 0, kCropWidth, kImageHeight);
  std::vector<unsigned char> out(std::size_t{pCrop->scanLineSize()} * kImageHeight);
  for (auto _ : state) {
    pCrop->copyScanLines(out.data(), 0, kImageHeight);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(out.size()));
}

// The rectangle read one pixel at a time from the image's lines.
void BM_CopyScanLines1bpp_PeerPerPixel(benchmark::State& state)
{
  auto pImage = KvRxObjectImpl<OneBitImage>::createObject(kImageWidth, kImageHeight);
  const std::uint32_t inLine = pImage->scanLineSize();
  const std::uint32_t outLine = KvGiRasterImage::calcBMPScanLineSize(kCropWidth, 1);
  std::vector<unsigned char> out(std::size_t{outLine} * kImageHeight);
  std::vector<unsigned char> line(inLine);
  for (auto _ : state) {
    for (std::uint32_t y = 0; y < kImageHeight; ++y) {
      pImage->copyScanLines(line.data(), y, 1);
      unsigned char* pOut = out.data() + std::size_t{outLine} * y;
      // The pixels below are only OR-ed in, so bits left from the previous pass would survive
      // without this clearing.
      for (std::uint32_t i = 0; i < outLine; ++i)
        pOut[i] = 0;
      for (std::uint32_t x = 0; x < kCropWidth; ++x) {
        const std::uint32_t from = kCropX + x;
        // The leftmost pixel is the highest bit of a byte. For x = 5, from is 8, so bit 7 of
        // line[1] is read and goes to bit 2 of pOut[0].
        const unsigned bit = (line[from / 8] >> (7 - from % 8)) & 1;
        pOut[x / 8] = static_cast<unsigned char>(pOut[x / 8] | (bit << (7 - x % 8)));
      }
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(out.size()));
}

}  // namespace

BENCHMARK(BM_GiVariantDeepCopy_Ours);
BENCHMARK(BM_GiVariantIsEquivalent_Ours);
BENCHMARK(BM_CopyScanLines1bpp_Ours);
BENCHMARK(BM_CopyScanLines1bpp_PeerPerPixel);
