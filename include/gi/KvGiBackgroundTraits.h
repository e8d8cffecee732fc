/// \file
/// The background traits: what a view shows behind its scene (a solid colour, a gradient, an image,
/// a ground plane, a sky). Their operations belong to the rendering modules; this library only
/// registers them.
#pragma once

#include "gi/KvGiDrawableTraits.h"

/// A background of one solid colour.
class KVROOT_API KvGiSolidBackgroundTraits : public KvGiDrawableTraits {
  KV_RX_DECLARE_MEMBERS(KvGiSolidBackgroundTraits);
};

/// A background of a colour gradient.
class KVROOT_API KvGiGradientBackgroundTraits : public KvGiDrawableTraits {
  KV_RX_DECLARE_MEMBERS(KvGiGradientBackgroundTraits);
};

/// A background image.
class KVROOT_API KvGiImageBackgroundTraits : public KvGiDrawableTraits {
  KV_RX_DECLARE_MEMBERS(KvGiImageBackgroundTraits);
};

/// A ground plane behind the scene.
class KVROOT_API KvGiGroundPlaneBackgroundTraits : public KvGiDrawableTraits {
  KV_RX_DECLARE_MEMBERS(KvGiGroundPlaneBackgroundTraits);
};

/// A sky behind the scene.
class KVROOT_API KvGiSkyBackgroundTraits : public KvGiDrawableTraits {
  KV_RX_DECLARE_MEMBERS(KvGiSkyBackgroundTraits);
};
