/*
 * Registers the layer traits as an abstract runtime class under KvGiDrawableTraits.
 */
#include "gi/KvGiLayerTraits.h"

KV_RX_DEFINE_ABSTRACT(KvGiLayerTraits, KvGiDrawableTraits, "KvGiLayerTraits");
