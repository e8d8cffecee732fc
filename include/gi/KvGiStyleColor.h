/// \file
/// It carries no colour book: setNames refuses every pair, and the names are empty. Copies copy the
/// word. A new colour is by colour, black.
#pragma once

#include <cstdint>

#include "color/KvCmColorBase.h"
#include "color/KvCmEntityColor.h"

/// The colour of the in-memory styles (KvGiFaceStyleImpl, KvGiEdgeStyleImpl): one
/// colour word in KvCmEntityColor's layout behind the KvCmColorBase interface.
class KVROOT_API KvGiStyleColor : public KvCmColorBase {
 public:
  KvGiStyleColor() noexcept = default;
  /// The colour word color (KvCmEntityColor's layout).
  explicit KvGiStyleColor(std::uint32_t color) { m_color.setColor(color); }
  /// Copies the colour word.
  KvGiStyleColor(const KvGiStyleColor& source) noexcept : KvCmColorBase(), m_color(source.m_color) {}
  /// Copies the colour word.
  KvGiStyleColor& operator=(const KvGiStyleColor& source) noexcept
  {
    m_color = source.m_color;
    return *this;
  }

  KvCmEntityColor::ColorMethod colorMethod() const override;
  void setColorMethod(KvCmEntityColor::ColorMethod method) override;
  bool isByColor() const override;
  bool isByLayer() const override;
  bool isByBlock() const override;
  bool isByACI() const override;
  bool isForeground() const override;
  bool isByDgnIndex() const override;
  std::uint32_t color() const override;
  /// KvCmEntityColor::setColor: code 5 for a method it does not know, the word then unchanged.
  void setColor(std::uint32_t color) override;
  void setRGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue) override;
  void setRed(std::uint8_t red) override;
  void setGreen(std::uint8_t green) override;
  void setBlue(std::uint8_t blue) override;
  std::uint8_t red() const override;
  std::uint8_t green() const override;
  std::uint8_t blue() const override;
  std::int16_t colorIndex() const override;
  void setColorIndex(std::int16_t index) override;
  /// False: no colour books.
  bool setNames(const KvString& colorName, const KvString& bookName) override;
  KvString colorName() const override;
  KvString bookName() const override;
  /// "ByLayer", "ByBlock", "None", "Foreground", the ACI index ("7"), or the components of an RGB
  /// colour ("255,128,0").
  KvString colorNameForDisplay() override;

 private:
  KvCmEntityColor m_color;
};
