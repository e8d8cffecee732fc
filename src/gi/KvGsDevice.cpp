/*
 * Rounds a size given in doubles and forwards it to the integer onSize.
 */
#include "gi/KvGsDevice.h"

KV_RX_DEFINE_ABSTRACT(KvGsDevice, KvRxObject, "KvGsDevice");

void KvGsDevice::onSize(const KvGsDCRectDouble& outputRect) { onSize(kvgsRoundDCRect(outputRect)); }
