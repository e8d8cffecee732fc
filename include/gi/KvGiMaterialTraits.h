// KvGiMaterialTraits: the traits through which a material drawable describes itself to a
// renderer. Its operations belong to the rendering modules; this library only registers it.
#pragma once

#include "gi/KvGiDrawableTraits.h"

class KVROOT_API KvGiMaterialTraits : public KvGiDrawableTraits {
  KV_RX_DECLARE_MEMBERS(KvGiMaterialTraits);
};
