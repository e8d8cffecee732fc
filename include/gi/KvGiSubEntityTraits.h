// KvGiSubEntityTraits: the traits a drawable sets for the geometry it emits next (see
// KvGiSubEntityTraitsOps for the operations).
#pragma once

#include "gi/KvGiDrawableTraits.h"
#include "gi/KvGiSubEntityTraitsOps.h"

class KVROOT_API KvGiSubEntityTraits : public KvGiSubEntityTraitsOps<KvGiDrawableTraits> {
  KV_RX_DECLARE_MEMBERS(KvGiSubEntityTraits);
};
