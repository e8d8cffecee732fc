/*
 * Registers the text style traits as an abstract runtime class under KvGiDrawableTraits.
 */
#include "gi/KvGiTextStyleTraits.h"

KV_RX_DEFINE_ABSTRACT(KvGiTextStyleTraits, KvGiDrawableTraits, "KvGiTextStyleTraits");
