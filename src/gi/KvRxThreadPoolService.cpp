/*
 * Defines the run-time class members of KvRxThreadPoolService, an abstract module class.
 */
#include "gi/KvRxThreadPoolService.h"

KV_RX_DEFINE_ABSTRACT(KvRxThreadPoolService, KvRxModule, "KvRxThreadPoolService");
