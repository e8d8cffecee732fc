/// \file
/// The in-memory edge style: every property of KvGiEdgeStyle in a field, with the flag arguments
/// ignored. A value a host can hold directly (a KvStaticRxObject: not counted) or make counted with
/// KvRxObjectImpl<KvGiEdgeStyleImpl>. Not registered: isA() is KvGiEdgeStyle's descriptor.
///
/// A new style has every number 0, every bit clear, solid patterns and black (by colour) colours.
#pragma once

#include "gi/KvGiEdgeStyle.h"
#include "gi/KvGiStyleColor.h"
#include "rx/KvRxObjectImpl.h"

/// An edge style that keeps its properties in memory.
class KVROOT_API KvGiEdgeStyleImpl : public KvStaticRxObject<KvGiEdgeStyle> {
 public:
  KvGiEdgeStyleImpl() = default;
  /// Copies every property of source (set).
  KvGiEdgeStyleImpl(const KvGiEdgeStyleImpl& source) : KvStaticRxObject<KvGiEdgeStyle>() { set(source); }
  /// As set.
  KvGiEdgeStyleImpl& operator=(const KvGiEdgeStyleImpl& source)
  {
    set(source);
    return *this;
  }
  /// Assignment from any edge style.
  using KvGiEdgeStyle::operator=;

