/*
 * Defines the viewport geometry class, whose ownerDrawDc ignores its arguments and draws nothing.
 */
#include "gi/KvGiViewportGeometry.h"

KV_RX_DEFINE_ABSTRACT(KvGiViewportGeometry, KvGiGeometry, "KvGiViewportGeometry");

void KvGiViewportGeometry::ownerDrawDc(const KvGePoint3d&, const KvGeVector3d&, const KvGeVector3d&,
                                       const KvGiSelfGdiDrawable*, bool, bool)
{
}
