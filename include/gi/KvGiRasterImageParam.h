/// \file
/// settableParams() tells which: an image that reports kImageSourceParam accepts setImageSource, one
/// that reports kTransparencyModeParam accepts setTransparencyMode. KvGiRasterImage's
/// changeImageSource and changeTransparencyMode use this to change an image instead of wrapping it.
#pragma once

#include <cstdint>

#include "gi/KvGiRasterImage.h"

/// A raster image that can change some of its hints in place.
class KVROOT_API KvGiRasterImageParam : public KvGiRasterImage {
  KV_RX_DECLARE_MEMBERS(KvGiRasterImageParam);

  /// The parameters an image may let be set in place (settableParams).
  enum ParamType : std::uint32_t {
    kImageSourceParam = 1,
    kTransparencyModeParam = 2,
  };

  /// The ParamType bits of the hints this image changes in place.
  virtual std::uint32_t settableParams() const = 0;
  /// Default: nothing.
  virtual void setImageSource(KvGiRasterImage::ImageSource source);
  /// Default: nothing.
  virtual void setTransparencyMode(KvGiRasterImage::TransparencyMode mode);

 protected:
  KvGiRasterImageParam() = default;
};
