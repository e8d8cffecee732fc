/*
 * Defines KvRxIterator as an abstract runtime class directly under KvRxObject.
 */
#include "dict/KvRxIterator.h"

KV_RX_DEFINE_ABSTRACT(KvRxIterator, KvRxObject, "KvRxIterator");
