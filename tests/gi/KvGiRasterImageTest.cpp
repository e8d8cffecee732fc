/*
 * Checks raster images and the wrappers that crop them or change their source and transparency
 * hints. MemoryImage supplies known bytes; crop and the change operations put a wrapper around it,
 * and the tests read through the wrapper and compare with those bytes. ParamImage stores the hints
 * that reach it, which shows whether a setter was kept by a wrapper or handed on.
 * RecordingConverter stands in as the extension behind convert and notes its arguments. The class
 * descriptions have to be registered before a test uses them, which the fixture does for its
 * tests.
 */
#include "gi/KvGiRasterImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "QxGiTestSupport.h"
#include "QxTestSupport.h"
#include "gi/KvGiMetafile.h"
#include "gi/KvGiRasterImageParam.h"
#include "gi/KvGiRasterImageWrapper.h"
#include "gi/KvRasterConvertPE.h"
#include "gi/KvRasterProcessingServices.h"
#include "gi/KvRxRasterServices.h"
#include "rx/KvRxObjectImpl.h"

using qxtest::codeOf;

namespace {

// The parameter images of the tests change nothing in place unless they say so.
template <class Base>
class SettableNone : public Base {
};
// Only the parameter base gets this override. It answers 0, so changing a hint in place happens
// only in a class that overrides it again, as ParamImage does.
template <>
class SettableNone<KvGiRasterImageParam> : public KvGiRasterImageParam {
 public:
  std::uint32_t settableParams() const override { return 0; }
};

// An image over a byte vector, MSB-first pixels, lines scanLineSize() apart. Base is
// KvGiRasterImage (a plain image) or KvGiRasterImageParam (one that may change hints in place).
template <class Base>
class MemoryImage : public SettableNone<Base> {
 public:
  // The sizes are set in the initialiser list because the body already calls scanLineSize(), which
  // works from the depth and the alignment. The call goes through this-> since the base depends on
  // the template parameter.
  MemoryImage(std::uint32_t width, std::uint32_t height, std::uint32_t bpp, std::uint32_t alignment)
      : width(width), height(height), bpp(bpp), alignment(alignment)
  {
    // The seed comes from width, height and depth, so an image of a given size has the same bytes
    // on each run and a failure can be repeated. The alignment is not part of it.
    std::mt19937 random(width * 7919u + height * 104729u + bpp);
    bytes.resize(std::size_t{this->scanLineSize()} * height);
    for (auto& b : bytes)
      b = static_cast<unsigned char>(random());
  }

  std::uint32_t imageWidth() const override { return width; }
  std::uint32_t imageHeight() const override { return height; }
  std::uint32_t bitsPerPixel() const override { return bpp; }
  std::uint32_t numColors() const override { return 0; }
  void paletteData(unsigned char*) const override {}
  bool isTopDown() const override { return true; }
  double pixelAspectRatio() const override { return 1.0; }
  void copyScanLines(unsigned char* pBuffer, std::uint32_t firstLine, std::uint32_t lineCount) const override
  {
    // The sum is formed in 64 bits. In 32 bits a first line of 0xFFFFFFFF plus 2 lines would wrap
    // to 1 and pass the check. Once it has passed, the 32-bit sum further down cannot wrap, being
    // at most the height.
    if (std::uint64_t{firstLine} + lineCount > height)
      throw KvError_InvalidIndex();
    const std::size_t n = this->scanLineSize();
    std::copy(bytes.begin() + static_cast<std::ptrdiff_t>(n * firstLine),
              bytes.begin() + static_cast<std::ptrdiff_t>(n * (firstLine + lineCount)), pBuffer);
  }
  // Points into the vector, so the pointer holds only until bytes is resized or replaced by a
  // larger one.
  const unsigned char* scanLineData() const override { return bytes.data(); }
  KvGiRasterImage::PixelLayout pixelLayout() const override { return KvGiRasterImage::PixelLayout(); }
  std::uint32_t lineAlignment() const override { return alignment; }
  // The new image fills itself from the same seed, but a test may have replaced the bytes since,
  // so they are copied over it. The clone owns its own vector.
  KvRxObjectPtr clone() const override
  {
    auto pCopy = KvRxObjectImpl<MemoryImage>::createObject(width, height, bpp, alignment);
    pCopy->bytes = bytes;
    return KvRxObjectPtr(pCopy.detach(), kKvRxObjAttach);
  }

