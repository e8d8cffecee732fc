/*
 * Gives the geometry interface empty defaults: polyline draws nothing and currentGiPath reports no
 * path.
 */
#include "gi/KvGiGeometry.h"

KV_RX_DEFINE_ABSTRACT(KvGiGeometry, KvRxObject, "KvGiGeometry");

void KvGiGeometry::polyline(long, const KvGePoint3d*, const KvGeVector3d*, long) {}
const KvGiPathNode* KvGiGeometry::currentGiPath() const { return nullptr; }
