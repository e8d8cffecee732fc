/// \file
/// A module that can convert images attaches one to an image class (KvRxClass::addX with this
/// class's descriptor); KvGiRasterImage::convert finds it through queryX and hands it the image
/// with convert's arguments unchanged. What the arguments mean is the extension's: the library
/// never reads them.
#pragma once

#include <cstdint>

#include "gi/KvGiRasterImage.h"

/// The protocol extension that converts raster images.
class KVROOT_API KvRasterConvertPE : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvRasterConvertPE);

  /// The image made of pImage; the remaining arguments are KvGiRasterImage::convert's, in order.
  virtual KvSmartPtr<KvGiRasterImage> convertImage(const KvGiRasterImage* pImage, bool convertPaletteToRGB,
                                                   double brightness, double contrast, double fade,
                                                   std::uint32_t backgroundColor, bool monochrome, bool flipX,
                                                   bool flipY, const KvGiRasterImage* pAlphaSource,
                                                   bool copyIfUnchanged) const = 0;
  /// pImage in another pixel layout.
  virtual KvSmartPtr<KvGiRasterImage> convertPixelLayout(const KvGiRasterImage* pImage,
                                                         const KvGiRasterImage::PixelLayout& layout) const = 0;
  /// pImage resampled to width by height pixels.
  virtual KvSmartPtr<KvGiRasterImage> resample(const KvGiRasterImage* pImage, std::uint32_t width,
                                               std::uint32_t height) const = 0;

 protected:
  KvRasterConvertPE() = default;
};
