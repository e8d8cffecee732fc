/*
 * Defines the run-time class members of KvGiWorldDraw, derived from KvGiCommonDraw.
 */
#include "gi/KvGiWorldDraw.h"

KV_RX_DEFINE_ABSTRACT(KvGiWorldDraw, KvGiCommonDraw, "KvGiWorldDraw");