  // Public so that the tests can put in hand-made bytes or an alignment the constructor could not
  // take.
  std::uint32_t width, height, bpp, alignment;
  std::vector<unsigned char> bytes;
};

using PlainImage = MemoryImage<KvGiRasterImage>;

// A parameter image that stores what it may change and says which ones it may.
class ParamImage : public MemoryImage<KvGiRasterImageParam> {
 public:
  // The image is always 4 by 4 at 8 bits. Only the mask of changeable hints varies, and it is a
  // set of bits, as the wrapper tests show when they combine it with their own.
  ParamImage(std::uint32_t settable) : MemoryImage(4, 4, 8, 1), settable(settable) {}
  std::uint32_t settableParams() const override { return settable; }
  ImageSource imageSource() const override { return source; }
  TransparencyMode transparencyMode() const override { return mode; }
  // Stores the value without looking at settable. The tests can so tell a wrapper that handed a
  // value on from one that kept it, even for a hint the mask does not list.
  void setImageSource(KvGiRasterImage::ImageSource value) override { source = value; }
  void setTransparencyMode(KvGiRasterImage::TransparencyMode value) override { mode = value; }

  std::uint32_t settable;
  ImageSource source = kUndefinedSource;
  TransparencyMode mode = kTransparencyDefault;
};

class RasterImages : public ::testing::Test {
 protected:
  qxtest::Registered<KvGiRasterImage, KvGiRasterImageParam, KvRasterConvertPE> m_classes;
};

// A cast to a reference throws if the image is not a crop wrapper, so a wrong class ends the test
// instead of giving a null to read through.
const KvGiRasterImageCropWrapper& asCrop(const KvSmartPtr<KvGiRasterImage>& pImage)
{
  return dynamic_cast<const KvGiRasterImageCropWrapper&>(*pImage);
}

// Bit 0 is the highest bit of the first byte. Bit 10 is in p[1], shifted right by 7 - 2 = 5.
bool bitAt(const unsigned char* p, std::uint64_t bit) { return ((p[bit / 8] >> (7 - bit % 8)) & 1) != 0; }

TEST_F(RasterImages, ScanLineSizes)
{
  struct Case {
    std::uint32_t width, bpp, alignment, expected;
  };
  // The bits of a line are rounded up to whole bytes, then to the alignment. Ten pixels of 24 bits
  // make 30 bytes, and 32 with alignment 4. Five pixels of 2 bits make 10 bits, so 2 bytes, and 3
  // with alignment 3, which shows that the alignment need not be a power of two. A width of 0
  // gives 0.
  const Case cases[] = {
      {10, 24, 4, 32}, {10, 24, 1, 30}, {9, 1, 1, 2},  {8, 1, 1, 1}, {8, 1, 4, 4},
      {0, 8, 4, 0},    {3, 4, 2, 2},    {1, 32, 8, 8}, {5, 2, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.bpp << " align " << c.alignment);
    auto pImage = KvRxObjectImpl<PlainImage>::createObject(c.width, 1, c.bpp, c.alignment);
    EXPECT_EQ(pImage->scanLineSize(), c.expected);
  }
  // Built with alignment 1 and set to 0 afterwards, because the constructor calls scanLineSize()
  // itself and would already fail with 0.
  auto pUnaligned = KvRxObjectImpl<PlainImage>::createObject(1, 1, 8, 1);
  pUnaligned->alignment = 0;
  EXPECT_EQ(codeOf([&] { pUnaligned->scanLineSize(); }), eInvalidInput);

  // This form takes no alignment and rounds up to 4 bytes: 9 bits need 2 bytes and give 4, 33 bits
  // need 5 and give 8.
  EXPECT_EQ(KvGiRasterImage::calcBMPScanLineSize(9, 1), 4u);
  EXPECT_EQ(KvGiRasterImage::calcBMPScanLineSize(10, 24), 32u);
  EXPECT_EQ(KvGiRasterImage::calcBMPScanLineSize(0, 8), 0u);
  EXPECT_EQ(KvGiRasterImage::calcBMPScanLineSize(33, 1), 8u);
}

TEST_F(RasterImages, DefaultsOfTheInterface)
{
  auto pImage = KvRxObjectImpl<PlainImage>::createObject(2, 2, 8, 1);
  // Starting from 7.0 proves that the zeros checked below were written by the call.
  double x = 7.0, y = 7.0;
  EXPECT_EQ(pImage->defaultResolution(x, y), KvGiRasterImage::kNone);
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(y, 0.0);
  EXPECT_EQ(pImage->transparentColor(), -1);
  EXPECT_EQ(pImage->imageSource(), -1);
  EXPECT_EQ(pImage->transparencyMode(), -1);

  auto pParam = KvRxObjectImpl<MemoryImage<KvGiRasterImageParam>>::createObject(2, 2, 8, 1);
  pParam->setImageSource(KvGiRasterImage::kFromFile);
  pParam->setTransparencyMode(KvGiRasterImage::kTransparency8Bit);
  EXPECT_EQ(pParam->imageSource(), -1) << "the default setters do nothing";
  EXPECT_EQ(pParam->transparencyMode(), -1);
}

// The corner is clamped to the image first, then the size to what is left from that corner. For an
// image of 20 by 10, a crop at x 5 with width 100 gets 15, and one at x 30 moves to x 20 and gets
// width 0.
TEST_F(RasterImages, CropClampsToTheImage)
{
  // The rectangle asked for, then the one the wrapper must report. In the last row 5 + 0xFFFFFFFF
  // would wrap to 4 in 32 bits and look as if it lay inside the image, but the width has to come
  // out as 15.
  struct Case {
    std::uint32_t x, y, width, height;
    std::uint32_t cropX, cropY, cropWidth, cropHeight;
  };
  const Case cases[] = {
      {5, 5, 100, 100, 5, 5, 15, 5},
      {30, 0, 4, 4, 20, 0, 0, 4},
      {0, 12, 3, 3, 0, 10, 3, 0},
      {2, 3, 4, 5, 2, 3, 4, 5},
      {0, 0, 20, 10, 0, 0, 20, 10},
      {16, 6, 4, 4, 16, 6, 4, 4},  // exactly to the edge: x + width == W gives W - x, the same
      // Sizes near the 32-bit limit do not wrap the sum past the image.
      {5, 1, 0xFFFFFFFFu, 0xFFFFFFF0u, 5, 1, 15, 9},
  };
  auto pImage = KvRxObjectImpl<PlainImage>::createObject(20, 10, 8, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "crop(" << c.x << ", " << c.y << ", " << c.width << ", " << c.height << ")");
    const KvSmartPtr<KvGiRasterImage> pCrop = pImage->crop(c.x, c.y, c.width, c.height);
    EXPECT_EQ(asCrop(pCrop).cropX(), c.cropX);
    EXPECT_EQ(asCrop(pCrop).cropY(), c.cropY);
    EXPECT_EQ(pCrop->imageWidth(), c.cropWidth);
    EXPECT_EQ(pCrop->imageHeight(), c.cropHeight);
    EXPECT_EQ(asCrop(pCrop).wrapped(), pImage.get());
    // An unregistered class reports the description of its nearest registered parent.
    EXPECT_EQ(pCrop->isA(), KvGiRasterImageParam::desc()) << "wrappers are not registered";
  }
}

