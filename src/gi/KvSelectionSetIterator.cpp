/*
 * Defines the run-time class members of KvSelectionSetIterator, an abstract class.
 */
#include "gi/KvSelectionSetIterator.h"

KV_RX_DEFINE_ABSTRACT(KvSelectionSetIterator, KvRxObject, "KvSelectionSetIterator");
