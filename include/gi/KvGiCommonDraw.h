/// \file
/// Declares KvGiCommonDraw.
#pragma once

#include <cstdint>

#include "gi/KvGeGeometryTypes.h"
#include "rx/KvRxClassMembers.h"
#include "rx/KvRxObject.h"

class KvGiGeometry;
class KvGiSubEntityTraits;
class KvGiContext;

/// The drawing context a renderer hands to a drawable, common to world and viewport
/// drawing: where geometry goes, the traits to set, and what kind of drawing is under way.
class KVROOT_API KvGiCommonDraw : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvGiCommonDraw);

  /// Deviation kinds for deviation().
  enum DeviationType : std::int32_t { kModelTessellation = 0, kModelIsolines = 1 };

  /// The geometry sink, without the world or viewport specifics.
  virtual KvGiGeometry* rawGeometry() const = 0;
  /// What the drawing is for (display, hide, render...), in the renderer's numbering.
  virtual std::int32_t regenType() const = 0;
  /// Whether the drawable should stop drawing.
  virtual bool regenAbort() const = 0;
  /// The traits through which the drawable sets colour, layer, line type and the rest.
  virtual KvGiSubEntityTraits& subEntityTraits() const = 0;
  /// Whether the drawable is being dragged.
  virtual bool isDragging() const = 0;
  /// The drawing's context.
  virtual KvGiContext* context() = 0;
  /// The number of isolines to draw surfaces with.
  virtual std::uint32_t numberOfIsolines() const = 0;
  /// The maximal deviation of tessellated curves at a point, in world units.
  virtual double deviation(DeviationType type, const KvGePoint3d& point) const = 0;
};
