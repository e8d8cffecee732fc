/*
 * Defines the run-time class members of KvGsModel, an abstract class.
 */
#include "gi/KvGsModel.h"

KV_RX_DEFINE_ABSTRACT(KvGsModel, KvRxObject, "KvGsModel");
