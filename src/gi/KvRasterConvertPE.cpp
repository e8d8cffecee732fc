/*
 * Defines the run-time class members of KvRasterConvertPE, an abstract class.
 */
#include "gi/KvRasterConvertPE.h"

KV_RX_DEFINE_ABSTRACT(KvRasterConvertPE, KvRxObject, "KvRasterConvertPE");
