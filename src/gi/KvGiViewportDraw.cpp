/*
 * Defines the run-time class members of KvGiViewportDraw, derived from KvGiCommonDraw.
 */
#include "gi/KvGiViewportDraw.h"

KV_RX_DEFINE_ABSTRACT(KvGiViewportDraw, KvGiCommonDraw, "KvGiViewportDraw");
