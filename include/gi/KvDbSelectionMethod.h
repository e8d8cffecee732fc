// KvDbSelectionMethod and KvDbVisualSelection: how an object of a selection set was picked. Not
// registered by the runtime: a module that uses them calls their rxInit.
#pragma once

#include <cstdint>

#include "gi/KvGeGeometryTypes.h"
#include "rx/KvRxClassMembers.h"
#include "rx/KvRxObject.h"

class KVROOT_API KvDbSelectionMethod : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvDbSelectionMethod);

  // The kind of pick, in the selecting module's numbering.
  virtual std::int32_t mode() const = 0;
};

// A pick made on the screen: by a point, a window or a polygon.
class KVROOT_API KvDbVisualSelection : public KvDbSelectionMethod {
  KV_RX_DECLARE_MEMBERS(KvDbVisualSelection);

  virtual std::int32_t numPoints() const = 0;
  virtual const KvGePoint3d* points() const = 0;
};
