// KvGiDrawableTraits: the root of the traits objects through which a drawable sets its attributes
// (KvGiDrawable::setAttributes). It adds no operations of its own.
#pragma once

#include "rx/KvRxClassMembers.h"
#include "rx/KvRxObject.h"

class KVROOT_API KvGiDrawableTraits : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvGiDrawableTraits);
};
