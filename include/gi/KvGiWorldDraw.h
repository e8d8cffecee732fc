// KvGiWorldDraw: the context of a drawable's view-independent drawing (KvGiDrawable::worldDraw).
#pragma once

#include "gi/KvGiCommonDraw.h"

class KvGiWorldGeometry;

class KVROOT_API KvGiWorldDraw : public KvGiCommonDraw {
  KV_RX_DECLARE_MEMBERS(KvGiWorldDraw);

  // Where the drawable emits its geometry.
  virtual KvGiWorldGeometry& geometry() const = 0;
};
