/*
 * Presents a raster image with some of its answers changed, without copying its pixels up front.
 * The base wrapper holds a reference to another image and passes queries on to it; the derived
 * wrappers replace the size, the image source or the transparency mode and leave the rest to that
 * forwarding. An image must be set before the forwarded queries are used. Cropped pixels are cut
 * out when lines are asked for, one source line at a time. Cloning copies the whole chain: the
 * wrapped image first, then a wrapper of the same class around it with its own fields.
 */
#include "gi/KvGiRasterImageWrapper.h"

#include <algorithm>
#include <limits>

#include "error/KvError.h"
#include "rx/KvArray.h"
#include "rx/KvMemoryAllocator.h"
#include "rx/KvRxObjectImpl.h"

namespace {

// A new wrapper of the source's class around a clone of its wrapped image, with the wrapper's own
// fields copied by the class's assignment of them (copyFields).
template <class Wrapper>
KvRxObjectPtr cloneWrapper(const Wrapper& source, KvSmartPtr<KvGiRasterImage> pClonedImage,
                           void (*copyFields)(Wrapper&, const Wrapper&))
{
  KvSmartPtr<Wrapper> pCopy = KvRxObjectImpl<Wrapper>::createObject();
  // The wrapper takes a reference of its own, so the clone outlives the pClonedImage parameter.
  // When the source wraps nothing, the pointer is null and the copy wraps nothing either.
  pCopy->setWrapped(pClonedImage.get());
  copyFields(*pCopy, source);
  // detach hands over the reference the copy was created with, and attaching takes it without
  // adding another; a plain conversion here would leave one reference too many.
  return KvRxObjectPtr(pCopy.detach(), kKvRxObjAttach);
}

}  // namespace

// ---- KvGiRasterImageWrapperItl: forwarding ----

const KvGiRasterImage& KvGiRasterImageWrapperItl::image() const
{
  // The forwarding queries go through here, so a wrapper with no image set throws instead of
  // dereferencing null.
  if (m_pWrapped.isNull())
    throw KvError(eNullObjectPointer);
  return *m_pWrapped;
}

// Unlike image(), this treats a missing image as an ordinary case: null means that there is
// nothing to set parameters on. The pointer is borrowed and stays good only while the wrapped
// image is held.
KvGiRasterImageParam* KvGiRasterImageWrapperItl::imageParam() const
{
  if (m_pWrapped.isNull() || KvGiRasterImageParam::desc() == nullptr)
    return nullptr;
  // The wrapped image holds the reference; the one queryX adds is dropped at once.
  const KvSmartPtr<KvGiRasterImageParam> pParam = KvGiRasterImageParam::cast(m_pWrapped.get());
  return pParam.get();
}

// A wrapper without an image gives a null pointer rather than an error, so that an empty wrapper
// can be cloned too.
KvSmartPtr<KvGiRasterImage> KvGiRasterImageWrapperItl::cloneWrapped() const
{
  if (m_pWrapped.isNull())
    return KvSmartPtr<KvGiRasterImage>();
  const KvRxObjectPtr pClone = m_pWrapped->clone();
  return KvSmartPtr<KvGiRasterImage>(pClone);
}

std::uint32_t KvGiRasterImageWrapperItl::imageWidth() const { return image().imageWidth(); }
std::uint32_t KvGiRasterImageWrapperItl::imageHeight() const { return image().imageHeight(); }
KvGiRasterImage::Units KvGiRasterImageWrapperItl::defaultResolution(double& xPixelsPerUnit,
                                                                    double& yPixelsPerUnit) const
{
  return image().defaultResolution(xPixelsPerUnit, yPixelsPerUnit);
}
std::uint32_t KvGiRasterImageWrapperItl::bitsPerPixel() const { return image().bitsPerPixel(); }
std::uint32_t KvGiRasterImageWrapperItl::numColors() const { return image().numColors(); }
int KvGiRasterImageWrapperItl::transparentColor() const { return image().transparentColor(); }
void KvGiRasterImageWrapperItl::paletteData(unsigned char* pBytes) const { image().paletteData(pBytes); }
bool KvGiRasterImageWrapperItl::isTopDown() const { return image().isTopDown(); }
double KvGiRasterImageWrapperItl::pixelAspectRatio() const { return image().pixelAspectRatio(); }
std::uint32_t KvGiRasterImageWrapperItl::scanLineSize() const { return image().scanLineSize(); }
void KvGiRasterImageWrapperItl::copyScanLines(unsigned char* pBuffer, std::uint32_t firstLine,
                                              std::uint32_t lineCount) const
{
  image().copyScanLines(pBuffer, firstLine, lineCount);
}
const unsigned char* KvGiRasterImageWrapperItl::scanLineData() const { return image().scanLineData(); }
KvGiRasterImage::PixelLayout KvGiRasterImageWrapperItl::pixelLayout() const { return image().pixelLayout(); }
std::uint32_t KvGiRasterImageWrapperItl::lineAlignment() const { return image().lineAlignment(); }
KvGiRasterImage::ImageSource KvGiRasterImageWrapperItl::imageSource() const { return image().imageSource(); }
KvGiRasterImage::TransparencyMode KvGiRasterImageWrapperItl::transparencyMode() const
{
  return image().transparencyMode();
}

