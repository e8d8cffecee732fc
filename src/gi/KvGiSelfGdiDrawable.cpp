/*
 * Registers KvGiSelfGdiDrawable as an abstract runtime class directly under KvRxObject.
 */
#include "gi/KvGiSelfGdiDrawable.h"

KV_RX_DEFINE_ABSTRACT(KvGiSelfGdiDrawable, KvRxObject, "KvGiSelfGdiDrawable");
