#include "gi/KvGiGeometry.h"

#include "gi/KvGiViewportGeometry.h"
#include "gi/KvGiWorldGeometry.h"

KV_RX_DEFINE_ABSTRACT(KvGiGeometry, KvRxObject, "KvGiGeometry");
KV_RX_DEFINE_ABSTRACT(KvGiWorldGeometry, KvGiGeometry, "KvGiWorldGeometry");
KV_RX_DEFINE_ABSTRACT(KvGiViewportGeometry, KvGiGeometry, "KvGiViewportGeometry");

void KvGiGeometry::polyline(long, const KvGePoint3d*, const KvGeVector3d*, long) {}
const KvGiPathNode* KvGiGeometry::currentGiPath() const { return nullptr; }

void KvGiWorldGeometry::startAttributesSegment() {}

void KvGiViewportGeometry::ownerDrawDc(const KvGePoint3d&, const KvGeVector3d&, const KvGeVector3d&,
                                       const KvGiSelfGdiDrawable*, bool, bool)
{
}
