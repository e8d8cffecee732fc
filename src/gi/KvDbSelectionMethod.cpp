/*
 * Defines the runtime class of KvDbSelectionMethod, abstract and derived from KvRxObject.
 */
#include "gi/KvDbSelectionMethod.h"

KV_RX_DEFINE_ABSTRACT(KvDbSelectionMethod, KvRxObject, "KvDbSelectionMethod");