// Every depth, left edges on and off byte boundaries, both alignments: the pixels of each output
// line equal the rectangle's pixels read one by one from the source, every bit after the last
// pixel is zero up to what one source line holds, and the bytes past that are left as they were.
TEST_F(RasterImages, CropCopiesTheRectangleAtEveryDepth)
{
  const std::uint32_t depths[] = {1, 2, 4, 8, 16, 24, 32};
  const std::uint32_t alignments[] = {1, 4};
  // A width of 37 is no multiple of 8, so at 1, 2 and 4 bits the source line ends inside a byte:
  // after 37, 74 and 148 bits.
  const std::uint32_t W = 37, H = 5;
  for (std::uint32_t bpp : depths) {
    for (std::uint32_t alignment : alignments) {
      auto pImage = KvRxObjectImpl<PlainImage>::createObject(W, H, bpp, alignment);
      const std::uint32_t s = pImage->scanLineSize();
      // The loop runs up to and including W, where the rectangle is empty, its line size is 0 and
      // the buffer consists of the guard byte alone.
      for (std::uint32_t x = 0; x <= W; ++x) {
        for (std::uint32_t width : {1u, 5u, 8u, 13u, W}) {
          SCOPED_TRACE(testing::Message() << bpp << " bpp, align " << alignment << ", x " << x << ", width " << width);
          const KvSmartPtr<KvGiRasterImage> pCrop = pImage->crop(x, 1, width, 3);
          const std::uint32_t cropWidth = pCrop->imageWidth();
          const std::uint32_t d = pCrop->scanLineSize();
          const std::uint64_t byteOffset = std::uint64_t{bpp} * x / 8;
          // The number of bytes in an output line for which the source line still has bytes. At 2
          // bits, alignment 4, x 4 and width 37, the source line has 12 bytes, the crop is 33
          // pixels wide and its line is 12 bytes too. Starting at byte 1 it would end at 13, one
          // past the source, so length is 11 and the last byte must stay untouched. The inner
          // minimum keeps the unsigned subtraction from going below zero.
          const std::uint64_t length = d - std::min<std::uint64_t>(d, byteOffset + d > s ? byteOffset + d - s : 0);
          // Room for two lines and one guard byte, filled with 0xA5 so that written and unwritten
          // bytes can be told apart.
          std::vector<unsigned char> out(std::size_t{d} * 2 + 1, 0xA5);
          pCrop->copyScanLines(out.data(), 1, 2);
          for (std::uint32_t line = 0; line < 2; ++line) {
            const unsigned char* pIn = pImage->bytes.data() + std::size_t{s} * (2 + line);
            const unsigned char* pOut = out.data() + std::size_t{d} * line;
            for (std::uint64_t bit = 0; bit < std::uint64_t{cropWidth} * bpp; ++bit)
              ASSERT_EQ(bitAt(pOut, bit), bitAt(pIn, std::uint64_t{bpp} * x + bit))
                  << "line " << line << " bit " << bit;
            for (std::uint64_t bit = std::uint64_t{cropWidth} * bpp; bit < length * 8; ++bit)
              ASSERT_FALSE(bitAt(pOut, bit)) << "line " << line << " padding bit " << bit;
            for (std::uint64_t j = length; j < d; ++j)
              ASSERT_EQ(pOut[j], 0xA5) << "byte " << j << " beyond the source line was written";
          }
          EXPECT_EQ(out.back(), 0xA5) << "nothing written past the lines asked for";
        }
      }
    }
  }
}

