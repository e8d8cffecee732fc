/// \file
/// The top byte is the colour method (how the colour is given); the rest is the value: red, green
/// and blue in bits 16-23, 8-15 and 0-7 for a colour given by RGB, or a 16-bit colour index in bits
/// 0-15 for the index methods. The class holds exactly that one word and is copied by value.
///
/// Every operation also exists as a static function on a bare word (the first argument points to
/// it, and must not be null), so that other records can keep the word in their own layout and
/// still use one implementation. Setters that reject their argument throw KvError code 5
/// (eInvalidInput) and leave the word as it was.
///
/// Colour indices follow the drawing format's Color Index (ACI): 0 means by block, 256 by layer,
/// 257 none and 7 the foreground colour; 1 to 255 are the palette colours.
#pragma once

#include <cstdint>

#include "alloc/KvAllocOperators.h"
#include "rx/KvRootExport.h"

/// The colour of a drawing object as one 32-bit word.
class KVROOT_API KvCmEntityColor {
 public:
  /// The colour method, the word's top byte. Other byte values are rejected by the setters.
  enum ColorMethod : std::uint8_t {
    kByLayer = 0xC0,
    kByBlock = 0xC1,
    kByColor = 0xC2,     ///< an RGB value
    kByACI = 0xC3,       ///< an ACI index
    kByPenIndex = 0xC4,  ///< a second kind of index, read as ACI 7
    kForeground = 0xC5,  ///< stored as ACI 7
    kByDgnIndex = 0xC7,
    kNone = 0xC8
  };

  /// ACI indices with a meaning of their own.
  enum ACIcolorMethod : std::int16_t { kACIbyBlock = 0, kACIforeground = 7, kACIbyLayer = 256, kACInone = 257 };

  /// The dark-background palette as red, green, blue bytes; entry i is ACI index i.
  static const std::uint8_t (&mLUT)[256][3];

