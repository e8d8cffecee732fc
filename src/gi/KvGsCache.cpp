/*
 * Defines the run-time class members of KvGsCache, an abstract class.
 */
#include "gi/KvGsCache.h"

KV_RX_DEFINE_ABSTRACT(KvGsCache, KvRxObject, "KvGsCache");
