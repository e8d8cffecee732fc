/// \file
/// Declares KvGsLight.
#pragma once

#include <cstdint>

#include "color/KvCmEntityColor.h"
#include "rx/KvRxClassMembers.h"
#include "rx/KvRxObject.h"

/// A light as a rendering module keeps it.
class KVROOT_API KvGsLight : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvGsLight);

  ///@{
  /// The color property: the setter stores it, the getter returns it.
  virtual void setColor(const KvCmEntityColor& color) = 0;
  virtual KvCmEntityColor color() const = 0;
  ///@}
  ///@{
  /// The intensity property: the setter stores it, the getter returns it.
  virtual void setIntensity(double intensity) = 0;
  virtual double intensity() const = 0;
  ///@}
  /// Stores the on property.
  virtual void setOn(bool bOn) = 0;
  /// Whether it is on.
  virtual bool isOn() const = 0;
  /// The kind of light, in the module's numbering.
  virtual std::int32_t lightType() const = 0;
};
