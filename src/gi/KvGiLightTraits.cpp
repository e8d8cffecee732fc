/*
 * Registers the light traits as a tree of abstract runtime classes. The point, spot and distant
 * lights branch from the standard light, and each class ending in 2 extends its namesake, so it
 * also counts as the older kind. The web light hangs under the point light.
 */
#include "gi/KvGiLightTraits.h"

KV_RX_DEFINE_ABSTRACT(KvGiLightTraits, KvGiDrawableTraits, "KvGiLightTraits");
KV_RX_DEFINE_ABSTRACT(KvGiStandardLightTraits, KvGiLightTraits, "KvGiStandardLightTraits");
KV_RX_DEFINE_ABSTRACT(KvGiPointLightTraits, KvGiStandardLightTraits, "KvGiPointLightTraits");
KV_RX_DEFINE_ABSTRACT(KvGiSpotLightTraits, KvGiStandardLightTraits, "KvGiSpotLightTraits");
KV_RX_DEFINE_ABSTRACT(KvGiDistantLightTraits, KvGiStandardLightTraits, "KvGiDistantLightTraits");
KV_RX_DEFINE_ABSTRACT(KvGiPointLightTraits2, KvGiPointLightTraits, "KvGiPointLightTraits2");
KV_RX_DEFINE_ABSTRACT(KvGiSpotLightTraits2, KvGiSpotLightTraits, "KvGiSpotLightTraits2");
KV_RX_DEFINE_ABSTRACT(KvGiDistantLightTraits2, KvGiDistantLightTraits, "KvGiDistantLightTraits2");
KV_RX_DEFINE_ABSTRACT(KvGiWebLightTraits, KvGiPointLightTraits, "KvGiWebLightTraits");
