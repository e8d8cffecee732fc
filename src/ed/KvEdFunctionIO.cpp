/*
 * Defines the runtime class of KvEdFunctionIO, abstract and derived from KvRxObject.
 */
#include "ed/KvEdFunctionIO.h"

KV_RX_DEFINE_ABSTRACT(KvEdFunctionIO, KvRxObject, "KvEdFunctionIO");
