// Raster crops on images of random size, depth (1 to 32 bits) and line alignment, cropped again
// and again, against a per-pixel model: every pixel of a crop's line is the source pixel at the
// crop's offset, the bits after the last pixel of the bytes written are zero, and copyScanLines
// writes nothing past an exact-size buffer (AddressSanitizer sees one byte too far).
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "FuzzInput.h"
#include "error/KvError.h"
#include "gi/KvGiRasterImage.h"
#include "gi/KvGiRasterImageWrapper.h"
#include "rx/KvRxObjectImpl.h"

namespace {

// Pixels MSB first, lines scanLineSize() apart.
class BitImage : public KvGiRasterImage {
 public:
  BitImage(std::uint32_t width, std::uint32_t height, std::uint32_t bpp, std::uint32_t alignment, qxfuzz::FuzzInput& in)
      : m_width(width), m_height(height), m_bpp(bpp), m_alignment(alignment)
  {
    m_bytes.resize(std::size_t{scanLineSize()} * height);
    for (auto& b : m_bytes)
      b = in.byte();
  }
  std::uint32_t imageWidth() const override { return m_width; }
  std::uint32_t imageHeight() const override { return m_height; }
  std::uint32_t bitsPerPixel() const override { return m_bpp; }
  std::uint32_t numColors() const override { return 0; }
  void paletteData(unsigned char*) const override {}
  bool isTopDown() const override { return true; }
  double pixelAspectRatio() const override { return 1.0; }
  void copyScanLines(unsigned char* pBuffer, std::uint32_t firstLine, std::uint32_t lineCount) const override
  {
    QX_FUZZ_CHECK(std::uint64_t{firstLine} + lineCount <= m_height);
    const std::size_t n = scanLineSize();
    std::copy(m_bytes.begin() + static_cast<std::ptrdiff_t>(n * firstLine),
              m_bytes.begin() + static_cast<std::ptrdiff_t>(n * (firstLine + lineCount)), pBuffer);
  }
  const unsigned char* scanLineData() const override { return m_bytes.data(); }
  PixelLayout pixelLayout() const override { return PixelLayout(); }
  std::uint32_t lineAlignment() const override { return m_alignment; }
  // The pixel's bits, read from the model's bytes.
  std::uint32_t pixel(std::uint32_t x, std::uint32_t y) const
  {
    return bitsAt(&m_bytes[std::size_t{scanLineSize()} * y], x, m_bpp);
  }

  static std::uint32_t bitsAt(const unsigned char* pLine, std::uint64_t x, std::uint32_t bpp)
  {
    std::uint32_t value = 0;
    for (std::uint32_t b = 0; b < bpp; ++b) {
      const std::uint64_t bit = x * bpp + b;
      value = (value << 1) | ((pLine[bit / 8] >> (7 - bit % 8)) & 1u);
    }
    return value;
  }

 private:
  std::uint32_t m_width, m_height, m_bpp, m_alignment;
  std::vector<unsigned char> m_bytes;
};

// Where a crop (nested any number of times) stands in the base image.
struct Window {
  KvSmartPtr<KvGiRasterImage> image;
  std::uint32_t x, y, width, height;
};

void checkLines(const BitImage& base, const Window& window, std::uint32_t first, std::uint32_t count, bool bCrop)
{
  const std::uint32_t nLine = window.image->scanLineSize();
  const std::size_t nBytes = std::size_t{nLine} * count;
  // Exact size, on the heap, so that one byte too many is an AddressSanitizer report.
  std::unique_ptr<unsigned char[]> buffer(new unsigned char[nBytes == 0 ? 1 : nBytes]);
  window.image->copyScanLines(buffer.get(), first, count);
  if (window.width == 0 || window.height == 0)
    return;
  const std::uint32_t bpp = base.bitsPerPixel();
  for (std::uint32_t i = 0; i < count; ++i) {
    const unsigned char* pLine = buffer.get() + std::size_t{nLine} * i;
    for (std::uint32_t x = 0; x < window.width; ++x)
      QX_FUZZ_CHECK(BitImage::bitsAt(pLine, x, bpp) == base.pixel(window.x + x, window.y + first + i));
    // The rest of the byte holding the last pixel.
    const std::uint64_t endBit = std::uint64_t{window.width} * bpp;
    if (bCrop && endBit % 8 != 0)
      QX_FUZZ_CHECK((pLine[endBit / 8] & (0xFFu >> (endBit % 8))) == 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
  qxfuzz::FuzzInput in(pData, nSize);
  const std::uint32_t width = in.below(97);
  const std::uint32_t height = in.below(9);
  const std::uint32_t bpp = 1 + in.below(32);
  static const std::uint32_t alignments[] = {1, 2, 3, 4, 8};
  const std::uint32_t alignment = alignments[in.below(5)];
  auto base = KvRxObjectImpl<BitImage>::createObject(width, height, bpp, alignment, in);
  std::vector<Window> windows{{KvSmartPtr<KvGiRasterImage>(base.get()), 0, 0, width, height}};
  while (!in.empty()) {
    const Window& from = windows[in.below(static_cast<std::uint32_t>(windows.size()))];
    if (in.byte() % 2 == 0 && windows.size() < 6) {
      // Crop of a crop: the rectangle is clamped to the image it is taken of.
      const std::uint32_t x = in.below(from.width + 3), y = in.below(from.height + 3);
      const std::uint32_t w = in.below(from.width + 3), h = in.below(from.height + 3);
      Window crop{from.image->crop(x, y, w, h), 0, 0, 0, 0};
      crop.x = from.x + std::min(x, from.width);
      crop.y = from.y + std::min(y, from.height);
      crop.width = std::min(w, from.width - std::min(x, from.width));
      crop.height = std::min(h, from.height - std::min(y, from.height));
      QX_FUZZ_CHECK(crop.image->imageWidth() == crop.width && crop.image->imageHeight() == crop.height);
      windows.push_back(crop);
      continue;
    }
    const bool bCrop = &from != &windows[0];
    std::uint32_t first = in.below(from.height + 2), count = in.below(from.height + 2);
    if (!bCrop && first + count > from.height)
      first = count = 0;  // the model image checks its own arguments
    try {
      checkLines(*base, from, first, count, bCrop);
      // An empty rectangle writes nothing and refuses nothing.
      QX_FUZZ_CHECK(first + count <= from.height || from.width == 0 || from.height == 0);
    } catch (const KvError& error) {
      QX_FUZZ_CHECK(error.code() == eInvalidIndex && first + count > from.height);
    }
  }
  return 0;
}
