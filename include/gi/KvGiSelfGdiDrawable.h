/// \file
/// Declares KvGiSelfGdiDrawable.
#pragma once

#include "gi/KvGsDCRect.h"
#include "rx/KvRxClassMembers.h"
#include "rx/KvRxObject.h"

/// A drawable that draws itself straight into a device context
/// (KvGiViewportGeometry::ownerDrawDc).
class KVROOT_API KvGiSelfGdiDrawable : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvGiSelfGdiDrawable);

  /// Draws into the device context of the rendering module (its own type) within rect.
  virtual void draw(void* pDeviceContext, const KvGsDCRect& rect) const = 0;
};
