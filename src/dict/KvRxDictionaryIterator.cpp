/*
 * Defines KvRxDictionaryIterator as an abstract runtime class whose parent is KvRxIterator.
 */
#include "dict/KvRxDictionaryIterator.h"

KV_RX_DEFINE_ABSTRACT(KvRxDictionaryIterator, KvRxIterator, "KvRxDictionaryIterator");
