#include "gi/KvGiRasterImage.h"

#include "error/KvError.h"
#include "gi/KvGiRasterImageParam.h"
#include "gi/KvGiRasterImageWrapper.h"
#include "gi/KvRasterConvertPE.h"
#include "rx/KvRxObjectImpl.h"

KV_RX_DEFINE_ABSTRACT(KvGiRasterImage, KvRxObject, "KvGiRasterImage");

namespace {

// Whole bytes of width pixels of the depth, rounded up to a multiple of nAlignment. The product
// is unsigned 32-bit, as every image computes it.
std::uint32_t alignedLineSize(std::uint32_t width, std::uint32_t bitsPerPixel, std::uint32_t nAlignment)
{
  if (nAlignment == 0)
    throw KvError(eInvalidInput);
  const std::uint32_t bits = bitsPerPixel * width;
  const std::uint32_t bytes = bits / 8 + (bits % 8 != 0 ? 1 : 0);
  return bytes % nAlignment == 0 ? bytes : (bytes / nAlignment + 1) * nAlignment;
}

// The image itself when it already reports the value or can take it in place (a parameter image
// with the param bit settable: it is changed); otherwise a new wrapper of it reporting the value.
template <class Wrapper, class Value>
KvSmartPtr<KvGiRasterImage> changeHint(KvGiRasterImage* pImage, Value current, Value value, std::uint32_t param,
                                       void (KvGiRasterImageParam::*pSetInPlace)(Value),
                                       void (Wrapper::*pSetWrapper)(Value))
{
  if (current == value)
    return KvSmartPtr<KvGiRasterImage>(pImage);
  const KvSmartPtr<KvGiRasterImageParam> pParam = KvGiRasterImageParam::cast(pImage);
  if (pParam && (pParam->settableParams() & param) != 0) {
    (pParam.get()->*pSetInPlace)(value);
    return KvSmartPtr<KvGiRasterImage>(pImage);
  }
  KvSmartPtr<Wrapper> pWrapper = KvRxObjectImpl<Wrapper>::createObject();
  pWrapper->setWrapped(pImage);
  (pWrapper.get()->*pSetWrapper)(value);
  return KvSmartPtr<KvGiRasterImage>(pWrapper.detach(), kKvRxObjAttach);
}

}  // namespace

KvGiRasterImage::Units KvGiRasterImage::defaultResolution(double& xPixelsPerUnit, double& yPixelsPerUnit) const
{
  xPixelsPerUnit = 0.0;
  yPixelsPerUnit = 0.0;
  return kNone;
}

int KvGiRasterImage::transparentColor() const { return -1; }

std::uint32_t KvGiRasterImage::scanLineSize() const
{
  return alignedLineSize(imageWidth(), bitsPerPixel(), lineAlignment());
}

KvGiRasterImage::ImageSource KvGiRasterImage::imageSource() const { return kUndefinedSource; }

KvGiRasterImage::TransparencyMode KvGiRasterImage::transparencyMode() const { return kTransparencyDefault; }

std::uint32_t KvGiRasterImage::calcBMPScanLineSize(std::uint32_t width, int bitsPerPixel)
{
  return alignedLineSize(width, static_cast<std::uint32_t>(bitsPerPixel), 4);
}

KvSmartPtr<KvGiRasterImage> KvGiRasterImage::crop(std::uint32_t x, std::uint32_t y, std::uint32_t width,
                                                  std::uint32_t height) const
{
  const std::uint32_t imageW = imageWidth();
  const std::uint32_t imageH = imageHeight();
  if (x > imageW)
    x = imageW;
  if (y > imageH)
    y = imageH;
  // Summed in 64 bits: a width or height near the 32-bit limit must not wrap past the test and
  // leave a rectangle larger than the image.
  if (std::uint64_t{x} + width >= imageW)
    width = imageW - x;
  if (std::uint64_t{y} + height >= imageH)
    height = imageH - y;
  KvSmartPtr<KvGiRasterImageCropWrapper> pWrapper = KvRxObjectImpl<KvGiRasterImageCropWrapper>::createObject();
  pWrapper->setWrapped(const_cast<KvGiRasterImage*>(this));
  pWrapper->setCropRect(x, y, width, height);
  return KvSmartPtr<KvGiRasterImage>(pWrapper.detach(), kKvRxObjAttach);
}

KvSmartPtr<KvGiRasterImage> KvGiRasterImage::changeImageSource(ImageSource source)
{
  return changeHint(this, imageSource(), source, KvGiRasterImageParam::kImageSourceParam,
                    &KvGiRasterImageParam::setImageSource, &KvGiRasterImageSourceWrapper::setImageSource);
}

KvSmartPtr<KvGiRasterImage> KvGiRasterImage::changeTransparencyMode(TransparencyMode mode)
{
  return changeHint(this, transparencyMode(), mode, KvGiRasterImageParam::kTransparencyModeParam,
                    &KvGiRasterImageParam::setTransparencyMode,
                    &KvGiRasterImageTransparencyModeWrapper::setTransparencyMode);
}

KvSmartPtr<KvGiRasterImage> KvGiRasterImage::convert(bool convertPaletteToRGB, double brightness, double contrast,
                                                     double fade, std::uint32_t backgroundColor, bool monochrome,
                                                     bool flipX, bool flipY, const KvGiRasterImage* pAlphaSource,
                                                     bool copyIfUnchanged) const
{
  KvRxObject* pFound = KvRasterConvertPE::desc() != nullptr ? queryX(KvRasterConvertPE::desc()) : nullptr;
  if (pFound == nullptr)
    throw KvError_NotThatKindOfClass(isA(), KvRasterConvertPE::desc());
  // The extension is asked for the interface too: addX accepts any object.
  const KvRxObjectPtr pExtension(pFound, kKvRxObjAttach);
  const KvSmartPtr<KvRasterConvertPE> pConverter(pExtension);
  return pConverter->convertImage(this, convertPaletteToRGB, brightness, contrast, fade, backgroundColor, monochrome,
                                  flipX, flipY, pAlphaSource, copyIfUnchanged);
}