// A hand-worked companion to the test above, which computes its expected bits: here the results
// are written out and do not depend on bitAt. With the edge at pixel 3, each output byte joins
// parts of two source bytes.
TEST_F(RasterImages, CropOfOneBitImageShiftsByTheEdge)
{
  auto pImage = KvRxObjectImpl<PlainImage>::createObject(24, 1, 1, 1);
  // Replaces the random bytes. The count has to stay at 3, one line of 24 pixels at 1 bit.
  pImage->bytes = {0b10110011, 0b01011100, 0b11110000};
  const KvSmartPtr<KvGiRasterImage> pCrop = pImage->crop(3, 0, 16, 1);
  unsigned char out[2] = {};
  pCrop->copyScanLines(out, 0, 1);
  EXPECT_EQ(out[0], 0b10011010);  // the low 5 bits of byte 0, then the top 3 of byte 1
  EXPECT_EQ(out[1], 0b11100111);  // the low 5 bits of byte 1, then the top 3 of byte 2
}

// A rectangle ending inside a byte: the pixels that follow it in the source do not come through.
TEST_F(RasterImages, CropPaddingAfterTheLastPixelIsZero)
{
  auto pImage = KvRxObjectImpl<PlainImage>::createObject(24, 1, 1, 1);
  pImage->bytes = {0b10110011, 0b01011100, 0b11110000};
  // Starts with ones, so the zeros after the last pixel must have been written by the copy.
  unsigned char out[2] = {0xFF, 0xFF};
  pImage->crop(3, 0, 5, 1)->copyScanLines(out, 0, 1);
  EXPECT_EQ(out[0], 0b10011000);  // bits 3 to 7 of the source, then zeros
  pImage->crop(8, 0, 3, 1)->copyScanLines(out, 0, 1);
  EXPECT_EQ(out[0], 0b01000000);  // on a byte boundary too
}

TEST_F(RasterImages, CropLinesAndScanLineData)
{
  auto pImage = KvRxObjectImpl<PlainImage>::createObject(20, 10, 8, 1);
  EXPECT_EQ(pImage->crop(0, 0, 20, 10)->scanLineData(), pImage->bytes.data());
  EXPECT_EQ(pImage->crop(0, 0, 100, 100)->scanLineData(), pImage->bytes.data()) << "clamped to the whole image";
  EXPECT_EQ(pImage->crop(0, 0, 19, 10)->scanLineData(), nullptr);
  EXPECT_EQ(pImage->crop(0, 1, 20, 9)->scanLineData(), nullptr);

  // The crop's own line 0 is the source's line y.
  const KvSmartPtr<KvGiRasterImage> pCrop = pImage->crop(0, 4, 20, 3);
  std::vector<unsigned char> out(40);
  pCrop->copyScanLines(out.data(), 1, 2);
  EXPECT_TRUE(std::equal(out.begin(), out.end(), pImage->bytes.begin() + 100));

  // Lines beyond the rectangle are refused before anything is written.
  std::vector<unsigned char> guard(60, 0x5A);
  // The crop has 3 lines, and 1 + 3 goes one past them. In the next call the sum would wrap to 1
  // in 32 bits and look valid.
  EXPECT_EQ(codeOf([&] { pCrop->copyScanLines(guard.data(), 1, 3); }), eInvalidIndex);
  EXPECT_EQ(codeOf([&] { pCrop->copyScanLines(guard.data(), 0xFFFFFFFFu, 2); }), eInvalidIndex);
  EXPECT_EQ(guard, std::vector<unsigned char>(60, 0x5A));

  // An empty rectangle copies nothing and asks nothing.
  const KvSmartPtr<KvGiRasterImage> pEmpty = pImage->crop(30, 0, 4, 4);
  // The crop is clamped to width 0 but keeps 4 lines. Asking for 5 would be out of range, yet
  // there is no error, so the empty case is decided before the line check.
  EXPECT_EQ(codeOf([&] { pEmpty->copyScanLines(guard.data(), 0, 5); }), eOk);
  EXPECT_EQ(guard, std::vector<unsigned char>(60, 0x5A));
}

