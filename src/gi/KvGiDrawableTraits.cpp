/*
 * Defines the runtime class of KvGiDrawableTraits, abstract and derived from KvRxObject.
 */
#include "gi/KvGiDrawableTraits.h"

KV_RX_DEFINE_ABSTRACT(KvGiDrawableTraits, KvRxObject, "KvGiDrawableTraits");
