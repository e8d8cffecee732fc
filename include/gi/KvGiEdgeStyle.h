/// \file
/// Nineteen properties, each with a setter and a const getter; a colour is a KvCmColorBase reached
/// for reading and for changing in place. edgeValueD and edgeValueF are 16-bit, edgeValueG 8-bit,
/// the other values 32-bit. The values beyond those the visual style presets use are the
/// renderer's. Setters with a flag argument take it after the value; the library always passes
/// false.
///
/// set (and operator=) copies in the order edgeMode, edgeKinds, edgeColorA, edgeColorB, patternA,
/// edgeThreshold, edgeColor, edgeLevel, edgeValueA, edgeValueB, edgeValueC, edgeColorC, edgeValueD,
/// edgeValueE, edgeValueF, edgeValueG, edgeValueH, patternB, edgeFlags; operator== compares in the
/// same order and stops at the first difference, each value at its own width, doubles exactly,
/// colours by their colour words.
#pragma once

#include <cstdint>

#include "color/KvCmColorBase.h"
#include "rx/KvRxClassMembers.h"
#include "rx/KvRxObject.h"

/// How a renderer draws edges. An interface: the properties are stored by the
/// classes that implement it (KvGiEdgeStyleImpl keeps them in memory).
class KVROOT_API KvGiEdgeStyle : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvGiEdgeStyle);

  /// How edges are drawn: none, isolines or facet edges.
  enum EdgeMode : std::int32_t { kNoEdges = 0, kIsolineEdges = 1, kFacetEdges = 2 };
  /// Bits of edgeKinds.
  enum EdgeKinds : std::uint32_t { kNoEdgeKinds = 0, kSilhouetteEdges = 1, kObscuredEdges = 2, kIntersectionEdges = 4 };
  /// Line patterns: 1 solid; the others are the renderer's dash patterns.
  enum LinePattern : std::int32_t {
    kSolid = 1,
    kDashed = 2,
    kDotted = 3,
    kShortDash = 4,
    kMediumDash = 5,
    kLongDash = 6,
    kSparseDot = 7
  };
  /// Bits of edgeFlags; the presets set kSmoothed, and kWidened for thick edges.
  enum EdgeFlags : std::uint32_t { kNoEdgeFlags = 0, kHaloGap = 1, kJitter = 2, kWidened = 4, kSmoothed = 8 };

  ///@{
  /// The edgeMode property: the setter stores it, the getter returns it.
  virtual void setEdgeMode(EdgeMode mode) = 0;
  virtual EdgeMode edgeMode() const = 0;
  ///@}
  /// Stores the edgeKinds property.
  virtual void setEdgeKinds(std::uint32_t kinds) = 0;
  /// Sets or clears the bits of kind only.
  virtual void setEdgeKind(EdgeKinds kind, bool on) = 0;
  /// The edgeKinds property.
  virtual std::uint32_t edgeKinds() const = 0;
  /// Whether every bit of kind is set.
  virtual bool isEdgeKindSet(EdgeKinds kind) const = 0;
  ///@{
  /// The edgeColorA property: the setter stores it, the getters return it.
  virtual void setEdgeColorA(const KvCmColorBase& color) = 0;
  virtual KvCmColorBase& edgeColorA() = 0;
  virtual const KvCmColorBase& edgeColorA() const = 0;
  ///@}
  ///@{
  /// The edgeColorB property: the setter stores it, the getters return it.
  virtual void setEdgeColorB(const KvCmColorBase& color) = 0;
  virtual KvCmColorBase& edgeColorB() = 0;
  virtual const KvCmColorBase& edgeColorB() const = 0;
  ///@}
  ///@{
  /// The patternA property: the setter stores it, the getter returns it.
  virtual void setPatternA(LinePattern pattern) = 0;
  virtual LinePattern patternA() const = 0;
  ///@}
  ///@{
  /// The patternB property: the setter stores it, the getter returns it.
  virtual void setPatternB(LinePattern pattern) = 0;
  virtual LinePattern patternB() const = 0;
  ///@}
  ///@{
  /// The edgeThreshold property: the setter stores it, the getter returns it.
  virtual void setEdgeThreshold(double threshold) = 0;
  virtual double edgeThreshold() const = 0;
  ///@}
  /// Stores the edgeFlags property.
  virtual void setEdgeFlags(std::uint32_t flags) = 0;
  /// Sets or clears the bits of flag only.
  virtual void setEdgeFlag(EdgeFlags flag, bool on) = 0;
  /// The edgeFlags property.
  virtual std::uint32_t edgeFlags() const = 0;
  /// Whether every bit of flag is set.
  virtual bool isEdgeFlagSet(EdgeFlags flag) const = 0;
  ///@{
  /// The edgeColor property: the setter stores it, the getters return it.
  virtual void setEdgeColor(const KvCmColorBase& color, bool flag) = 0;
  virtual KvCmColorBase& edgeColor() = 0;
  virtual const KvCmColorBase& edgeColor() const = 0;
  ///@}
  ///@{
  /// The edgeLevel property: the setter stores it, the getter returns it.
  virtual void setEdgeLevel(double level, bool flag) = 0;
  virtual double edgeLevel() const = 0;
  ///@}
  ///@{
  /// The edgeValueA property: the setter stores it, the getter returns it.
  virtual void setEdgeValueA(std::int32_t value, bool flag) = 0;
  virtual std::int32_t edgeValueA() const = 0;
  ///@}
  ///@{
  /// The edgeValueB property: the setter stores it, the getter returns it.
  virtual void setEdgeValueB(std::int32_t value, bool flag) = 0;
  virtual std::int32_t edgeValueB() const = 0;
  ///@}
  ///@{
  /// The edgeValueC property: the setter stores it, the getter returns it.
  virtual void setEdgeValueC(std::int32_t value, bool flag) = 0;
  virtual std::int32_t edgeValueC() const = 0;
  ///@}
  ///@{
  /// The edgeColorC property: the setter stores it, the getters return it.
  virtual void setEdgeColorC(const KvCmColorBase& color) = 0;
  virtual KvCmColorBase& edgeColorC() = 0;
  virtual const KvCmColorBase& edgeColorC() const = 0;
  ///@}
  ///@{
  /// The edgeValueD property: the setter stores it, the getter returns it.
  virtual void setEdgeValueD(std::uint16_t value) = 0;
  virtual std::uint16_t edgeValueD() const = 0;
  ///@}
  ///@{
  /// The edgeValueE property: the setter stores it, the getter returns it.
  virtual void setEdgeValueE(std::int32_t value, bool flag) = 0;
  virtual std::int32_t edgeValueE() const = 0;
  ///@}
  ///@{
  /// The edgeValueF property: the setter stores it, the getter returns it.
  virtual void setEdgeValueF(std::uint16_t value) = 0;
  virtual std::uint16_t edgeValueF() const = 0;
  ///@}
  ///@{
  /// The edgeValueG property: the setter stores it, the getter returns it.
  virtual void setEdgeValueG(std::uint8_t value) = 0;
  virtual std::uint8_t edgeValueG() const = 0;
  ///@}
  ///@{
  /// The edgeValueH property: the setter stores it, the getter returns it.
  virtual void setEdgeValueH(std::int32_t value) = 0;
  virtual std::int32_t edgeValueH() const = 0;
  ///@}

  /// Copies every property of source, in the order of the file description.
  void set(const KvGiEdgeStyle& source);
  /// As set.
  KvGiEdgeStyle& operator=(const KvGiEdgeStyle& source);
  /// Compares every property, in the order of the file description.
  bool operator==(const KvGiEdgeStyle& other) const;
  /// The negation of ==.
  bool operator!=(const KvGiEdgeStyle& other) const { return !(*this == other); }

 protected:
  KvGiEdgeStyle() = default;
};
