#include "gi/KvGiCommonDraw.h"

#include "gi/KvGiViewportDraw.h"
#include "gi/KvGiWorldDraw.h"

KV_RX_DEFINE_ABSTRACT(KvGiCommonDraw, KvRxObject, "KvGiCommonDraw");
KV_RX_DEFINE_ABSTRACT(KvGiWorldDraw, KvGiCommonDraw, "KvGiWorldDraw");
KV_RX_DEFINE_ABSTRACT(KvGiViewportDraw, KvGiCommonDraw, "KvGiViewportDraw");
