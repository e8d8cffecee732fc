// The material, render and background traits: registered, with no operation of the library's own.
#include "gi/KvGiBackgroundTraits.h"
#include "gi/KvGiMaterialTraits.h"
#include "gi/KvGiRenderTraits.h"

// Each entry gives the class, its direct base and the name it is known by at run time. The base
// decides which casts succeed, so it has to agree with the class declaration.
KV_RX_DEFINE_ABSTRACT(KvGiMaterialTraits, KvGiDrawableTraits, "KvGiMaterialTraits");
KV_RX_DEFINE_ABSTRACT(KvGiRenderEnvironmentTraits, KvGiDrawableTraits, "KvGiRenderEnvironmentTraits");
KV_RX_DEFINE_ABSTRACT(KvGiRenderSettingsTraits, KvGiDrawableTraits, "KvGiRenderSettingsTraits");
// The one entry with a base other than KvGiDrawableTraits: an object of this class can also be
// used as plain render settings.
KV_RX_DEFINE_ABSTRACT(KvGiMentalRayRenderSettingsTraits, KvGiRenderSettingsTraits, "KvGiMentalRayRenderSettingsTraits");
// The five background classes have no common background base, so code that handles several must
// try each one.
KV_RX_DEFINE_ABSTRACT(KvGiSolidBackgroundTraits, KvGiDrawableTraits, "KvGiSolidBackgroundTraits");
KV_RX_DEFINE_ABSTRACT(KvGiGradientBackgroundTraits, KvGiDrawableTraits, "KvGiGradientBackgroundTraits");
KV_RX_DEFINE_ABSTRACT(KvGiImageBackgroundTraits, KvGiDrawableTraits, "KvGiImageBackgroundTraits");
KV_RX_DEFINE_ABSTRACT(KvGiGroundPlaneBackgroundTraits, KvGiDrawableTraits, "KvGiGroundPlaneBackgroundTraits");
KV_RX_DEFINE_ABSTRACT(KvGiSkyBackgroundTraits, KvGiDrawableTraits, "KvGiSkyBackgroundTraits");
