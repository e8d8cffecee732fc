/// \file
/// Declares KvGiViewportDraw.
#pragma once

#include <cstdint>

#include "gi/KvGiCommonDraw.h"
#include "gi/KvGiKitTypes.h"

class KvGiViewport;
class KvGiViewportGeometry;

/// The context of a drawable's drawing for one view (KvGiDrawable::viewportDraw).
class KVROOT_API KvGiViewportDraw : public KvGiCommonDraw {
  KV_RX_DECLARE_MEMBERS(KvGiViewportDraw);

  /// The view being drawn.
  virtual KvGiViewport& viewport() const = 0;
  /// Where the drawable emits its geometry.
  virtual KvGiViewportGeometry& geometry() const = 0;
  /// A number that changes whenever the view's parameters change, for caching.
  virtual std::uint32_t sequenceNumber() const = 0;
  /// Whether a viewport id is still valid.
  virtual bool isValidId(std::uint32_t nViewportId) const = 0;
  /// The database stub of the viewport object; null when there is none.
  virtual KvDbStub* viewportObjectId() const = 0;
};
