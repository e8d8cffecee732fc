/*
 * Registers the sub-entity traits as an abstract runtime class under KvGiDrawableTraits.
 */
#include "gi/KvGiSubEntityTraits.h"

KV_RX_DEFINE_ABSTRACT(KvGiSubEntityTraits, KvGiDrawableTraits, "KvGiSubEntityTraits");
