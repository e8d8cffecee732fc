/// \file
/// Declares KvGiDrawableTraits.
#pragma once

#include "rx/KvRxClassMembers.h"
#include "rx/KvRxObject.h"

/// The root of the traits objects through which a drawable sets its attributes
/// (KvGiDrawable::setAttributes). It adds no operations of its own.
class KVROOT_API KvGiDrawableTraits : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvGiDrawableTraits);
};
