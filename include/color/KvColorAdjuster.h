/// \file
/// A plain value with four settings: monochrome (every colour becomes its grey level), contrast in
/// percent (100 leaves colours alone), fade in percent towards a background colour (0 leaves them
/// alone) and that background colour. Setters store their value unchanged; the conversions apply
/// the settings in a fixed order (fade, then contrast, then grey level) in double precision, so
/// that every build gives the same bytes. A setting that is not a number gives components of 0.
///
/// Colours passed as one word are colour references: red in bits 0-7, green in 8-15, blue in 16-23.
#pragma once

#include <cstdint>

#include "color/KvCmEntityColor.h"
#include "rx/KvRootExport.h"

/// Changes colours for display or output.
class KVROOT_API KvColorAdjuster {
 public:
  KvColorAdjuster() noexcept = default;
  /// The four settings (see the file description).
  KvColorAdjuster(bool monochrome, double contrast, double fade, std::uint32_t backColor) noexcept
      : m_bMonochrome(monochrome), m_dContrast(contrast), m_dFade(fade), m_backColor(backColor)
  {
  }
  ///@{
  /// Copies the settings.
  KvColorAdjuster(const KvColorAdjuster&) noexcept = default;
  KvColorAdjuster& operator=(const KvColorAdjuster&) noexcept = default;
  ///@}

  ///@{
  /// Monochrome: every colour becomes its grey level.
  bool getMonochrome() const noexcept { return m_bMonochrome; }
  void setMonochrome(bool monochrome) noexcept { m_bMonochrome = monochrome; }
  ///@}
  ///@{
  /// Contrast in percent; 100 leaves colours alone.
  double getContrast() const noexcept { return m_dContrast; }
  void setContrast(double contrast) noexcept { m_dContrast = contrast; }
  ///@}
  ///@{
  /// Fade in percent towards the background colour; 0 leaves colours alone.
  double getFade() const noexcept { return m_dFade; }
  void setFade(double fade) noexcept { m_dFade = fade; }
  ///@}
  ///@{
  /// The background colour, a colour reference.
  std::uint32_t getBackColor() const noexcept { return m_backColor; }
  void setBackColor(std::uint32_t backColor) noexcept { m_backColor = backColor; }
  ///@}

  /// True when any setting changes colours: monochrome, contrast not exactly 100 or fade not
  /// exactly 0.
  bool isNeedColorRecompution() const noexcept { return isNeedToCompute(); }

  /// Adjusts the three components in place.
  void computeShadedColorRGB(unsigned char& red, unsigned char& green, unsigned char& blue) const noexcept;
  /// The adjusted colour reference; bits 24-31 of colour are kept.
  std::uint32_t computeShadedColor(std::uint32_t colour) const noexcept;
  /// The adjusted colour as an entity colour by RGB.
  KvCmEntityColor computeShadedColorCm(std::uint32_t colour) const noexcept;

 protected:
  /// As isNeedColorRecompution.
  bool isNeedToCompute() const noexcept { return m_bMonochrome || m_dContrast != 100.0 || m_dFade != 0.0; }

 private:
  bool m_bMonochrome = false;
  double m_dContrast = 100.0;
  double m_dFade = 0.0;
  std::uint32_t m_backColor = 0;
};
