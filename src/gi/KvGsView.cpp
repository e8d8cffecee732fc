/*
 * Maps the double forms of the viewport calls onto the integer ones, rounding on the way in and
 * widening on the way out.
 */
#include "gi/KvGsView.h"

KV_RX_DEFINE_ABSTRACT(KvGsView, KvRxObject, "KvGsView");

void KvGsView::setViewport(const KvGsDCRectDouble& screenRect) { setViewport(kvgsRoundDCRect(screenRect)); }

void KvGsView::getViewport(KvGsDCRectDouble& screenRect) const
{
  KvGsDCRect rect;
  getViewport(rect);
  screenRect = kvgsWidenDCRect(rect);
}

// Overwrites whatever the caller passed in with default values.
void KvGsView::clientViewInfo(KvGsClientViewInfo& viewInfo) const { viewInfo = KvGsClientViewInfo(); }

void KvGsView::removeViewportClipRegion() { setViewportClipRegion(0, nullptr, nullptr); }