TEST_F(RasterImages, WrappersHoldTheirImage)
{
  auto pImage = KvRxObjectImpl<PlainImage>::createObject(4, 4, 8, 1);
  {
    const KvSmartPtr<KvGiRasterImage> pCrop = pImage->crop(1, 1, 2, 2);
    // One reference is held by the test and one by the wrapper.
    EXPECT_EQ(pImage->numRefs(), 2);
    auto pOther = KvRxObjectImpl<PlainImage>::createObject(4, 4, 8, 1);
    // The helper returns a const reference, but the wrapper itself was not created const, so
    // taking the const away to call the setter is allowed.
    auto& crop = const_cast<KvGiRasterImageCropWrapper&>(asCrop(pCrop));
    crop.setWrapped(pOther.get());
    EXPECT_EQ(pImage->numRefs(), 1) << "the previous image is released";
    EXPECT_EQ(pOther->numRefs(), 2);
    // Puts the first image back, so that the end of the block tests the release by the destructor
    // and not the one by setWrapped.
    crop.setWrapped(pImage.get());
  }
  EXPECT_EQ(pImage->numRefs(), 1) << "destroying the wrapper releases its image";
}

TEST_F(RasterImages, WrappersForwardAndReportSettableParams)
{
  // Six pixels of 4 bits make 3 bytes, rounded up to 4 by the alignment of 2. The source wrapper
  // must report the same line size.
  auto pPlain = KvRxObjectImpl<PlainImage>::createObject(6, 3, 4, 2);
  auto pParam = KvRxObjectImpl<ParamImage>::createObject(KvGiRasterImageParam::kTransparencyModeParam);

  auto pSource = KvRxObjectImpl<KvGiRasterImageSourceWrapper>::createObject();
  auto pMode = KvRxObjectImpl<KvGiRasterImageTransparencyModeWrapper>::createObject();
  auto pCrop = KvRxObjectImpl<KvGiRasterImageCropWrapper>::createObject();
  // The wrappers start without an image; this array gives the three of them the same one in turn.
  KvGiRasterImageWrapperItl* wrappers[] = {pSource.get(), pMode.get(), pCrop.get()};

  for (KvGiRasterImageWrapperItl* p : wrappers)
    p->setWrapped(pPlain.get());
  // The source wrapper contributes bit 1, the transparency wrapper bit 2 and the crop wrapper
  // none. A plain image has nothing to add.
  EXPECT_EQ(pSource->settableParams(), 1u);
  EXPECT_EQ(pMode->settableParams(), 2u);
  EXPECT_EQ(pCrop->settableParams(), 0u);
  EXPECT_EQ(pSource->bitsPerPixel(), 4u);
  EXPECT_EQ(pSource->scanLineSize(), 4u);
  EXPECT_EQ(pMode->scanLineData(), pPlain->bytes.data());

  for (KvGiRasterImageWrapperItl* p : wrappers)
    p->setWrapped(pParam.get());
  // Now the image's own mask of 2 is combined with each wrapper's: 1 | 2 is 3, 2 | 2 stays 2, and
  // the crop passes 2 through.
  EXPECT_EQ(pSource->settableParams(), 3u);
  EXPECT_EQ(pMode->settableParams(), 2u);
  EXPECT_EQ(pCrop->settableParams(), 2u);

  // The crop wrapper hands both settings to a parameter image; the source and transparency
  // wrappers keep their own and hand on the other.
  pCrop->setTransparencyMode(KvGiRasterImage::kTransparency1Bit);
  // The image's mask lists only transparency, yet the source arrives as well, so the crop wrapper
  // hands values on without asking settableParams().
  pCrop->setImageSource(KvGiRasterImage::kFromRender);
  EXPECT_EQ(pParam->mode, KvGiRasterImage::kTransparency1Bit);
  EXPECT_EQ(pParam->source, KvGiRasterImage::kFromRender);
  pSource->setImageSource(KvGiRasterImage::kFromFile);
  pSource->setTransparencyMode(KvGiRasterImage::kTransparencyOff);
  EXPECT_EQ(pSource->imageSource(), KvGiRasterImage::kFromFile);
  // Still the value that came through the crop wrapper: the source wrapper kept kFromFile to
  // itself.
  EXPECT_EQ(pParam->source, KvGiRasterImage::kFromRender);
  EXPECT_EQ(pParam->mode, KvGiRasterImage::kTransparencyOff);
  pMode->setTransparencyMode(KvGiRasterImage::kTransparency8Bit);
  EXPECT_EQ(pMode->transparencyMode(), KvGiRasterImage::kTransparency8Bit);
  EXPECT_EQ(pParam->mode, KvGiRasterImage::kTransparencyOff);

  // A plain image is never reached by the setters.
  pCrop->setWrapped(pPlain.get());
  pCrop->setImageSource(KvGiRasterImage::kFromFile);
  EXPECT_EQ(pPlain->imageSource(), KvGiRasterImage::kUndefinedSource);

  // Without an image, forwarded operations report the missing object.
  pCrop->setWrapped(nullptr);
  // Reading through an empty wrapper is an error, while settableParams() below still answers, with
  // the wrapper's own bits alone.
  EXPECT_EQ(codeOf([&] { pCrop->bitsPerPixel(); }), eNullObjectPointer);
  EXPECT_EQ(codeOf([&] { pCrop->scanLineData(); }), eNullObjectPointer);
  EXPECT_EQ(pCrop->settableParams(), 0u);
}

