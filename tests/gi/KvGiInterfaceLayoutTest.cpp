// The catalogue of the drawing interfaces: how many operations each adds after its base, and where
// the implemented ones stand among them, read from the virtual tables.
#include <gtest/gtest.h>

#include "QxGiStubs.h"
#include "QxVtableSlot.h"
#include "gi/KvBaseTextIterator.h"
#include "gi/KvDbSelectionMethod.h"
#include "gi/KvDbVisualSelection.h"
#include "gi/KvGiCommonDraw.h"
#include "gi/KvGiDrawableOverrule.h"
#include "gi/KvGiLayerTraits.h"
#include "gi/KvGiLinetypeTraits.h"
#include "gi/KvGiSelfGdiDrawable.h"
#include "gi/KvGiTextStyleTraits.h"
#include "gi/KvGiViewport.h"
#include "gi/KvGiViewportDraw.h"
#include "gi/KvGiWorldDraw.h"
#include "gi/KvGsCache.h"
#include "gi/KvGsLight.h"
#include "gi/KvGsModel.h"
#include "gi/KvGsReactor.h"
#include "gi/KvPsPlotStyleServices.h"
#include "gi/KvRxThreadPoolService.h"
#include "gi/KvSelectionSet.h"

namespace {

using qxtest::slotOf;

// Reaches the drawable's protected operations.
struct DrawableAccess : KvGiDrawable {
  // A protected member can be named in a member pointer only through the derived class, so
  // &DrawableAccess:: is needed here and &KvGiDrawable:: would not compile. The struct overrides
  // nothing, so the slot read is the one KvGiDrawable gave the operation.
  static std::ptrdiff_t subSetAttributesSlot() { return slotOf(&DrawableAccess::subSetAttributes); }
  static std::ptrdiff_t lastSlot() { return slotOf(&DrawableAccess::subViewportDrawLogicalFlags); }
};

// One row of the catalogue. The slots are positions in the virtual table and both ends are
// inclusive, so a class with a single own operation has first equal to last.
struct OwnOperations {
  const char* pClass;
  std::ptrdiff_t baseLast;  // the last slot of the base class
  std::ptrdiff_t first;     // the class's first own operation
  std::ptrdiff_t last;      // and its last
  int nOwn;
};

// An operation inserted into or dropped from a span changes its count and fails the row traced
// with the class's name. Two operations swapped inside a span go unnoticed here; the next test
// pins the places of chosen ones.
TEST(KvGiInterfaceLayout, EachInterfaceAddsItsOperationsRightAfterItsBase)
{
  // These are the last operations of the classes that serve as bases below. If such a base gains
  // an operation at its end, the name here must move to it. Otherwise the rows built on that base
  // report a gap: the derived class then starts at n + 2 while the row expects n + 1.
  const std::ptrdiff_t object = slotOf(&KvRxObject::isEqualTo);
  const std::ptrdiff_t module = slotOf(&KvRxModule::moduleName);
  const std::ptrdiff_t commonDraw = slotOf(&KvGiCommonDraw::deviation);
  const std::ptrdiff_t geometry = slotOf(&KvGiGeometry::currentGiPath);
  const std::ptrdiff_t overrule = slotOf(&KvRxOverrule::appliesTo);
  // Picks the form of circle that takes a point, a number and a vector; an overloaded name alone
  // would not tell slotOf which slot is meant.
  typedef void (KvGiGeometry::*CircleByCenter)(const KvGePoint3d&, double, const KvGeVector3d&);
  // KvGiViewportTraits has two rows. One counts the 44 operations from setColor to addLight
  // through the class's own names, the other the 16 that follow addLight, which makes 60 after the
  // KvRxObject part. KvGiDrawable ends in a protected operation, so its last slot comes from
  // DrawableAccess.
  const OwnOperations table[] = {
      {"KvRxOverrule", object, slotOf(&KvRxOverrule::appliesTo), slotOf(&KvRxOverrule::appliesTo), 1},
      {"KvGiDrawableOverrule", overrule, slotOf(&KvGiDrawableOverrule::setAttributes),
       slotOf(&KvGiDrawableOverrule::viewportDrawLogicalFlags), 4},
      {"KvGiDrawable", object, slotOf(&KvGiDrawable::drawableType), DrawableAccess::lastSlot(), 14},
      {"KvGiContext", object, slotOf(&KvGiContext::database), slotOf(&KvGiContext::getStubByID), 26},
      {"KvGiCommonDraw", object, slotOf(&KvGiCommonDraw::rawGeometry), commonDraw, 8},
      {"KvGiWorldDraw", commonDraw, slotOf(&KvGiWorldDraw::geometry), slotOf(&KvGiWorldDraw::geometry), 1},
      {"KvGiViewportDraw", commonDraw, slotOf(&KvGiViewportDraw::viewport), slotOf(&KvGiViewportDraw::viewportObjectId),
       5},
      {"KvGiGeometry", object, slotOf(static_cast<CircleByCenter>(&KvGiGeometry::circle)), geometry, 26},
      {"KvGiWorldGeometry", geometry, slotOf(&KvGiWorldGeometry::setExtents),
       slotOf(&KvGiWorldGeometry::startAttributesSegment), 2},
      {"KvGiViewportGeometry", geometry, slotOf(&KvGiViewportGeometry::polylineEye),
       slotOf(&KvGiViewportGeometry::ownerDrawDc), 7},
      {"KvGiSubEntityTraits", object, slotOf(&KvGiSubEntityTraits::setColor), slotOf(&KvGiSubEntityTraits::addLight),
       44},
      {"KvGiViewportTraits (after the 44)", slotOf(&KvGiViewportTraits::addLight),
       slotOf(&KvGiViewportTraits::setDefaultLightingOn), slotOf(&KvGiViewportTraits::sunId), 16},
      {"KvGiViewportTraits (the 44)", object, slotOf(&KvGiViewportTraits::setColor),
       slotOf(&KvGiViewportTraits::addLight), 44},
      {"KvGiLayerTraits", object, slotOf(&KvGiLayerTraits::color), slotOf(&KvGiLayerTraits::setFlags), 13},
      {"KvGiLinetypeTraits", object, slotOf(&KvGiLinetypeTraits::numDashes), slotOf(&KvGiLinetypeTraits::shapeNumber),
       6},
      {"KvGiTextStyleTraits", object, slotOf(&KvGiTextStyleTraits::textStyleConfig),
       slotOf(&KvGiTextStyleTraits::setTextStyleConfig), 2},
      {"KvGiViewport", object, slotOf(&KvGiViewport::getModelToEyeTransform), slotOf(&KvGiViewport::viewDir), 19},
      {"KvGiSelfGdiDrawable", object, slotOf(&KvGiSelfGdiDrawable::draw), slotOf(&KvGiSelfGdiDrawable::draw), 1},
      {"KvGsView", object, slotOf(&KvGsView::init), slotOf(&KvGsView::setViewportObjectId), 88},
      {"KvGsDevice", object, slotOf(&KvGsDevice::properties), slotOf(&KvGsDevice::getBackgroundColor), 24},
      {"KvGsLight", object, slotOf(&KvGsLight::setColor), slotOf(&KvGsLight::lightType), 7},
      {"KvGsModule", module, slotOf(&KvGsModule::createDevice), slotOf(&KvGsModule::removeReactor), 4},
      {"KvGsReactor", object, slotOf(&KvGsReactor::viewWasCreated), slotOf(&KvGsReactor::gsToBeUnloaded), 3},
      {"KvPsPlotStyle", object, slotOf(&KvPsPlotStyle::setName), slotOf(&KvPsPlotStyle::localizedName), 8},
      {"KvPsPlotStyleTable", object, slotOf(&KvPsPlotStyleTable::isAciTableAvailable),
       slotOf(&KvPsPlotStyleTable::clear), 25},
      {"KvPsPlotStyleServices", module, slotOf(&KvPsPlotStyleServices::createPlotStyleTable),
       slotOf(&KvPsPlotStyleServices::savePlotStyleTable), 3},
      {"KvRxThreadPoolService", module, slotOf(&KvRxThreadPoolService::numCPUs),
       slotOf(&KvRxThreadPoolService::waitAll), 5},
      {"KvFont", object,
       slotOf(static_cast<int (KvFont::*)(KvChar, KvGePoint2d&, KvGiCommonDraw*, KvTextProperties&)>(
           &KvFont::drawCharacter)),
       slotOf(&KvFont::getFileName), 17},
      {"KvFontServices", object, slotOf(&KvFontServices::loadStyleRec), slotOf(&KvFontServices::defaultFont), 4},
      {"KvBaseTextIterator", object, slotOf(&KvBaseTextIterator::nextChar),
       slotOf(&KvBaseTextIterator::currentIsControl), 3},
  };
  for (const OwnOperations& c : table) {
    SCOPED_TRACE(c.pClass);
    // Neither gap nor overlap: an interface whose base ends at slot 9 has to begin at slot 10.
    EXPECT_EQ(c.first, c.baseLast + 1);
    // Both ends count, hence the + 1: KvGiDrawableOverrule, starting at slot f, ends at f + 3 and
    // so has 4.
    EXPECT_EQ(c.last - c.first + 1, c.nOwn);
  }
}

// Where an operation stands among the class's own, counting from 1.
template <class MemberFunction>
std::ptrdiff_t orderOf(std::ptrdiff_t first, MemberFunction pMember)
{
  // The first operation itself gives 1, since its slot minus first is 0. The value of first has to
  // come from the same class's table, otherwise the difference means nothing.
  return slotOf(pMember) - first + 1;
}

// Pins single operations inside the spans counted above, so a reordering that moves one of them
// fails even when the totals stay the same.
TEST(KvGiInterfaceLayout, TheImplementedOperationsStandWhereTheRenderingModulesExpectThem)
{
  const std::ptrdiff_t drawable = slotOf(&KvGiDrawable::drawableType);
  EXPECT_EQ(orderOf(drawable, &KvGiDrawable::setAttributes), 2);
  EXPECT_EQ(orderOf(drawable, &KvGiDrawable::worldDraw), 3);
  EXPECT_EQ(orderOf(drawable, &KvGiDrawable::viewportDraw), 4);
  EXPECT_EQ(orderOf(drawable, &KvGiDrawable::viewportDrawLogicalFlags), 9);
  EXPECT_EQ(orderOf(drawable, &KvGiDrawable::getGeomExtents), 10);
  // The operation is protected, so its slot comes through DrawableAccess and the sum of orderOf is
  // written out. It is the 11th of the 14 counted in the first test, right after getGeomExtents.
  EXPECT_EQ(DrawableAccess::subSetAttributesSlot() - drawable + 1, 11);

  const std::ptrdiff_t context = slotOf(&KvGiContext::database);
  EXPECT_EQ(orderOf(context, &KvGiContext::defaultLineWeight), 3);
  EXPECT_EQ(orderOf(context, &KvGiContext::getDefaultTextStyle), 5);
  // The static_cast names one signature; an overloaded name passed bare would leave the template
  // parameter of orderOf undeduced.
  EXPECT_EQ(
      orderOf(context, static_cast<void (KvGiContext::*)(KvGiCommonDraw*, KvGePoint3d&, int, const KvGiTextStyle*)>(
                           &KvGiContext::drawShape)),
      7);
  EXPECT_EQ(
      orderOf(
          context,
          static_cast<void (KvGiContext::*)(KvGiCommonDraw*, KvGePoint3d&, double, double, double, const KvString&)>(
              &KvGiContext::drawText)),
      9);
  EXPECT_EQ(orderOf(context, &KvGiContext::textExtentsBox), 11);
  EXPECT_EQ(orderOf(context, &KvGiContext::circleZoomPercent), 13);
  EXPECT_EQ(orderOf(context, &KvGiContext::numberOfIsolines), 16);
  EXPECT_EQ(orderOf(context, &KvGiContext::imageQuality), 19);
  EXPECT_EQ(orderOf(context, &KvGiContext::plotStyleType), 23);
  EXPECT_EQ(
      orderOf(context, static_cast<void (KvGiContext::*)(int, KvPsPlotStyleData&) const>(&KvGiContext::plotStyle)), 25);

  // Counting starts from the same form of circle that opens the KvGiGeometry row of the first
  // test; starting from another operation would shift the number of polyline.
  const std::ptrdiff_t geometry = slotOf(
      static_cast<void (KvGiGeometry::*)(const KvGePoint3d&, double, const KvGeVector3d&)>(&KvGiGeometry::circle));
  EXPECT_EQ(orderOf(geometry, &KvGiGeometry::polyline), 10);

  // Three setters checked here stand 20 places before their getters: setFillPlane 7 and fillPlane
  // 27, setVisualStyle 15 and visualStyle 35, setSelectionFlags 21 and selectionFlags 41. The
  // secondary true colour pair is outside this pattern, at 42 and 43, just before addLight, the
  // 44th.
  const std::ptrdiff_t traits = slotOf(&KvGiSubEntityTraits::setColor);
  EXPECT_EQ(orderOf(traits, &KvGiSubEntityTraits::setFillPlane), 7);
  EXPECT_EQ(orderOf(traits, &KvGiSubEntityTraits::setLineTypeScaleToFit), 10);
  EXPECT_EQ(orderOf(traits, &KvGiSubEntityTraits::setVisualStyle), 15);
  EXPECT_EQ(orderOf(traits, &KvGiSubEntityTraits::setSelectionFlags), 21);
  EXPECT_EQ(orderOf(traits, &KvGiSubEntityTraits::fillPlane), 27);
  EXPECT_EQ(orderOf(traits, &KvGiSubEntityTraits::visualStyle), 35);
  EXPECT_EQ(orderOf(traits, &KvGiSubEntityTraits::selectionFlags), 41);
  EXPECT_EQ(orderOf(traits, &KvGiSubEntityTraits::setSecondaryTrueColor), 42);
  EXPECT_EQ(orderOf(traits, &KvGiSubEntityTraits::secondaryTrueColor), 43);
  // The same place as in KvGiSubEntityTraits, now counted from the setColor of KvGiViewportTraits.
  EXPECT_EQ(slotOf(&KvGiViewportTraits::fillPlane) - slotOf(&KvGiViewportTraits::setColor) + 1, 27);

  // In both viewport pairs the KvGsDCRectDouble form stands right before the KvGsDCRect one.
  // Swapping the two would keep the total of 88, yet a caller built for the old order would reach
  // the function that reads the other rectangle type.
  const std::ptrdiff_t view = slotOf(&KvGsView::init);
  EXPECT_EQ(orderOf(view, static_cast<void (KvGsView::*)(const KvGsDCRectDouble&)>(&KvGsView::setViewport)), 7);
  EXPECT_EQ(orderOf(view, static_cast<void (KvGsView::*)(const KvGsDCRect&)>(&KvGsView::setViewport)), 8);
  EXPECT_EQ(orderOf(view, static_cast<void (KvGsView::*)(KvGsDCRectDouble&) const>(&KvGsView::getViewport)), 10);
  EXPECT_EQ(orderOf(view, static_cast<void (KvGsView::*)(KvGsDCRect&) const>(&KvGsView::getViewport)), 11);
  EXPECT_EQ(orderOf(view, &KvGsView::setViewportClipRegion), 14);
  EXPECT_EQ(orderOf(view, &KvGsView::clientViewInfo), 79);

  // The two forms of onSize follow the same order as the viewport pairs of the view,
  // KvGsDCRectDouble first.
  const std::ptrdiff_t device = slotOf(&KvGsDevice::properties);
  EXPECT_EQ(orderOf(device, static_cast<void (KvGsDevice::*)(const KvGsDCRectDouble&)>(&KvGsDevice::onSize)), 8);
  EXPECT_EQ(orderOf(device, static_cast<void (KvGsDevice::*)(const KvGsDCRect&)>(&KvGsDevice::onSize)), 9);
  EXPECT_EQ(orderOf(slotOf(&KvGsModule::createDevice), &KvGsModule::createBitmapDevice), 2);

  // This form of drawCharacter opens the 17 operations of KvFont and counts as 1, which puts
  // getFontData at 15, third from the end.
  const std::ptrdiff_t font = slotOf(
      static_cast<int (KvFont::*)(KvChar, KvGePoint2d&, KvGiCommonDraw*, KvTextProperties&)>(&KvFont::drawCharacter));
  EXPECT_EQ(orderOf(font, &KvFont::getAbove), 4);
  EXPECT_EQ(orderOf(font, &KvFont::getBelow), 5);
  EXPECT_EQ(orderOf(font, &KvFont::getHeight), 8);
  EXPECT_EQ(orderOf(font, &KvFont::isShxFont), 12);
  EXPECT_EQ(orderOf(font, &KvFont::getFontData), 15);
}

}  // namespace
