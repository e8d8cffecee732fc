/// \file
/// The in-memory display style: every property of KvGiDisplayStyle in a field. A value a host can
/// hold directly (a KvStaticRxObject: not counted) or make counted with
/// KvRxObjectImpl<KvGiDisplayStyleImpl>. Not registered: isA() is KvGiDisplayStyle's descriptor. A
/// new style has every number 0 and every bit clear.
#pragma once

#include "gi/KvGiDisplayStyle.h"
#include "rx/KvRxObjectImpl.h"

/// A display style that keeps its properties in memory.
class KVROOT_API KvGiDisplayStyleImpl : public KvStaticRxObject<KvGiDisplayStyle> {
 public:
  KvGiDisplayStyleImpl() = default;
  /// Copies every property of source (set).
  KvGiDisplayStyleImpl(const KvGiDisplayStyleImpl& source) : KvStaticRxObject<KvGiDisplayStyle>() { set(source); }
  /// As set.
  KvGiDisplayStyleImpl& operator=(const KvGiDisplayStyleImpl& source)
  {
    set(source);
    return *this;
  }
  /// Assignment from any display style.
  using KvGiDisplayStyle::operator=;

  /// Stores the displayFlags property.
  void setDisplayFlags(std::uint32_t flags) override { m_displayFlags = flags; }
  void setDisplayFlag(DisplayFlags flag, bool on) override
  {
    m_displayFlags = on ? m_displayFlags | flag : m_displayFlags & ~flag;
  }
  /// The displayFlags property.
  std::uint32_t displayFlags() const override { return m_displayFlags; }
  bool isDisplayFlagSet(DisplayFlags flag) const override { return (m_displayFlags & flag) == flag; }
  ///@{
  /// The displayValueA property: the setter stores it, the getter returns it.
  void setDisplayValueA(std::int32_t value) override { m_displayValueA = value; }
  std::int32_t displayValueA() const override { return m_displayValueA; }
  ///@}
  ///@{
  /// The brightness property: the setter stores it, the getter returns it.
  void setBrightness(double brightness) override { m_brightness = brightness; }
  double brightness() const override { return m_brightness; }
  ///@}
  ///@{
  /// The displayValueB property: the setter stores it, the getter returns it.
  void setDisplayValueB(std::int32_t value) override { m_displayValueB = value; }
  std::int32_t displayValueB() const override { return m_displayValueB; }
  ///@}

 private:
  std::uint32_t m_displayFlags = 0;
  std::int32_t m_displayValueA = 0;
  double m_brightness = 0.0;
  std::int32_t m_displayValueB = 0;
};
