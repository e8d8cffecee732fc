/*
 * Defines the run-time class members of KvGsLight, an abstract class.
 */
#include "gi/KvGsLight.h"

KV_RX_DEFINE_ABSTRACT(KvGsLight, KvRxObject, "KvGsLight");
