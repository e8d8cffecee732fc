/// \file
/// Declares KvTextProperties.
#pragma once

#include <cstdint>

#include "alloc/KvAllocOperators.h"

/// The per-call settings with which a font draws or measures text.
struct KvTextProperties {
  /// The flag bits, each read and set by the accessors below.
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

  /// Whether the kNormalText flag is set.
  bool isNormalText() const { return has(kNormalText); }
  /// Sets or clears the kNormalText flag.
  void setNormalText(bool bOn) { set(kNormalText, bOn); }
  /// Whether the kVerticalText flag is set.
  bool isVerticalText() const { return has(kVerticalText); }
  /// Sets or clears the kVerticalText flag.
  void setVerticalText(bool bOn) { set(kVerticalText, bOn); }
  /// Whether the kUnderlined flag is set.
  bool isUnderlined() const { return has(kUnderlined); }
  /// Sets or clears the kUnderlined flag.
  void setUnderlined(bool bOn) { set(kUnderlined, bOn); }
  /// Whether the kOverlined flag is set.
  bool isOverlined() const { return has(kOverlined); }
  /// Sets or clears the kOverlined flag.
  void setOverlined(bool bOn) { set(kOverlined, bOn); }
  /// Whether the kLastChar flag is set.
  bool isLastChar() const { return has(kLastChar); }
  /// Sets or clears the kLastChar flag.
  void setLastChar(bool bOn) { set(kLastChar, bOn); }
  /// Whether the kInBigFont flag is set.
  bool isInBigFont() const { return has(kInBigFont); }
  /// Sets or clears the kInBigFont flag.
  void setInBigFont(bool bOn) { set(kInBigFont, bOn); }
  /// Whether the kIncludePenups flag is set.
  bool isIncludePenups() const { return has(kIncludePenups); }
  /// Sets or clears the kIncludePenups flag.
  void setIncludePenups(bool bOn) { set(kIncludePenups, bOn); }
  /// Whether the kZeroNormals flag is set.
  bool isZeroNormals() const { return has(kZeroNormals); }
  /// Sets or clears the kZeroNormals flag.
  void setZeroNormals(bool bOn) { set(kZeroNormals, bOn); }
  ///@{
  /// The kTtfPolyDraw flag: the setter sets or clears it.
  bool ttfPolyDraw() const { return has(kTtfPolyDraw); }
  void setTtfPolyDraw(bool bOn) { set(kTtfPolyDraw, bOn); }
  ///@}

  ///@{
  /// The trackingPercent property: the setter stores it, the getter returns it.
  double trackingPercent() const { return m_trackingPercent; }
  void setTrackingPercent(double percent) { m_trackingPercent = percent; }
  ///@}
  /// The quality is kept in 16 bits: setTextQuality keeps the low 16 bits of its argument.
  std::uint32_t textQuality() const { return m_textQuality; }
  /// Stores the textQuality property.
  void setTextQuality(std::uint32_t quality) { m_textQuality = static_cast<std::uint16_t>(quality); }

  std::uint16_t m_flags = 0;         ///< the kNormalText ... kTtfPolyDraw bits
  double m_trackingPercent = 0.0;    ///< the tracking percentage
  std::uint16_t m_textQuality = 50;  ///< the text quality

 private:
  bool has(Flags flag) const { return (m_flags & flag) != 0; }
  void set(Flags flag, bool bOn) { m_flags = static_cast<std::uint16_t>(bOn ? (m_flags | flag) : (m_flags & ~flag)); }
};
