/*
 * Registers the linetype traits as an abstract runtime class under KvGiDrawableTraits.
 */
#include "gi/KvGiLinetypeTraits.h"

KV_RX_DEFINE_ABSTRACT(KvGiLinetypeTraits, KvGiDrawableTraits, "KvGiLinetypeTraits");
