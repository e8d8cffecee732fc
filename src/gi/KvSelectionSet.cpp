#include "gi/KvSelectionSet.h"

#include "gi/KvDbSelectionMethod.h"

KV_RX_DEFINE_ABSTRACT(KvSelectionSetIterator, KvRxObject, "KvSelectionSetIterator");
KV_RX_DEFINE_ABSTRACT(KvSelectionSet, KvRxObject, "KvSelectionSet");
