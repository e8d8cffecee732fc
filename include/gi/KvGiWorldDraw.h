/// \file
/// Declares KvGiWorldDraw.
#pragma once

#include "gi/KvGiCommonDraw.h"

class KvGiWorldGeometry;

/// The context of a drawable's view-independent drawing (KvGiDrawable::worldDraw).
class KVROOT_API KvGiWorldDraw : public KvGiCommonDraw {
  KV_RX_DECLARE_MEMBERS(KvGiWorldDraw);

  /// Where the drawable emits its geometry.
  virtual KvGiWorldGeometry& geometry() const = 0;
};
