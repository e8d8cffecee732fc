/*
 * Defines the run-time class members of the colour and table containers.
 */
#include "KvGiVariantContainers.h"

KV_RX_DEFINE_CONCRETE(KvGiVariantColorContainer, KvRxObject, "KvGiVariantColorContainer");
KV_RX_DEFINE_CONCRETE(KvGiVariantTableContainer, KvRxObject, "KvGiVariantTableContainer");
