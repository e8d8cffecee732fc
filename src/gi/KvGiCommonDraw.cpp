/*
 * Defines the runtime class of KvGiCommonDraw, abstract and derived from KvRxObject.
 */
#include "gi/KvGiCommonDraw.h"

KV_RX_DEFINE_ABSTRACT(KvGiCommonDraw, KvRxObject, "KvGiCommonDraw");