// An image that takes no parameters reports no bits. The derived wrappers add their own bit to
// this result.
std::uint32_t KvGiRasterImageWrapperItl::settableParams() const
{
  const KvGiRasterImageParam* pParam = imageParam();
  return pParam != nullptr ? pParam->settableParams() : 0;
}

// Does nothing when the wrapped image is not a parameter image; a caller that must know tests
// settableParams first, as changeHint does.
void KvGiRasterImageWrapperItl::setImageSource(KvGiRasterImage::ImageSource source)
{
  if (KvGiRasterImageParam* pParam = imageParam())
    pParam->setImageSource(source);
}

void KvGiRasterImageWrapperItl::setTransparencyMode(KvGiRasterImage::TransparencyMode mode)
{
  if (KvGiRasterImageParam* pParam = imageParam())
    pParam->setTransparencyMode(mode);
}

void KvGiRasterImageWrapperItl::setWrapped(KvGiRasterImage* pImage) { m_pWrapped = pImage; }

// A borrowed pointer, null when no image is set; a caller that keeps it needs its own reference.
KvGiRasterImage* KvGiRasterImageWrapperItl::wrapped() const { return m_pWrapped.get(); }

// ---- KvGiRasterImageCropWrapper ----

namespace {

// The bits after the rectangle's last pixel (nPixelBits into each line), up to the nLength bytes
// written, carry what followed the rectangle in the source: they become zero, so that no pixel
// from outside the rectangle comes through.
void clearPadding(unsigned char* pBuffer, std::uint32_t lineCount, std::uint32_t nOutLine, std::uint64_t nLength,
                  std::uint64_t nPixelBits)
{
  // With a rectangle of 3 pixels at 1 bit, nFullBytes is 0 and nTailBits 3: the mask 0xFF << 5
  // keeps the top three bits of byte 0, and the bytes after it are zeroed.
  const std::uint64_t nFullBytes = nPixelBits / 8;
  const unsigned nTailBits = static_cast<unsigned>(nPixelBits % 8);
  // The pixels fill all the bytes written, or nothing was written at all; either way no padding is
  // left to clear.
  if (nFullBytes >= nLength)
    return;
  for (std::uint32_t i = 0; i < lineCount; ++i) {
    // The offset is formed in 64 bits, since line size times line number can pass the 32-bit limit
    // in a large image.
    unsigned char* pOut = pBuffer + std::uint64_t{nOutLine} * i;
    std::uint64_t j = nFullBytes;
    if (nTailBits != 0) {
      pOut[j] = static_cast<unsigned char>(pOut[j] & (0xFFu << (8 - nTailBits)));
      ++j;
    }
    std::fill(pOut + j, pOut + nLength, static_cast<unsigned char>(0));
  }
}

}  // namespace

std::uint32_t KvGiRasterImageCropWrapper::imageWidth() const { return m_width; }
std::uint32_t KvGiRasterImageCropWrapper::imageHeight() const { return m_height; }
// Bypasses the forwarding version, which would give the source's line size. The base calculation
// calls imageWidth() and so sees the cropped width, with the source's depth and alignment: 10
// pixels of 24 bits aligned to 4 make 30 bytes, rounded up to 32.
std::uint32_t KvGiRasterImageCropWrapper::scanLineSize() const { return KvGiRasterImage::scanLineSize(); }

const unsigned char* KvGiRasterImageCropWrapper::scanLineData() const
{
  const KvGiRasterImage& source = image();
  // The source's own buffer fits only when nothing is cut away. crop() clamps its rectangle, so a
  // full-size one from there starts at 0, 0. A smaller rectangle has no such buffer, and its lines
  // come from copyScanLines.
  if (m_width == source.imageWidth() && m_height == source.imageHeight())
    return source.scanLineData();
  return nullptr;
}