  /// By colour, black.
  KvCmEntityColor() noexcept : m_RGBM(0xC2000000u) {}
  /// The word cleared, then setColorMethod(method).
  explicit KvCmEntityColor(ColorMethod method) : m_RGBM(0) { setColorMethod(&m_RGBM, method); }
  /// By colour with these components.
  KvCmEntityColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) noexcept : m_RGBM(0)
  {
    setRGB(&m_RGBM, red, green, blue);
  }
  ///@{
  /// Copies the word.
  KvCmEntityColor(const KvCmEntityColor&) noexcept = default;
  KvCmEntityColor& operator=(const KvCmEntityColor&) noexcept = default;
  ///@}
  ///@{
  /// Compare the whole word.
  bool operator==(const KvCmEntityColor& other) const noexcept { return m_RGBM == other.m_RGBM; }
  bool operator!=(const KvCmEntityColor& other) const noexcept { return m_RGBM != other.m_RGBM; }
  ///@}

  KV_ALLOC_OPERATORS

  ///@{
  /// The whole word and the method, as the static twins below read and set them.
  std::uint32_t color() const noexcept { return m_RGBM; }
  void setColor(std::uint32_t color) { setColor(&m_RGBM, color); }
  ColorMethod colorMethod() const noexcept { return colorMethod(&m_RGBM); }
  void setColorMethod(ColorMethod method) { setColorMethod(&m_RGBM, method); }
  ///@}

  ///@{
  /// The components of an RGB colour, as the static twins below read and set them.
  std::uint8_t red() const noexcept { return red(&m_RGBM); }
  std::uint8_t green() const noexcept { return green(&m_RGBM); }
  std::uint8_t blue() const noexcept { return blue(&m_RGBM); }
  void setRed(std::uint8_t red) noexcept { setRed(&m_RGBM, red); }
  void setGreen(std::uint8_t green) noexcept { setGreen(&m_RGBM, green); }
  void setBlue(std::uint8_t blue) noexcept { setBlue(&m_RGBM, blue); }
  ///@}
  /// By colour with these components.
  void setRGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue) noexcept { setRGB(&m_RGBM, red, green, blue); }

  ///@{
  /// Whether the colour is given by that method; by layer, by block, foreground and none are also recognised by their
  /// ACI index.
  bool isByColor() const noexcept { return isByColor(&m_RGBM); }
  bool isByACI() const noexcept { return isByACI(&m_RGBM); }
  bool isByDgnIndex() const noexcept { return isByDgnIndex(&m_RGBM); }
  bool isByLayer() const noexcept { return isByLayer(&m_RGBM); }
  bool isByBlock() const noexcept { return isByBlock(&m_RGBM); }
  bool isForeground() const noexcept { return isForeground(&m_RGBM); }
  bool isNone() const noexcept { return isNone(&m_RGBM); }
  ///@}

  /// The ACI index of the colour: 256 by layer, 257 none, 7 foreground, the nearest palette index
  /// for an RGB colour, the stored index for ACI and DGN indices, 0 for by block.
  std::int16_t colorIndex() const { return colorIndex(&m_RGBM); }
  /// 0, 256 and 257 give by block, by layer and none; other indices up to 257 give by ACI.
  /// The index is read as unsigned 16-bit: above 257 (negative values included) throws code 5.
  void setColorIndex(std::int16_t index) { setColorIndex(&m_RGBM, index); }
  /// An ACI or DGN index below 256 becomes the RGB colour of its palette entry; others stay.
  void setTrueColor() noexcept { setTrueColor(&m_RGBM); }

  /// The twins on a bare word.
  static std::uint32_t color(const std::uint32_t* pRGBM) noexcept { return *pRGBM; }
  /// Sets the method of color first (throws code 5 for a method not listed, before any change),
  /// then its value: RGB from its low 24 bits; an ACI or DGN index through setColorIndex; the index
  /// of kByPenIndex as it is. An index above 257 throws code 5 and also leaves the word unchanged.
  static void setColor(std::uint32_t* pRGBM, std::uint32_t color);
  /// The method byte.
  static ColorMethod colorMethod(const std::uint32_t* pRGBM) noexcept { return static_cast<ColorMethod>(*pRGBM >> 24); }
  /// By layer, by block, by colour and none clear the value; the index methods keep bits 0-15 and
  /// clear 16-23; kForeground stores ACI 7. Any other method throws code 5.
  static void setColorMethod(std::uint32_t* pRGBM, ColorMethod method);

  ///@{
  /// The components of an RGB colour, bits 16-23, 8-15 and 0-7; setting one leaves the method.
  static std::uint8_t red(const std::uint32_t* pRGBM) noexcept { return static_cast<std::uint8_t>(*pRGBM >> 16); }
  static std::uint8_t green(const std::uint32_t* pRGBM) noexcept { return static_cast<std::uint8_t>(*pRGBM >> 8); }
  static std::uint8_t blue(const std::uint32_t* pRGBM) noexcept { return static_cast<std::uint8_t>(*pRGBM); }
  static void setRed(std::uint32_t* pRGBM, std::uint8_t red) noexcept { setByte(pRGBM, 16, red); }
  static void setGreen(std::uint32_t* pRGBM, std::uint8_t green) noexcept { setByte(pRGBM, 8, green); }
  static void setBlue(std::uint32_t* pRGBM, std::uint8_t blue) noexcept { setByte(pRGBM, 0, blue); }
  ///@}
  /// By colour with these components.
  static void setRGB(std::uint32_t* pRGBM, std::uint8_t red, std::uint8_t green, std::uint8_t blue) noexcept
  {
    *pRGBM = 0xC2000000u | (std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | blue;
  }

  ///@{
  /// As the members of the same names.
  static bool isByColor(const std::uint32_t* pRGBM) noexcept { return colorMethod(pRGBM) == kByColor; }
  static bool isByACI(const std::uint32_t* pRGBM) noexcept { return colorMethod(pRGBM) == kByACI; }
  static bool isByDgnIndex(const std::uint32_t* pRGBM) noexcept { return colorMethod(pRGBM) == kByDgnIndex; }
  static bool isByLayer(const std::uint32_t* pRGBM) noexcept { return isMethodOrACI(pRGBM, kByLayer, kACIbyLayer); }
  static bool isByBlock(const std::uint32_t* pRGBM) noexcept { return isMethodOrACI(pRGBM, kByBlock, kACIbyBlock); }
  static bool isForeground(const std::uint32_t* pRGBM) noexcept
  {
    return isMethodOrACI(pRGBM, kForeground, kACIforeground);
  }
  static bool isNone(const std::uint32_t* pRGBM) noexcept { return isMethodOrACI(pRGBM, kNone, kACInone); }
  ///@}

  ///@{
  /// As the members of the same names.
  static std::int16_t colorIndex(const std::uint32_t* pRGBM);
  static void setColorIndex(std::uint32_t* pRGBM, std::int16_t index);
  static void setTrueColor(std::uint32_t* pRGBM) noexcept;
  ///@}

  /// The mLUT entry as red * 65536 + green * 256 + blue.
  static std::uint32_t lookUpRGB(std::uint8_t index) noexcept;
  /// The ACI index 1 to 255 whose dark-palette colour is nearest (the platform palette's rule:
  /// smallest unweighted sum of squared component differences, the lowest index on ties). The
  /// search structure is built once, on first use, safely from any thread.
  static std::uint8_t lookUpACI(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

 protected:
  /// Bits 0-15 as a signed 16-bit value.
  std::int16_t indirect() const noexcept { return indirect(&m_RGBM); }
  /// Keeps the method byte, stores index in bits 0-15 and clears bits 16-23.
  void setIndirect(std::int16_t index) noexcept { setIndirect(&m_RGBM, index); }
  /// As the member of the same name.
  static std::int16_t indirect(const std::uint32_t* pRGBM) noexcept
  {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(*pRGBM));
  }
  /// As the member of the same name.
  static void setIndirect(std::uint32_t* pRGBM, std::int16_t index) noexcept
  {
    *pRGBM = (*pRGBM & 0xFF000000u) | static_cast<std::uint16_t>(index);
  }

 private:
  static void setByte(std::uint32_t* pRGBM, int shift, std::uint8_t value) noexcept
  {
    *pRGBM = (*pRGBM & ~(0xFFu << shift)) | (std::uint32_t{value} << shift);
  }
  static std::uint16_t index16(const std::uint32_t* pRGBM) noexcept { return static_cast<std::uint16_t>(*pRGBM); }
  static bool isMethodOrACI(const std::uint32_t* pRGBM, ColorMethod method, ACIcolorMethod index) noexcept
  {
    const ColorMethod current = colorMethod(pRGBM);
    return current == method || (current == kByACI && index16(pRGBM) == static_cast<std::uint16_t>(index));
  }

  std::uint32_t m_RGBM;
};
