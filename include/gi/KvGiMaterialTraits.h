/// \file
/// Declares KvGiMaterialTraits.
#pragma once

#include "gi/KvGiDrawableTraits.h"

/// The traits through which a material drawable describes itself to a
/// renderer. Its operations belong to the rendering modules; this library only registers it.
class KVROOT_API KvGiMaterialTraits : public KvGiDrawableTraits {
  KV_RX_DECLARE_MEMBERS(KvGiMaterialTraits);
};
