/*
 * Defines the world geometry class, whose startAttributesSegment does nothing.
 */
#include "gi/KvGiWorldGeometry.h"

KV_RX_DEFINE_ABSTRACT(KvGiWorldGeometry, KvGiGeometry, "KvGiWorldGeometry");

void KvGiWorldGeometry::startAttributesSegment() {}
