/// \file
/// The raster image wrappers: images made of another image without copying its pixels.
///
/// KvGiRasterImageWrapperItl forwards every operation to the image it wraps (holding one reference
/// to it), except the in-place parameters: settableParams() is the wrapped image's when that is a
/// KvGiRasterImageParam and 0 otherwise, and setImageSource / setTransparencyMode reach only such an
/// image. The three wrappers change one thing each:
///
///   KvGiRasterImageCropWrapper              a rectangle of the wrapped image;
///   KvGiRasterImageSourceWrapper            reports (and sets) its own image source;
///   KvGiRasterImageTransparencyModeWrapper  reports (and sets) its own transparency mode.
///
/// The wrappers are not registered: isA() is KvGiRasterImageParam's descriptor. They are made by
/// KvGiRasterImage::crop, changeImageSource and changeTransparencyMode, or directly through
/// KvRxObjectImpl<...>::createObject(). clone() makes a wrapper of the same kind around a clone of
/// the wrapped image, with the wrapper's own fields copied.
///
/// A wrapper that wraps nothing (after setWrapped(nullptr), or a clone of one) answers every
/// forwarded operation with code 20 (eNullObjectPointer).
#pragma once

#include <cstdint>

#include "gi/KvGiRasterImageParam.h"

/// Forwards every operation to the image it wraps (see the file description).
class KVROOT_API KvGiRasterImageWrapperItl : public KvGiRasterImageParam {
 public:
  /// The imageWidth property.
  std::uint32_t imageWidth() const override;
  /// The imageHeight property.
  std::uint32_t imageHeight() const override;
  Units defaultResolution(double& xPixelsPerUnit, double& yPixelsPerUnit) const override;
  /// The bitsPerPixel property.
  std::uint32_t bitsPerPixel() const override;
  std::uint32_t numColors() const override;
  int transparentColor() const override;
  void paletteData(unsigned char* pBytes) const override;
  bool isTopDown() const override;
  double pixelAspectRatio() const override;
  std::uint32_t scanLineSize() const override;
  void copyScanLines(unsigned char* pBuffer, std::uint32_t firstLine, std::uint32_t lineCount) const override;
  const unsigned char* scanLineData() const override;
  /// The pixelLayout property.
  PixelLayout pixelLayout() const override;
  std::uint32_t lineAlignment() const override;
  ImageSource imageSource() const override;
  TransparencyMode transparencyMode() const override;
  std::uint32_t settableParams() const override;
  void setImageSource(KvGiRasterImage::ImageSource source) override;
  void setTransparencyMode(KvGiRasterImage::TransparencyMode mode) override;

  /// Takes a reference to pImage and releases the image wrapped before.
  virtual void setWrapped(KvGiRasterImage* pImage);
  /// The wrapped property.
  virtual KvGiRasterImage* wrapped() const;

 protected:
  KvGiRasterImageWrapperItl() = default;
  /// The wrapped image; code 20 when there is none.
  const KvGiRasterImage& image() const;
  /// The wrapped image as a KvGiRasterImageParam, or null.
  KvGiRasterImageParam* imageParam() const;
  /// A clone of the wrapped image, or null when there is none.
  KvSmartPtr<KvGiRasterImage> cloneWrapped() const;

 private:
  KvSmartPtr<KvGiRasterImage> m_pWrapped;
};

/// A rectangle of the wrapped image.
class KVROOT_API KvGiRasterImageCropWrapper : public KvGiRasterImageWrapperItl {
 public:
  KvGiRasterImageCropWrapper() = default;

  /// The rectangle's size.
  std::uint32_t imageWidth() const override;
  /// The imageHeight property.
  std::uint32_t imageHeight() const override;
  /// The default computation: the crop width with the wrapped image's depth and alignment.
  std::uint32_t scanLineSize() const override;
  /// Lines of the rectangle, each starting at its left edge: the wrapped image's bytes shifted
  /// into place when the edge is not on a byte boundary. The bits after the rectangle's last pixel
  /// are zero in the bytes written; bytes of a line beyond what the wrapped line holds are left
  /// unwritten. Nothing happens for an empty rectangle; lines beyond its height
  /// are refused with code 28 (eInvalidIndex), nothing written.
  void copyScanLines(unsigned char* pBuffer, std::uint32_t firstLine, std::uint32_t lineCount) const override;
  /// The wrapped image's own lines when the rectangle covers the whole image, otherwise null.
  const unsigned char* scanLineData() const override;
  KvRxObjectPtr clone() const override;

  /// The rectangle, stored as given (KvGiRasterImage::crop clamps it before).
  void setCropRect(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height);
  /// The cropX property.
  std::uint32_t cropX() const { return m_x; }
  /// The cropY property.
  std::uint32_t cropY() const { return m_y; }

 private:
  std::uint32_t m_x = 0;
  std::uint32_t m_y = 0;
  std::uint32_t m_width = 0;
  std::uint32_t m_height = 0;
};

/// Reports and sets its own image source.
class KVROOT_API KvGiRasterImageSourceWrapper : public KvGiRasterImageWrapperItl {
 public:
  KvGiRasterImageSourceWrapper() = default;

  ImageSource imageSource() const override;
  /// Stores into this wrapper; the wrapped image is not changed.
  void setImageSource(KvGiRasterImage::ImageSource source) override;
  /// The wrapped image's value with kImageSourceParam.
  std::uint32_t settableParams() const override;
  KvRxObjectPtr clone() const override;

 private:
  ImageSource m_source = kUndefinedSource;
};

/// Reports and sets its own transparency mode.
class KVROOT_API KvGiRasterImageTransparencyModeWrapper : public KvGiRasterImageWrapperItl {
 public:
  KvGiRasterImageTransparencyModeWrapper() = default;

  TransparencyMode transparencyMode() const override;
  /// Stores into this wrapper; the wrapped image is not changed.
  void setTransparencyMode(KvGiRasterImage::TransparencyMode mode) override;
  /// The wrapped image's value with kTransparencyModeParam.
  std::uint32_t settableParams() const override;
  KvRxObjectPtr clone() const override;

 private:
  TransparencyMode m_mode = kTransparencyDefault;
};
