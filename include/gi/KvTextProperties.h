/// \file
/// Declares KvTextProperties.
#pragma once

#include <cstdint>

#include "alloc/KvAllocOperators.h"

/// The per-call settings with which a font draws or measures text.
struct KvTextProperties {
  enum Flags : std::uint16_t {
    kNormalText = 0x001,
    kVerticalText = 0x002,
    kUnderlined = 0x004,
    kOverlined = 0x008,
    kLastChar = 0x010,
    kInBigFont = 0x020,
    kIncludePenups = 0x040,
    kZeroNormals = 0x080,
    kTtfPolyDraw = 0x100
  };

  KV_ALLOC_OPERATORS

  bool isNormalText() const { return has(kNormalText); }
  void setNormalText(bool bOn) { set(kNormalText, bOn); }
  bool isVerticalText() const { return has(kVerticalText); }
  void setVerticalText(bool bOn) { set(kVerticalText, bOn); }
  bool isUnderlined() const { return has(kUnderlined); }
  void setUnderlined(bool bOn) { set(kUnderlined, bOn); }
  bool isOverlined() const { return has(kOverlined); }
  void setOverlined(bool bOn) { set(kOverlined, bOn); }
  bool isLastChar() const { return has(kLastChar); }
  void setLastChar(bool bOn) { set(kLastChar, bOn); }
  bool isInBigFont() const { return has(kInBigFont); }
  void setInBigFont(bool bOn) { set(kInBigFont, bOn); }
  bool isIncludePenups() const { return has(kIncludePenups); }
  void setIncludePenups(bool bOn) { set(kIncludePenups, bOn); }
  bool isZeroNormals() const { return has(kZeroNormals); }
  void setZeroNormals(bool bOn) { set(kZeroNormals, bOn); }
  bool ttfPolyDraw() const { return has(kTtfPolyDraw); }
  void setTtfPolyDraw(bool bOn) { set(kTtfPolyDraw, bOn); }

  double trackingPercent() const { return m_trackingPercent; }
  void setTrackingPercent(double percent) { m_trackingPercent = percent; }
  /// The quality is kept in 16 bits: setTextQuality keeps the low 16 bits of its argument.
  std::uint32_t textQuality() const { return m_textQuality; }
  void setTextQuality(std::uint32_t quality) { m_textQuality = static_cast<std::uint16_t>(quality); }

  std::uint16_t m_flags = 0;
  double m_trackingPercent = 0.0;
  std::uint16_t m_textQuality = 50;

 private:
  bool has(Flags flag) const { return (m_flags & flag) != 0; }
  void set(Flags flag, bool bOn) { m_flags = static_cast<std::uint16_t>(bOn ? (m_flags | flag) : (m_flags & ~flag)); }
};