  ///@{
  /// The edgeMode property: the setter stores it, the getter returns it.
  void setEdgeMode(EdgeMode mode) override { m_edgeMode = mode; }
  EdgeMode edgeMode() const override { return m_edgeMode; }
  ///@}
  /// Stores the edgeKinds property.
  void setEdgeKinds(std::uint32_t kinds) override { m_edgeKinds = kinds; }
  // Changes only the bits in kind: with 5 stored, turning 2 on gives 7, and turning 4 off gives 1.
  void setEdgeKind(EdgeKinds kind, bool on) override { m_edgeKinds = on ? m_edgeKinds | kind : m_edgeKinds & ~kind; }
  /// The edgeKinds property.
  std::uint32_t edgeKinds() const override { return m_edgeKinds; }
  // Comparing with kind, not with zero, demands every bit of a combined value: with 4 stored,
  // asking for 6 gives false. A kind of 0 always gives true.
  bool isEdgeKindSet(EdgeKinds kind) const override { return (m_edgeKinds & kind) == kind; }
  ///@{
  /// The edgeColorA property: the setter stores it, the getters return it.
  void setEdgeColorA(const KvCmColorBase& color) override { m_edgeColorA.setColor(color.color()); }
  KvCmColorBase& edgeColorA() override { return m_edgeColorA; }
  const KvCmColorBase& edgeColorA() const override { return m_edgeColorA; }
  ///@}
  ///@{
  /// The edgeColorB property: the setter stores it, the getters return it.
  void setEdgeColorB(const KvCmColorBase& color) override { m_edgeColorB.setColor(color.color()); }
  KvCmColorBase& edgeColorB() override { return m_edgeColorB; }
  const KvCmColorBase& edgeColorB() const override { return m_edgeColorB; }
  ///@}
  ///@{
  /// The patternA property: the setter stores it, the getter returns it.
  void setPatternA(LinePattern pattern) override { m_patternA = pattern; }
  LinePattern patternA() const override { return m_patternA; }
  ///@}
  ///@{
  /// The patternB property: the setter stores it, the getter returns it.
  void setPatternB(LinePattern pattern) override { m_patternB = pattern; }
  LinePattern patternB() const override { return m_patternB; }
  ///@}
  ///@{
  /// The edgeThreshold property: the setter stores it, the getter returns it.
  void setEdgeThreshold(double threshold) override { m_edgeThreshold = threshold; }
  double edgeThreshold() const override { return m_edgeThreshold; }
  ///@}
  /// Stores the edgeFlags property.
  void setEdgeFlags(std::uint32_t flags) override { m_edgeFlags = flags; }
  void setEdgeFlag(EdgeFlags flag, bool on) override { m_edgeFlags = on ? m_edgeFlags | flag : m_edgeFlags & ~flag; }
  /// The edgeFlags property.
  std::uint32_t edgeFlags() const override { return m_edgeFlags; }
  // As with the kinds, a flag of 0 counts as set.
  bool isEdgeFlagSet(EdgeFlags flag) const override { return (m_edgeFlags & flag) == flag; }
  ///@{
  /// The edgeColor property: the setter stores it, the getters return it.
  void setEdgeColor(const KvCmColorBase& color, bool) override { m_edgeColor.setColor(color.color()); }
  KvCmColorBase& edgeColor() override { return m_edgeColor; }
  const KvCmColorBase& edgeColor() const override { return m_edgeColor; }
  ///@}
  ///@{
  /// The edgeLevel property: the setter stores it, the getter returns it.
  void setEdgeLevel(double level, bool) override { m_edgeLevel = level; }
  double edgeLevel() const override { return m_edgeLevel; }
  ///@}
  ///@{
  /// The edgeValueA property: the setter stores it, the getter returns it.
  void setEdgeValueA(std::int32_t value, bool) override { m_edgeValueA = value; }
  std::int32_t edgeValueA() const override { return m_edgeValueA; }
  ///@}
  ///@{
  /// The edgeValueB property: the setter stores it, the getter returns it.
  void setEdgeValueB(std::int32_t value, bool) override { m_edgeValueB = value; }
  std::int32_t edgeValueB() const override { return m_edgeValueB; }
  ///@}
  ///@{
  /// The edgeValueC property: the setter stores it, the getter returns it.
  void setEdgeValueC(std::int32_t value, bool) override { m_edgeValueC = value; }
  std::int32_t edgeValueC() const override { return m_edgeValueC; }
  ///@}
  ///@{
  /// The edgeColorC property: the setter stores it, the getters return it.
  void setEdgeColorC(const KvCmColorBase& color) override { m_edgeColorC.setColor(color.color()); }
  KvCmColorBase& edgeColorC() override { return m_edgeColorC; }
  const KvCmColorBase& edgeColorC() const override { return m_edgeColorC; }
  ///@}
  ///@{
  /// The edgeValueD property: the setter stores it, the getter returns it.
  void setEdgeValueD(std::uint16_t value) override { m_edgeValueD = value; }
  std::uint16_t edgeValueD() const override { return m_edgeValueD; }
  ///@}
  ///@{
  /// The edgeValueE property: the setter stores it, the getter returns it.
  void setEdgeValueE(std::int32_t value, bool) override { m_edgeValueE = value; }
  std::int32_t edgeValueE() const override { return m_edgeValueE; }
  ///@}
  ///@{
  /// The edgeValueF property: the setter stores it, the getter returns it.
  void setEdgeValueF(std::uint16_t value) override { m_edgeValueF = value; }
  std::uint16_t edgeValueF() const override { return m_edgeValueF; }
  ///@}
  ///@{
  /// The edgeValueG property: the setter stores it, the getter returns it.
  void setEdgeValueG(std::uint8_t value) override { m_edgeValueG = value; }
  std::uint8_t edgeValueG() const override { return m_edgeValueG; }
  ///@}
  ///@{
  /// The edgeValueH property: the setter stores it, the getter returns it.
  void setEdgeValueH(std::int32_t value) override { m_edgeValueH = value; }
  std::int32_t edgeValueH() const override { return m_edgeValueH; }
  ///@}

 private:
  // The initialisers below are what give a default-constructed style defined values. A field added
  // here is copied only if set() carries it.
  EdgeMode m_edgeMode = kNoEdges;
  std::uint32_t m_edgeKinds = 0;
  KvGiStyleColor m_edgeColorA;
  KvGiStyleColor m_edgeColorB;
  LinePattern m_patternA = kSolid;
  LinePattern m_patternB = kSolid;
  double m_edgeThreshold = 0.0;
  std::uint32_t m_edgeFlags = 0;
  KvGiStyleColor m_edgeColor;
  double m_edgeLevel = 0.0;
  std::int32_t m_edgeValueA = 0;
  std::int32_t m_edgeValueB = 0;
  std::int32_t m_edgeValueC = 0;
  KvGiStyleColor m_edgeColorC;
  std::uint16_t m_edgeValueD = 0;
  std::int32_t m_edgeValueE = 0;
  std::uint16_t m_edgeValueF = 0;
  std::uint8_t m_edgeValueG = 0;
  std::int32_t m_edgeValueH = 0;
};