void KvGiRasterImageCropWrapper::copyScanLines(unsigned char* pBuffer, std::uint32_t firstLine,
                                               std::uint32_t lineCount) const
{
  // An empty rectangle leaves the buffer untouched and does not even need a wrapped image.
  if (m_width == 0 || m_height == 0)
    return;
  // Both sums are taken in 64 bits so that they cannot wrap. The second may reach exactly 2^32,
  // because the last line read is one less and still fits the 32-bit line number passed to the
  // source.
  if (std::uint64_t{firstLine} + lineCount > m_height ||
      std::uint64_t{m_y} + firstLine + lineCount > std::numeric_limits<std::uint32_t>::max() + std::uint64_t{1})
    throw KvError_InvalidIndex();
  if (lineCount == 0)
    return;
  const KvGiRasterImage& source = image();
  const std::uint32_t nOutLine = scanLineSize();
  const std::uint32_t nInLine = source.scanLineSize();
  // The left edge as a byte and a bit within it: at 1 bit per pixel and m_x 11, byteOffset is 1
  // and shift is 3.
  const std::uint64_t bitOffset = std::uint64_t{source.bitsPerPixel()} * m_x;
  const std::uint64_t byteOffset = bitOffset / 8;
  const unsigned shift = static_cast<unsigned>(bitOffset % 8);
  // The bytes one source line holds from the left edge on.
  const std::uint64_t length = byteOffset < nInLine ? std::min<std::uint64_t>(nOutLine, nInLine - byteOffset) : 0;

  // The source writes whole lines, which can be longer than the cropped ones, so each goes into
  // this buffer first and never straight into pBuffer.
  KvArray<unsigned char, KvMemoryAllocator<unsigned char>> line;
  line.resize(nInLine);
  unsigned char* pLine = line.asArrayPtr();
  const unsigned char* pIn = length != 0 ? pLine + byteOffset : pLine;
  unsigned char* pOut = pBuffer;
  for (std::uint32_t i = 0; i < lineCount; ++i, pOut += nOutLine) {
    source.copyScanLines(pLine, m_y + firstLine + i, 1);
    if (length == 0)
      continue;
    // Pixels of 8, 16, 24 or 32 bits always start on a whole byte and take this path; only smaller
    // depths can need the shifting below.
    if (shift == 0) {
      std::copy(pIn, pIn + length, pOut);
      continue;
    }
    // Each output byte is its source byte's low bits moved up, filled from the next source byte.
    // The last byte is filled too when the source line goes on, so that no pixel of the rectangle
    // is lost; only a byte at the very end of the source line has no next byte to take from.
    const std::uint64_t nFilled = byteOffset + length < nInLine ? length : length - 1;
    // With shift 3 and source bytes 0xB5, 0xC0, the first gives 0x5A8 and the second 0x06;
    // together, cut to a byte, they make 0xAE.
    for (std::uint64_t j = 0; j < nFilled; ++j)
      pOut[j] = static_cast<unsigned char>((pIn[j] << shift) | (pIn[j + 1] >> (8 - shift)));
    if (nFilled < length)
      pOut[nFilled] = static_cast<unsigned char>(pIn[nFilled] << shift);
  }
  clearPadding(pBuffer, lineCount, nOutLine, length, std::uint64_t{source.bitsPerPixel()} * m_width);
}

// Stores the rectangle unchecked; crop() clamps it to the image before calling.
void KvGiRasterImageCropWrapper::setCropRect(std::uint32_t x, std::uint32_t y, std::uint32_t width,
                                             std::uint32_t height)
{
  m_x = x;
  m_y = y;
  m_width = width;
  m_height = height;
}

KvRxObjectPtr KvGiRasterImageCropWrapper::clone() const
{
  return cloneWrapper<KvGiRasterImageCropWrapper>(
      *this, cloneWrapped(), [](KvGiRasterImageCropWrapper& to, const KvGiRasterImageCropWrapper& from) {
        to.setCropRect(from.m_x, from.m_y, from.m_width, from.m_height);
      });
}

// ---- KvGiRasterImageSourceWrapper ----

KvGiRasterImage::ImageSource KvGiRasterImageSourceWrapper::imageSource() const { return m_source; }

// Stops at this wrapper: the wrapped image keeps its own value, so others that share it see no
// change.
void KvGiRasterImageSourceWrapper::setImageSource(KvGiRasterImage::ImageSource source) { m_source = source; }

std::uint32_t KvGiRasterImageSourceWrapper::settableParams() const
{
  // The wrapped image's bits stay in the result, because the setter not overridden here still
  // forwards to it.
  return KvGiRasterImageWrapperItl::settableParams() | kImageSourceParam;
}

KvRxObjectPtr KvGiRasterImageSourceWrapper::clone() const
{
  return cloneWrapper<KvGiRasterImageSourceWrapper>(
      *this, cloneWrapped(),
      [](KvGiRasterImageSourceWrapper& to, const KvGiRasterImageSourceWrapper& from) { to.m_source = from.m_source; });
}

// ---- KvGiRasterImageTransparencyModeWrapper ----

KvGiRasterImage::TransparencyMode KvGiRasterImageTransparencyModeWrapper::transparencyMode() const { return m_mode; }

void KvGiRasterImageTransparencyModeWrapper::setTransparencyMode(KvGiRasterImage::TransparencyMode mode)
{
  m_mode = mode;
}

std::uint32_t KvGiRasterImageTransparencyModeWrapper::settableParams() const
{
  // Adds the mode this wrapper holds itself to whatever the wrapped image can take.
  return KvGiRasterImageWrapperItl::settableParams() | kTransparencyModeParam;
}

KvRxObjectPtr KvGiRasterImageTransparencyModeWrapper::clone() const
{
  return cloneWrapper<KvGiRasterImageTransparencyModeWrapper>(
      *this, cloneWrapped(),
      [](KvGiRasterImageTransparencyModeWrapper& to, const KvGiRasterImageTransparencyModeWrapper& from) {
        to.m_mode = from.m_mode;
      });
}
