/// \file
/// Declares KvDbVisualSelection.
#pragma once

#include <cstdint>

#include "gi/KvDbSelectionMethod.h"
#include "gi/KvGeGeometryTypes.h"

/// A pick made on the screen, by a point, a window or a polygon. Not
/// registered by the runtime: a module that uses it calls its rxInit (after KvDbSelectionMethod's).
class KVROOT_API KvDbVisualSelection : public KvDbSelectionMethod {
  KV_RX_DECLARE_MEMBERS(KvDbVisualSelection);

  /// The numPoints property.
  virtual std::int32_t numPoints() const = 0;
  /// The points property.
  virtual const KvGePoint3d* points() const = 0;
};
