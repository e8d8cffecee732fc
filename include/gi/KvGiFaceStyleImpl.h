/// \file
/// The in-memory face style: every property of KvGiFaceStyle in a field, with the flag arguments
/// ignored. A value a host can hold directly (a KvStaticRxObject: not counted) or make counted with
/// KvRxObjectImpl<KvGiFaceStyleImpl>. Not registered: isA() is KvGiFaceStyle's descriptor.
///
/// A new style has every number 0, every bit clear, and black (by colour) colours.
#pragma once

#include "gi/KvGiFaceStyle.h"
#include "gi/KvGiStyleColor.h"
#include "rx/KvRxObjectImpl.h"

/// A face style that keeps its properties in memory.
class KVROOT_API KvGiFaceStyleImpl : public KvStaticRxObject<KvGiFaceStyle> {
 public:
  KvGiFaceStyleImpl() = default;
  /// Copies every property of source (set).
  KvGiFaceStyleImpl(const KvGiFaceStyleImpl& source) : KvStaticRxObject<KvGiFaceStyle>() { set(source); }
  /// As set.
  KvGiFaceStyleImpl& operator=(const KvGiFaceStyleImpl& source)
  {
    set(source);
    return *this;
  }
  /// Assignment from any face style.
  using KvGiFaceStyle::operator=;

  ///@{
  /// The faceMode property: the setter stores it, the getter returns it.
  void setFaceMode(FaceMode mode) override { m_faceMode = mode; }
  FaceMode faceMode() const override { return m_faceMode; }
  ///@}
  ///@{
  /// The shading property: the setter stores it, the getter returns it.
  void setShading(Shading shading) override { m_shading = shading; }
  Shading shading() const override { return m_shading; }
  ///@}
  ///@{
  /// The colorSource property: the setter stores it, the getter returns it.
  void setColorSource(ColorSource source) override { m_colorSource = source; }
  ColorSource colorSource() const override { return m_colorSource; }
  ///@}
  /// Stores the faceFlags property.
  void setFaceFlags(std::uint32_t flags) override { m_faceFlags = flags; }
  void setFaceFlag(FaceFlags flag, bool on) override { m_faceFlags = on ? m_faceFlags | flag : m_faceFlags & ~flag; }
  /// The faceFlags property.
  std::uint32_t faceFlags() const override { return m_faceFlags; }
  bool isFaceFlagSet(FaceFlags flag) const override { return (m_faceFlags & flag) == flag; }
  ///@{
  /// The faceLevel property: the setter stores it, the getter returns it.
  void setFaceLevel(double level, bool) override { m_faceLevel = level; }
  double faceLevel() const override { return m_faceLevel; }
  ///@}
  ///@{
  /// The faceAmount property: the setter stores it, the getter returns it.
  void setFaceAmount(double amount, bool) override { m_faceAmount = amount; }
  double faceAmount() const override { return m_faceAmount; }
  ///@}
  ///@{
  /// The faceColor property: the setter stores it, the getters return it.
  void setFaceColor(const KvCmColorBase& color, bool) override { m_faceColor.setColor(color.color()); }
  KvCmColorBase& faceColor() override { return m_faceColor; }
  const KvCmColorBase& faceColor() const override { return m_faceColor; }
  ///@}
  ///@{
  /// The fixedColor property: the setter stores it, the getters return it.
  void setFixedColor(const KvCmColorBase& color, bool) override { m_fixedColor.setColor(color.color()); }
  KvCmColorBase& fixedColor() override { return m_fixedColor; }
  const KvCmColorBase& fixedColor() const override { return m_fixedColor; }
  ///@}

 private:
  FaceMode m_faceMode = kNoFaces;
  Shading m_shading = kUnshaded;
  ColorSource m_colorSource = kNoColorChange;
  std::uint32_t m_faceFlags = 0;
  double m_faceLevel = 0.0;
  double m_faceAmount = 0.0;
  KvGiStyleColor m_faceColor;
  KvGiStyleColor m_fixedColor;
};
