/// \file
/// The render traits: the environment a scene is rendered in (fog, depth cueing) and the settings
/// of a render (quality, sampling), with the settings of a ray tracing renderer below the general
/// ones. Their operations belong to the rendering modules; this library only registers them.
#pragma once

#include "gi/KvGiDrawableTraits.h"

/// The environment a scene is rendered in: fog and depth cueing.
class KVROOT_API KvGiRenderEnvironmentTraits : public KvGiDrawableTraits {
  KV_RX_DECLARE_MEMBERS(KvGiRenderEnvironmentTraits);
};

/// The settings of a render: quality and sampling.
class KVROOT_API KvGiRenderSettingsTraits : public KvGiDrawableTraits {
  KV_RX_DECLARE_MEMBERS(KvGiRenderSettingsTraits);
};

/// The settings of a ray tracing renderer, beyond the general ones.
class KVROOT_API KvGiMentalRayRenderSettingsTraits : public KvGiRenderSettingsTraits {
  KV_RX_DECLARE_MEMBERS(KvGiMentalRayRenderSettingsTraits);
};
