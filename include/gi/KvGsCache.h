/// \file
/// Declares KvGsCache.
#pragma once

#include "gi/KvGeGeometryTypes.h"
#include "rx/KvRxClassMembers.h"
#include "rx/KvRxObject.h"

class KvGsModel;

/// The graphics a rendering module keeps for one drawable (KvGiDrawable::gsNode).
class KVROOT_API KvGsCache : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvGsCache);

  /// The model property.
  virtual KvGsModel* model() const = 0;
  /// Forgets the drawable, which is going away.
  virtual void setDrawableNull() = 0;
  /// The extents of the cached graphics; false when there are none.
  virtual bool extents(KvGeExtents3d& extents) const = 0;
};
