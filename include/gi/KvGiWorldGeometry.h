/// \file
/// Declares KvGiWorldGeometry.
#pragma once

#include "gi/KvGiGeometry.h"

/// The geometry sink of world drawing.
class KVROOT_API KvGiWorldGeometry : public KvGiGeometry {
  KV_RX_DECLARE_MEMBERS(KvGiWorldGeometry);

  /// Tells the renderer the drawable's extents (two corners) instead of letting it compute them.
  virtual void setExtents(const KvGePoint3d* pNewExtents) const = 0;
  /// Starts a new segment of attributes, so that traits set from here on apply to what follows;
  /// nothing here.
  virtual void startAttributesSegment();
};