// Cloning is deep: the wrapper's settings are copied and the image inside is cloned too, so the
// copy does not share pixels with the original.
TEST_F(RasterImages, CloneCopiesTheWrapperAndItsImage)
{
  auto pImage = KvRxObjectImpl<PlainImage>::createObject(20, 10, 8, 1);
  const KvSmartPtr<KvGiRasterImage> pCrop = pImage->crop(2, 3, 4, 5);
  const KvSmartPtr<KvGiRasterImageCropWrapper> pCopy(static_cast<KvGiRasterImageCropWrapper*>(pCrop->clone().detach()),
                                                     kKvRxObjAttach);
  EXPECT_NE(pCopy.get(), pCrop.get());
  EXPECT_EQ(pCopy->cropX(), 2u);
  EXPECT_EQ(pCopy->cropY(), 3u);
  EXPECT_EQ(pCopy->imageWidth(), 4u);
  EXPECT_EQ(pCopy->imageHeight(), 5u);
  ASSERT_NE(pCopy->wrapped(), nullptr);
  EXPECT_NE(pCopy->wrapped(), pImage.get()) << "a clone of the image";
  EXPECT_EQ(static_cast<PlainImage*>(pCopy->wrapped())->bytes, pImage->bytes);

  const KvSmartPtr<KvGiRasterImage> pSource = pImage->changeImageSource(KvGiRasterImage::kFromFile);
  const KvRxObjectPtr pSourceCopy = pSource->clone();
  EXPECT_EQ(static_cast<KvGiRasterImage*>(pSourceCopy.get())->imageSource(), KvGiRasterImage::kFromFile);
  const KvSmartPtr<KvGiRasterImage> pMode = pImage->changeTransparencyMode(KvGiRasterImage::kTransparencyOff);
  const KvRxObjectPtr pModeCopy = pMode->clone();
  EXPECT_EQ(static_cast<KvGiRasterImage*>(pModeCopy.get())->transparencyMode(), KvGiRasterImage::kTransparencyOff);

  // With no image inside there is nothing to clone. The copy must be empty as well, without an
  // error, and still carry the hint.
  auto pEmpty = KvRxObjectImpl<KvGiRasterImageSourceWrapper>::createObject();
  pEmpty->setImageSource(KvGiRasterImage::kFromRender);
  const KvRxObjectPtr pEmptyCopy = pEmpty->clone();
  EXPECT_EQ(static_cast<KvGiRasterImageWrapperItl*>(pEmptyCopy.get())->wrapped(), nullptr);
  EXPECT_EQ(static_cast<KvGiRasterImage*>(pEmptyCopy.get())->imageSource(), KvGiRasterImage::kFromRender);
}

