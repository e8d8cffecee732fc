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

  virtual void setColor(const KvCmEntityColor& color) = 0;
  virtual KvCmEntityColor color() const = 0;
  virtual void setIntensity(double intensity) = 0;
  virtual double intensity() const = 0;
  virtual void setOn(bool bOn) = 0;
  virtual bool isOn() const = 0;
  /// The kind of light, in the module's numbering.
  virtual std::int32_t lightType() const = 0;
};
