/*
 * Defines the runtime class of KvFontServices, abstract and derived from KvRxObject.
 */
#include "gi/KvFontServices.h"

KV_RX_DEFINE_ABSTRACT(KvFontServices, KvRxObject, "KvFontServices");