// Three outcomes are checked. A hint that already has the wanted value returns the same object; an
// object whose mask lists the hint is changed in place; otherwise a wrapper is returned and the
// image stays as it was. Callers therefore have to use the result and not the object they asked.
TEST_F(RasterImages, ChangeSourceAndMode)
{
  auto pPlain = KvRxObjectImpl<PlainImage>::createObject(4, 4, 8, 1);
  EXPECT_EQ(pPlain->changeImageSource(KvGiRasterImage::kUndefinedSource).get(), pPlain.get()) << "already so";
  EXPECT_EQ(pPlain->changeTransparencyMode(KvGiRasterImage::kTransparencyDefault).get(), pPlain.get());

  const KvSmartPtr<KvGiRasterImage> pSource = pPlain->changeImageSource(KvGiRasterImage::kFromFile);
  EXPECT_NE(pSource.get(), pPlain.get());
  EXPECT_EQ(pSource->imageSource(), KvGiRasterImage::kFromFile);
  EXPECT_NE(KvGiRasterImageParam::cast(pSource.get())->settableParams() & 1u, 0u);
  EXPECT_EQ(pPlain->imageSource(), KvGiRasterImage::kUndefinedSource);
  // The wrapper now answers for itself: asked again for its own source it returns itself, and
  // for another one it changes in place.
  EXPECT_EQ(pSource->changeImageSource(KvGiRasterImage::kFromFile).get(), pSource.get());
  EXPECT_EQ(pSource->changeImageSource(KvGiRasterImage::kFromRender).get(), pSource.get());
  EXPECT_EQ(pSource->imageSource(), KvGiRasterImage::kFromRender);

  const KvSmartPtr<KvGiRasterImage> pMode = pPlain->changeTransparencyMode(KvGiRasterImage::kTransparency1Bit);
  EXPECT_NE(pMode.get(), pPlain.get());
  EXPECT_EQ(pMode->transparencyMode(), KvGiRasterImage::kTransparency1Bit);
  // Only the wrapper's own bit 2, as the plain image inside adds none.
  EXPECT_EQ(KvGiRasterImageParam::cast(pMode.get())->settableParams(), 2u);

  // A parameter image that can change a hint is changed; one that cannot is wrapped.
  auto pParam = KvRxObjectImpl<ParamImage>::createObject(KvGiRasterImageParam::kTransparencyModeParam);
  EXPECT_EQ(pParam->changeTransparencyMode(KvGiRasterImage::kTransparency8Bit).get(), pParam.get());
  EXPECT_EQ(pParam->mode, KvGiRasterImage::kTransparency8Bit);
  const KvSmartPtr<KvGiRasterImage> pWrapped = pParam->changeImageSource(KvGiRasterImage::kFromFile);
  EXPECT_NE(pWrapped.get(), pParam.get());
  EXPECT_EQ(pParam->source, KvGiRasterImage::kUndefinedSource);
  // The wrapper's bit 1 together with the image's bit 2.
  EXPECT_EQ(KvGiRasterImageParam::cast(pWrapped.get())->settableParams(), 3u);
}

// Records the call it gets and answers with a crop of the image.
class RecordingConverter : public KvRasterConvertPE {
 public:
  KvSmartPtr<KvGiRasterImage> convertImage(const KvGiRasterImage* pImage, bool convertPaletteToRGB, double brightness,
                                           double contrast, double fade, std::uint32_t backgroundColor, bool monochrome,
                                           bool flipX, bool flipY, const KvGiRasterImage* pAlphaSource,
                                           bool copyIfUnchanged) const override
  {
    // The eleven arguments become one string in the order of the parameters, so a single
    // comparison finds a value that was changed or passed in the wrong place.
    calls.push_back(
        testing::PrintToString(std::make_tuple(pImage, convertPaletteToRGB, brightness, contrast, fade, backgroundColor,
                                               monochrome, flipX, flipY, pAlphaSource, copyIfUnchanged)));
    // A crop keeps a pointer to the image it wraps, by which the test recognises that this very
    // result came back.
    return pImage->crop(0, 0, 1, 1);
  }
  KvSmartPtr<KvGiRasterImage> convertPixelLayout(const KvGiRasterImage*,
                                                 const KvGiRasterImage::PixelLayout&) const override
  {
    return nullptr;
  }
  KvSmartPtr<KvGiRasterImage> resample(const KvGiRasterImage*, std::uint32_t, std::uint32_t) const override
  {
    return nullptr;
  }
  // Mutable because the operations are const and still have to note their calls.
  mutable std::vector<std::string> calls;
};

