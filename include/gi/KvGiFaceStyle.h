/// \file
/// Eight properties, each with a setter and a const getter; a colour is a KvCmColorBase reached for
/// reading and for changing in place. The values beyond those the visual style presets use are the
/// renderer's. Setters with a flag argument take it after the value; the library always passes
/// false, and what true means is the implementation's.
///
/// set (and operator=) copies the properties of another style through its getters and this style's
/// setters in the order faceMode, shading, colorSource, faceLevel, faceAmount, faceColor, fixedColor,
/// faceFlags; operator== compares them in the same order and stops at the first difference.
/// Colours copy and compare as their whole colour words, doubles exactly.
#pragma once

#include <cstdint>

#include "color/KvCmColorBase.h"
#include "rx/KvRxClassMembers.h"
#include "rx/KvRxObject.h"

/// How a renderer draws faces. An interface: the properties are stored by the
/// classes that implement it (KvGiFaceStyleImpl keeps them in memory).
class KVROOT_API KvGiFaceStyle : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvGiFaceStyle);

  /// How faces are drawn.
  enum FaceMode : std::int32_t { kNoFaces = 0, kConstantFaces = 1, kLitFaces = 2, kToneFaces = 3 };
  /// How faces are shaded.
  enum Shading : std::int32_t { kUnshaded = 0, kPerFaceShading = 1, kPerVertexShading = 2 };
  /// Where a face's colour comes from.
  enum ColorSource : std::int32_t { kNoColorChange = 0, kObjectColor = 1, kBackgroundColor = 2, kFixedColor = 3 };
  /// Bits of faceFlags.
  enum FaceFlags : std::uint32_t { kNoFaceFlags = 0, kOpacity = 1, kSpecular = 2 };

  ///@{
  /// The faceMode property: the setter stores it, the getter returns it.
  virtual void setFaceMode(FaceMode mode) = 0;
  virtual FaceMode faceMode() const = 0;
  ///@}
  ///@{
  /// The shading property: the setter stores it, the getter returns it.
  virtual void setShading(Shading shading) = 0;
  virtual Shading shading() const = 0;
  ///@}
  ///@{
  /// The colorSource property: the setter stores it, the getter returns it.
  virtual void setColorSource(ColorSource source) = 0;
  virtual ColorSource colorSource() const = 0;
  ///@}
  /// Stores the faceFlags property.
  virtual void setFaceFlags(std::uint32_t flags) = 0;
  /// Sets or clears the bits of flag only.
  virtual void setFaceFlag(FaceFlags flag, bool on) = 0;
  /// The faceFlags property.
  virtual std::uint32_t faceFlags() const = 0;
  /// Whether every bit of flag is set.
  virtual bool isFaceFlagSet(FaceFlags flag) const = 0;
  ///@{
  /// The faceLevel property: the setter stores it, the getter returns it.
  virtual void setFaceLevel(double level, bool flag) = 0;
  virtual double faceLevel() const = 0;
  ///@}
  ///@{
  /// The faceAmount property: the setter stores it, the getter returns it.
  virtual void setFaceAmount(double amount, bool flag) = 0;
  virtual double faceAmount() const = 0;
  ///@}
  ///@{
  /// The faceColor property: the setter stores it, the getters return it.
  virtual void setFaceColor(const KvCmColorBase& color, bool flag) = 0;
  virtual KvCmColorBase& faceColor() = 0;
  virtual const KvCmColorBase& faceColor() const = 0;
  ///@}
  ///@{
  /// The fixedColor property: the setter stores it, the getters return it.
  virtual void setFixedColor(const KvCmColorBase& color, bool flag) = 0;
  virtual KvCmColorBase& fixedColor() = 0;
  virtual const KvCmColorBase& fixedColor() const = 0;
  ///@}

  /// Copies every property of source, in the order of the file description.
  void set(const KvGiFaceStyle& source);
  /// As set.
  KvGiFaceStyle& operator=(const KvGiFaceStyle& source);
  /// Compares every property, in the order of the file description.
  bool operator==(const KvGiFaceStyle& other) const;
  /// The negation of ==.
  bool operator!=(const KvGiFaceStyle& other) const { return !(*this == other); }

 protected:
  KvGiFaceStyle() = default;
};
