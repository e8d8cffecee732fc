/*
 * Supplies the defaults of a drawing context: the queries answer with fixed values, and the text
 * and shape functions do nothing. A derived context overrides what it supports; output arguments
 * of the rest stay as the caller set them.
 */
#include "gi/KvGiContext.h"

#include "gi/KvGiDrawable.h"

KV_RX_DEFINE_ABSTRACT(KvGiContext, KvRxObject, "KvGiContext");

KvDb::LineWeight KvGiContext::defaultLineWeight() { return KvDb::kLnWt000; }
double KvGiContext::commonLinetypeScale() const { return 1.0; }
// Leaves the style untouched, so the caller must pass one that is already initialised.
void KvGiContext::getDefaultTextStyle(KvGiTextStyle&) {}
void KvGiContext::drawShape(KvGiConveyorGeometry*, const KvGePoint3d&, const KvGeVector3d&, const KvGeVector3d&, int,
                            const KvGiTextStyle*, const KvGeVector3d*)
{
}
// The position comes by non-const reference, but this default does not move it; the same holds for
// the KvGiCommonDraw overloads of drawText().
void KvGiContext::drawShape(KvGiCommonDraw*, KvGePoint3d&, int, const KvGiTextStyle*) {}
void KvGiContext::drawText(KvGiConveyorGeometry*, const KvGePoint3d&, const KvGeVector3d&, const KvGeVector3d&,
                           const KvChar*, int, bool, const KvGiTextStyle*, const KvGeVector3d*)
{
}
void KvGiContext::drawText(KvGiCommonDraw*, KvGePoint3d&, double, double, double, const KvString&) {}
void KvGiContext::drawText(KvGiCommonDraw*, KvGePoint3d&, const KvChar*, long, const KvGiTextStyle*, unsigned long) {}
// Neither extents function writes its points, so their contents are no measurement unless the
// context overrides the function.
void KvGiContext::textExtentsBox(const KvGiTextStyle&, const KvChar*, int, unsigned long, KvGePoint3d&, KvGePoint3d&,
                                 KvGePoint3d*)
{
}
void KvGiContext::shapeExtentsBox(const KvGiTextStyle&, int, KvGePoint3d&, KvGePoint3d&) {}
unsigned int KvGiContext::circleZoomPercent(KvDbStub*) const { return 100; }
bool KvGiContext::isPlotGeneration() const { return false; }
bool KvGiContext::fillTtf() const { return true; }
std::uint32_t KvGiContext::numberOfIsolines() const { return 4; }
bool KvGiContext::quickTextMode() const { return false; }
std::uint32_t KvGiContext::textQuality() const { return 50; }
KvGiContext::ImageQuality KvGiContext::imageQuality() { return kImageQualityHigh; }
std::uint32_t KvGiContext::fadingIntensityPercentage() const { return 50; }
bool KvGiContext::ttfPolyDraw() const { return false; }
bool KvGiContext::regenAbort() const { return false; }
// Matches the two plotStyle() defaults below, which fill in nothing. A context that reports
// another type needs its own versions of those as well.
KvGiContext::PStyleType KvGiContext::plotStyleType() { return kPsNone; }
void KvGiContext::plotStyle(KvDbStub*, KvPsPlotStyleData&) const {}
void KvGiContext::plotStyle(int, KvPsPlotStyleData&) const {}
// Null for every id, so a caller must test the result.
KvDbStub* KvGiContext::getStubByID(std::uint64_t) const { return nullptr; }
