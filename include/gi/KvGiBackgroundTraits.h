/// \file
/// The background traits: what a view shows behind its scene (a solid colour, a gradient, an image,
/// a ground plane, a sky). Their operations belong to the rendering modules; this library only
/// registers them.
#pragma once

#include "gi/KvGiDrawableTraits.h"

class KVROOT_API KvGiSolidBackgroundTraits : public KvGiDrawableTraits {
  KV_RX_DECLARE_MEMBERS(KvGiSolidBackgroundTraits);
};

class KVROOT_API KvGiGradientBackgroundTraits : public KvGiDrawableTraits {
  KV_RX_DECLARE_MEMBERS(KvGiGradientBackgroundTraits);
};

class KVROOT_API KvGiImageBackgroundTraits : public KvGiDrawableTraits {
  KV_RX_DECLARE_MEMBERS(KvGiImageBackgroundTraits);
};

class KVROOT_API KvGiGroundPlaneBackgroundTraits : public KvGiDrawableTraits {
  KV_RX_DECLARE_MEMBERS(KvGiGroundPlaneBackgroundTraits);
};

class KVROOT_API KvGiSkyBackgroundTraits : public KvGiDrawableTraits {
  KV_RX_DECLARE_MEMBERS(KvGiSkyBackgroundTraits);
};