TEST_F(RasterImages, ConvertThroughTheProtocolExtension)
{
  auto pImage = KvRxObjectImpl<PlainImage>::createObject(4, 4, 8, 1);
  auto pAlpha = KvRxObjectImpl<PlainImage>::createObject(4, 4, 8, 1);
  // Caught by hand rather than with codeOf, as the two class names in the error are checked
  // besides its code.
  try {
    pImage->convert(true, 1.0, 2.0, 3.0, 0xFF00FFu, false, true, false, nullptr, true);
    ADD_FAILURE() << "no extension: must throw";
  } catch (const KvError_NotThatKindOfClass& e) {
    EXPECT_EQ(e.code(), eNotThatKindOfClass);
    // The image's own class is not registered, so the name reported is that of its registered
    // base.
    EXPECT_EQ(qxtest::utf8(e.fromClassName()), "KvGiRasterImage");
    EXPECT_EQ(qxtest::utf8(e.toClassName()), "KvRasterConvertPE");
  }

  // Attached to the base class, the extension serves every image class below it.
  auto pConverter = KvRxObjectImpl<RecordingConverter>::createObject();
  KvGiRasterImage::desc()->addX(KvRasterConvertPE::desc(), pConverter.get());
  // Taken after attaching, so references that the class holds are already counted and only those
  // left over by convert would show.
  const std::int32_t refsAttached = pConverter->numRefs();
  const KvSmartPtr<KvGiRasterImage> pResult =
      pImage->convert(true, 1.5, -2.0, 0.25, 0xFF00FFu, false, true, false, pAlpha.get(), true);
  // Stops the test if the count is wrong, since calls[0] would otherwise read an empty vector.
  ASSERT_EQ(pConverter->calls.size(), 1u);
  // The expected tuple has the argument types of convertImage, hence the casts to the base pointer
  // and to std::uint32_t, so that both sides are printed alike.
  EXPECT_EQ(pConverter->calls[0],
            testing::PrintToString(std::make_tuple(static_cast<const KvGiRasterImage*>(pImage.get()), true, 1.5, -2.0,
                                                   0.25, std::uint32_t{0xFF00FFu}, false, true, false,
                                                   static_cast<const KvGiRasterImage*>(pAlpha.get()), true)));
  EXPECT_EQ(asCrop(pResult).wrapped(), pImage.get()) << "the extension's image is returned";
  EXPECT_EQ(pConverter->numRefs(), refsAttached) << "the extension's reference is released";

  auto pParam = KvRxObjectImpl<ParamImage>::createObject(0);
  pParam->convert(false, 0.0, 0.0, 0.0, 0, false, false, false, nullptr, false);
  EXPECT_EQ(pConverter->calls.size(), 2u) << "a parameter image finds it on its base class";
  // The extension hangs on the class and not on an image, so it is taken off here, before the
  // fixture lets go of the classes.
  KvGiRasterImage::desc()->delX(KvRasterConvertPE::desc());
}

// Registers its own longer list instead of using the fixture; KvRxModule stands before the two
// services that derive from it. These classes can be looked up but not created: createObject must
// answer eNotImplemented.
TEST(RasterClasses, RegisteredAbstractUnderTheirParents)
{
  qxtest::Registered<KvGiRasterImage, KvGiRasterImageParam, KvRasterConvertPE, KvGiMetafile, KvRxModule,
                     KvRasterProcessingServices, KvRxRasterServices>
      classes;
  struct Case {
    KvRxClass* pClass;
    KvRxClass* pParent;
    const char* name;
    std::function<void()> create;
  };
  const Case cases[] = {
      {KvGiRasterImage::desc(), KvRxObject::desc(), "KvGiRasterImage", [] { KvGiRasterImage::createObject(); }},
      {KvGiRasterImageParam::desc(), KvGiRasterImage::desc(), "KvGiRasterImageParam",
       [] { KvGiRasterImageParam::createObject(); }},
      {KvRasterConvertPE::desc(), KvRxObject::desc(), "KvRasterConvertPE", [] { KvRasterConvertPE::createObject(); }},
      {KvGiMetafile::desc(), KvRxObject::desc(), "KvGiMetafile", [] { KvGiMetafile::createObject(); }},
      {KvRasterProcessingServices::desc(), KvRxModule::desc(), "KvRasterProcessingServices",
       [] { KvRasterProcessingServices::createObject(); }},
      {KvRxRasterServices::desc(), KvRxModule::desc(), "KvRxRasterServices",
       [] { KvRxRasterServices::createObject(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Ends the test on a null description, as the next line reads through it.
    ASSERT_NE(c.pClass, nullptr);
    EXPECT_EQ(qxtest::utf8(c.pClass->name()), c.name);
    EXPECT_EQ(c.pClass->myParent(), c.pParent);
    EXPECT_EQ(codeOf(c.create), eNotImplemented);
  }
}

// A metafile that provides only the pure operations keeps the default of bitsData.
TEST(RasterClasses, MetafileHandsOutNoBitsByDefault)
{
  // Overrides just enough to be created. No class is registered in this test, as bitsData() is
  // reached through the object alone.
  class BareMetafile : public KvGiMetafile {
   public:
    void setBitsData(const unsigned char*, std::uint32_t) override {}
    std::uint32_t bitsSize() const override { return 0; }
  };
  auto pMetafile = KvRxObjectImpl<BareMetafile>::createObject();
  EXPECT_EQ(pMetafile->bitsData(), nullptr);
}

}  // namespace
