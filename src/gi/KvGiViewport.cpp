/*
 * Defines the run-time class members of KvGiViewport, an abstract class.
 */
#include "gi/KvGiViewport.h"

KV_RX_DEFINE_ABSTRACT(KvGiViewport, KvRxObject, "KvGiViewport");
