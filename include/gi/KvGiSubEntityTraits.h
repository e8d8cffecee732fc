/// \file
/// Declares KvGiSubEntityTraits.
#pragma once

#include "gi/KvGiDrawableTraits.h"
#include "gi/KvGiSubEntityTraitsOps.h"

/// The traits a drawable sets for the geometry it emits next (see
/// KvGiSubEntityTraitsOps for the operations).
class KVROOT_API KvGiSubEntityTraits : public KvGiSubEntityTraitsOps<KvGiDrawableTraits> {
  KV_RX_DECLARE_MEMBERS(KvGiSubEntityTraits);
};
