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

  virtual KvCmEntityColor color() const = 0;
  virtual KvDbStub* lineType() const = 0;
  virtual KvDb::LineWeight lineWeight() const = 0;
  virtual KvDb::PlotStyleNameType plotStyleNameType() const = 0;
  virtual KvDbStub* plotStyleNameId() const = 0;
  virtual KvDbStub* material() const = 0;
  virtual KvCmTransparency transparency() const = 0;
  virtual bool isOff() const = 0;
  virtual bool isFrozen() const = 0;
  virtual bool isLocked() const = 0;
  virtual bool isPlottable() const = 0;
  /// Flags of the renderer's own, kept with the layer.
  virtual std::uint32_t flags() const = 0;
  virtual void setFlags(std::uint32_t flags) = 0;
};
