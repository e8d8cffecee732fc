/// \file
/// An image reports its size, its pixel depth and layout, and hands out its scan lines, either by
/// copying them into a caller's buffer (copyScanLines, each line taking scanLineSize() bytes) or as
/// a pointer to its own storage (scanLineData, when it can). Images are implemented by other
/// modules; this class provides the defaults of the hints and the scan line size, and four ways of
/// deriving an image without copying its pixels:
///
///   crop                    a window of the image (KvGiRasterImageCropWrapper);
///   changeImageSource       the image reporting another source, changed in place when it allows it;
///   changeTransparencyMode  the same for the transparency mode;
///   convert                 the work of the KvRasterConvertPE protocol extension attached to the
///                           image's class (or a base class).
///
/// Each returns a counted reference; a derived image holds a reference to the image it wraps.
#pragma once

#include <cstdint>

#include "rx/KvRxClassMembers.h"
#include "rx/KvRxObject.h"

/// The graphics layer's interface to a bitmap.
class KVROOT_API KvGiRasterImage : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvGiRasterImage);

  /// The unit of the default resolution. The library only passes these through.
  enum Units : std::int32_t {
    kNone = 0,
    kMillimeter = 1,
    kCentimeter = 2,
    kMeter = 3,
    kInch = 4,
    kFoot = 5,
  };
  /// Where the image comes from; a hint for renderers. -1 means not known.
  enum ImageSource : std::int32_t {
    kUndefinedSource = -1,
    kFromDrawing = 0,
    kFromFile = 1,
    kFromRender = 2,
    kFromOleObject = 3,
  };
  /// How the image's transparency is to be drawn. -1 means the renderer's default.
  enum TransparencyMode : std::int32_t {
    kTransparencyDefault = -1,
    kTransparencyOff = 0,
    kTransparency1Bit = 1,
    kTransparency8Bit = 2,
  };

  /// A description of the pixel format. The library carries it without reading it.
  struct PixelLayout {
    /// The order of the channels in a pixel.
    enum ChannelOrder : std::uint8_t { kIndexed = 0, kGray = 1, kRGB = 2, kBGR = 3, kRGBA = 4, kBGRA = 5 };
    ChannelOrder order = kIndexed;    ///< the order of the channels
    std::uint8_t numChannels = 0;     ///< channels per pixel
    std::uint8_t bitsPerChannel = 0;  ///< bits per channel
  };

  /// The imageWidth property.
  virtual std::uint32_t imageWidth() const = 0;
  /// The imageHeight property.
  virtual std::uint32_t imageHeight() const = 0;
  /// Pixels per unit, horizontally and vertically. Default: both 0.0, kNone.
  virtual Units defaultResolution(double& xPixelsPerUnit, double& yPixelsPerUnit) const;
  /// The bitsPerPixel property.
  virtual std::uint32_t bitsPerPixel() const = 0;
  /// The number of palette entries; 0 for an image without palette.
  virtual std::uint32_t numColors() const = 0;
  /// The palette index drawn transparent. Default: -1, none.
  virtual int transparentColor() const;
  /// Copies the palette into pBytes, four bytes (blue, green, red, 0) an entry.
  virtual void paletteData(unsigned char* pBytes) const = 0;
  /// Whether line 0 is the top line of the picture.
  virtual bool isTopDown() const = 0;
  /// Width over height of one pixel.
  virtual double pixelAspectRatio() const = 0;
  /// The bytes of one scan line: bitsPerPixel() * imageWidth() bits as whole bytes, rounded up to a
  /// multiple of lineAlignment(). The product is unsigned 32-bit. An image must report an alignment
  /// of at least 1; 0 is refused with code 5 (eInvalidInput).
  virtual std::uint32_t scanLineSize() const;
  /// Copies lineCount lines from firstLine on into pBuffer, each line taking scanLineSize() bytes.
  virtual void copyScanLines(unsigned char* pBuffer, std::uint32_t firstLine, std::uint32_t lineCount) const = 0;
  /// The image's own scan lines, or null when it cannot hand them out.
  virtual const unsigned char* scanLineData() const = 0;
  /// The pixelLayout property.
  virtual PixelLayout pixelLayout() const = 0;
  /// The byte multiple to which every scan line is padded.
  virtual std::uint32_t lineAlignment() const = 0;
  /// Default: kUndefinedSource.
  virtual ImageSource imageSource() const;
  /// Default: kTransparencyDefault.
  virtual TransparencyMode transparencyMode() const;

  /// The scan line size of a device-independent bitmap: the bytes of width pixels rounded up to a
  /// multiple of 4, computed as scanLineSize does (the depth taken as unsigned).
  static std::uint32_t calcBMPScanLineSize(std::uint32_t width, int bitsPerPixel);

  /// A crop wrapper around this image, its rectangle clamped to the image (x and y to the size,
  /// then width and height to what is left from there): never fails, possibly empty.
  KvSmartPtr<KvGiRasterImage> crop(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height) const;
  /// This image when it already reports the source, or when it can change it in place (a
  /// KvGiRasterImageParam with kImageSourceParam settable: it is changed); otherwise a source
  /// wrapper around it.
  KvSmartPtr<KvGiRasterImage> changeImageSource(ImageSource source);
  /// The same for the transparency mode, kTransparencyModeParam and the transparency mode wrapper.
  KvSmartPtr<KvGiRasterImage> changeTransparencyMode(TransparencyMode mode);
  /// The image that the class's KvRasterConvertPE makes of this one; the arguments go to its
  /// convertImage unchanged, and their meaning is the extension's. KvError_NotThatKindOfClass (this
  /// class, KvRasterConvertPE) when the class has no such extension.
  KvSmartPtr<KvGiRasterImage> convert(bool convertPaletteToRGB, double brightness, double contrast, double fade,
                                      std::uint32_t backgroundColor, bool monochrome, bool flipX, bool flipY,
                                      const KvGiRasterImage* pAlphaSource, bool copyIfUnchanged) const;

 protected:
  KvGiRasterImage() = default;
};
