#include "gi/KvGiDrawableTraits.h"

#include "gi/KvGiLayerTraits.h"
#include "gi/KvGiLinetypeTraits.h"
#include "gi/KvGiSubEntityTraits.h"
#include "gi/KvGiTextStyleTraits.h"
#include "gi/KvGiViewportTraits.h"

// The traits family: none but the sub-entity operations (inline, KvGiSubEntityTraitsOps.h) has a
// default.
KV_RX_DEFINE_ABSTRACT(KvGiDrawableTraits, KvRxObject, "KvGiDrawableTraits");
KV_RX_DEFINE_ABSTRACT(KvGiSubEntityTraits, KvGiDrawableTraits, "KvGiSubEntityTraits");
KV_RX_DEFINE_ABSTRACT(KvGiLayerTraits, KvGiDrawableTraits, "KvGiLayerTraits");
KV_RX_DEFINE_ABSTRACT(KvGiLinetypeTraits, KvGiDrawableTraits, "KvGiLinetypeTraits");
KV_RX_DEFINE_ABSTRACT(KvGiTextStyleTraits, KvGiDrawableTraits, "KvGiTextStyleTraits");
KV_RX_DEFINE_ABSTRACT(KvGiViewportTraits, KvGiDrawableTraits, "KvGiViewportTraits");
