/// \file
/// Declares KvGiLayerTraits.
#pragma once

#include <cstdint>

#include "color/KvCmEntityColor.h"
#include "gi/KvGiDrawableTraits.h"
#include "gi/KvGiKitTypes.h"

/// What a renderer asks a layer for.
class KVROOT_API KvGiLayerTraits : public KvGiDrawableTraits {
  KV_RX_DECLARE_MEMBERS(KvGiLayerTraits);

  /// The color property.
  virtual KvCmEntityColor color() const = 0;
  /// The lineType property.
  virtual KvDbStub* lineType() const = 0;
  /// The lineWeight property.
  virtual KvDb::LineWeight lineWeight() const = 0;
  /// The plotStyleNameType property.
  virtual KvDb::PlotStyleNameType plotStyleNameType() const = 0;
  /// The plotStyleNameId property.
  virtual KvDbStub* plotStyleNameId() const = 0;
  /// The material property.
  virtual KvDbStub* material() const = 0;
  /// The transparency property.
  virtual KvCmTransparency transparency() const = 0;
  /// Whether it is off.
  virtual bool isOff() const = 0;
  /// Whether it is frozen.
  virtual bool isFrozen() const = 0;
  /// Whether it is locked.
  virtual bool isLocked() const = 0;
  /// Whether it is plottable.
  virtual bool isPlottable() const = 0;
  /// Flags of the renderer's own, kept with the layer.
  virtual std::uint32_t flags() const = 0;
  /// Stores the flags property.
  virtual void setFlags(std::uint32_t flags) = 0;
};
