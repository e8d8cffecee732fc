/// \file
/// set (and operator=) copies in the order displayFlags, displayValueA, brightness, displayValueB;
/// operator== compares in the same order and stops at the first difference, doubles exactly.
#pragma once

#include <cstdint>

#include "rx/KvRxClassMembers.h"
#include "rx/KvRxObject.h"

/// How a renderer draws the scene as a whole. An interface: the properties are
/// stored by the classes that implement it (KvGiDisplayStyleImpl keeps them in memory).
class KVROOT_API KvGiDisplayStyle : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvGiDisplayStyle);

  /// Bits of displayFlags.
  enum DisplayFlags : std::uint32_t {
    kNoDisplayFlags = 0,
    kBackgrounds = 1,
    kLights = 2,
    kMaterials = 4,
    kTextures = 8
  };

  /// Stores the displayFlags property.
  virtual void setDisplayFlags(std::uint32_t flags) = 0;
  /// Sets or clears the bits of flag only.
  virtual void setDisplayFlag(DisplayFlags flag, bool on) = 0;
  /// The displayFlags property.
  virtual std::uint32_t displayFlags() const = 0;
  /// Whether every bit of flag is set.
  virtual bool isDisplayFlagSet(DisplayFlags flag) const = 0;
  ///@{
  /// The displayValueA property: the setter stores it, the getter returns it.
  virtual void setDisplayValueA(std::int32_t value) = 0;
  virtual std::int32_t displayValueA() const = 0;
  ///@}
  ///@{
  /// The brightness property: the setter stores it, the getter returns it.
  virtual void setBrightness(double brightness) = 0;
  virtual double brightness() const = 0;
  ///@}
  ///@{
  /// The displayValueB property: the setter stores it, the getter returns it.
  virtual void setDisplayValueB(std::int32_t value) = 0;
  virtual std::int32_t displayValueB() const = 0;
  ///@}

  /// Copies every property of source, in the order of the file description.
  void set(const KvGiDisplayStyle& source);
  /// As set.
  KvGiDisplayStyle& operator=(const KvGiDisplayStyle& source);
  /// Compares every property, in the order of the file description.
  bool operator==(const KvGiDisplayStyle& other) const;
  /// The negation of ==.
  bool operator!=(const KvGiDisplayStyle& other) const { return !(*this == other); }

 protected:
  KvGiDisplayStyle() = default;
};
