/*
 * Defines the run-time class members of KvGiViewportTraits, derived from KvGiDrawableTraits.
 */
#include "gi/KvGiViewportTraits.h"

KV_RX_DEFINE_ABSTRACT(KvGiViewportTraits, KvGiDrawableTraits, "KvGiViewportTraits");
