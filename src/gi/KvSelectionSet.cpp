/*
 * Defines the run-time class members of KvSelectionSet, an abstract class.
 */
#include "gi/KvSelectionSet.h"

KV_RX_DEFINE_ABSTRACT(KvSelectionSet, KvRxObject, "KvSelectionSet");
