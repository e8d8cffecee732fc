/*
 * Defines the run-time class members of KvGiVisualStyleTraits, derived from KvGiDrawableTraits.
 */
#include "gi/KvGiVisualStyleTraits.h"

KV_RX_DEFINE_ABSTRACT(KvGiVisualStyleTraits, KvGiDrawableTraits, "KvGiVisualStyleTraits");
