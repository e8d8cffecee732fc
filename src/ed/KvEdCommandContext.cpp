/*
 * Defines KvEdCommandContext as an abstract runtime class directly under KvRxObject.
 */
#include "ed/KvEdCommandContext.h"

KV_RX_DEFINE_ABSTRACT(KvEdCommandContext, KvRxObject, "KvEdCommandContext");
