// The operations the library implements for the drawing interfaces, and the device rectangle
// conversion.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "QxGiStubs.h"
#include "QxTestHost.h"
#include "QxTestSupport.h"
#include "gi/KvGsReactor.h"
#include "rx/KvRxObjectImpl.h"
#include "rx/KvRxOverrule.h"

namespace {

using qxtest::codeOf;

// Fixes the values a context reports when a derived class overrides none of the optional
// operations. A changed default would silently alter every context that relies on it.
TEST(KvGiContextDefaults, AContextThatOverridesNothingAnswersTheDefaults)
{
  KvStaticRxObject<qxtest::StubGiContext> context;
  // Calls through the const reference also prove that these queries are available on a const
  // context; the others go through the object itself.
  const KvGiContext& c = context;
  EXPECT_EQ(context.defaultLineWeight(), KvDb::kLnWt000);
  EXPECT_EQ(c.commonLinetypeScale(), 1.0);
  EXPECT_EQ(c.circleZoomPercent(nullptr), 100u);
  EXPECT_FALSE(c.isPlotGeneration());
  EXPECT_TRUE(c.fillTtf());
  EXPECT_EQ(c.numberOfIsolines(), 4u);
  EXPECT_FALSE(c.quickTextMode());
  EXPECT_EQ(c.textQuality(), 50u);
  EXPECT_EQ(context.imageQuality(), 1);
  EXPECT_EQ(c.fadingIntensityPercentage(), 50u);
  EXPECT_FALSE(c.ttfPolyDraw());
  EXPECT_FALSE(c.regenAbort());
  EXPECT_EQ(context.plotStyleType(), 0);
  EXPECT_EQ(c.getStubByID(0), nullptr);
  // Even the largest 64-bit id gives null, so the default does no lookup.
  EXPECT_EQ(c.getStubByID(0xFFFFFFFFFFFFFFFFull), nullptr);

  // The drawing defaults leave what they are given alone.
  KvGePoint3d position{1, 2, 3}, minPoint{4, 5, 6}, maxPoint{7, 8, 9};
  KvGiTextStyle style;
  // A recognisable size, to show that getDefaultTextStyle leaves the style as it was.
  style.setTextSize(7.5);
  context.getDefaultTextStyle(style);
  EXPECT_EQ(style.textSize(), 7.5);
  // The points were filled with distinct values from 1 to 9, so a write to one of the coordinates
  // checked below would show. Callers get no extents from these defaults and must not read the
  // points as a result.
  context.textExtentsBox(style, u"ab", 2, 0, minPoint, maxPoint, &position);
  context.shapeExtentsBox(style, 1, minPoint, maxPoint);
  // The typed null selects the overload that takes a KvGiCommonDraw.
  context.drawShape(static_cast<KvGiCommonDraw*>(nullptr), position, 1, &style);
  context.drawText(static_cast<KvGiCommonDraw*>(nullptr), position, 1.0, 1.0, 0.0, KvString(u"x"));
  EXPECT_EQ(minPoint.x, 4.0);
  EXPECT_EQ(maxPoint.z, 9.0);
  EXPECT_EQ(position.y, 2.0);
}

TEST(KvGiDrawableDefaults, TypeExtentsAndTheOwnImplementations)
{
  KvStaticRxObject<qxtest::StubGiDrawable> drawable;
  KvGeExtents3d extents;
  // A marker value: getGeomExtents must report eNotApplicable and leave the extents alone instead
  // of resetting them.
  extents.maxPoint.x = 5;
  EXPECT_EQ(drawable.drawableType(), KvGiDrawable::kGeometry);
  // Pins the number behind kGeometry as well as the name.
  EXPECT_EQ(drawable.drawableType(), 0);
  EXPECT_EQ(drawable.getGeomExtents(extents), eNotApplicable);
  EXPECT_EQ(extents.maxPoint.x, 5.0);
  // Overruling is off: straight to the drawable's own implementations.
  EXPECT_EQ(drawable.setAttributes(nullptr), 0u);
  EXPECT_EQ(drawable.viewportDrawLogicalFlags(nullptr), 0u);
  EXPECT_TRUE(drawable.worldDraw(nullptr));
  // With overruling on, a drawable whose class is not registered has no chains to go through.
  KvRxOverrule::setIsOverruling(true);
  // The null class shows that the following calls really take the path without a class descriptor,
  // and they must give the same answers as before.
  EXPECT_EQ(drawable.isA(), nullptr);
  EXPECT_TRUE(drawable.worldDraw(nullptr));
  EXPECT_EQ(drawable.setAttributes(nullptr), 0u);
  KvRxOverrule::setIsOverruling(false);
}

TEST(KvGiGeometryDefaults, TheImplementedSinkOperationsDoNothing)
{
  KvStaticRxObject<qxtest::StubGiGeometry> geometry;
  KvStaticRxObject<qxtest::StubGiWorldGeometry> world;
  KvStaticRxObject<qxtest::StubGiViewportGeometry> viewport;
  const KvGePoint3d points[2] = {{0, 0, 0}, {1, 1, 1}};
  // There is nothing to observe afterwards; the test is that these calls return normally, even
  // with a null last argument for ownerDrawDc.
  geometry.polyline(2, points);
  world.startAttributesSegment();
  viewport.ownerDrawDc(points[0], KvGeVector3d{1, 0, 0}, KvGeVector3d{0, 1, 0}, nullptr, true, false);
  EXPECT_EQ(geometry.currentGiPath(), nullptr);
  EXPECT_EQ(world.currentGiPath(), nullptr);
}

// Both classes that carry the 44 sub-entity operations answer the same defaults.
template <class Traits>
void expectSubEntityTraitsDefaults()
{
  // The same checks run for two unrelated stubs, which keeps the two sets of defaults from
  // drifting apart.
  KvStaticRxObject<Traits> traits;
  const KvGeVector3d normal{0, 0, 1};
  traits.setFillPlane(&normal);
  traits.setLineTypeScaleToFit(true);
  traits.setVisualStyle(nullptr);
  // The setters get values that differ from the defaults wherever the getters are checked below,
  // so a setter that stored its argument would be noticed.
  traits.setTransparency(KvCmTransparency(0x02000080u));
  traits.setDrawFlags(0xFFu);
  traits.setSelectionGeom(true);
  traits.setShadowFlags(KvGi::kShadowsIgnore);
  traits.setSectionable(true);
  traits.setSelectionFlags(KvGi::kSelectionIgnore);
  traits.setSecondaryTrueColor(KvCmEntityColor(1, 2, 3));
  traits.addLight(nullptr);

  // The setters keep nothing: the getters answer their defaults.
  KvGeVector3d plane{7, 8, 9};
  // False means that no plane is set, and the caller's vector keeps 7, 8, 9, so the return value
  // has to be checked before the vector is used.
  EXPECT_FALSE(traits.fillPlane(plane));
  EXPECT_EQ(plane.x, 7.0);
  EXPECT_EQ(plane.z, 9.0);
  EXPECT_EQ(traits.visualStyle(), nullptr);
  EXPECT_EQ(traits.transparency().word(), 0u);
  EXPECT_EQ(traits.drawFlags(), 0u);
  EXPECT_FALSE(traits.selectionGeom());
  EXPECT_EQ(traits.shadowFlags(), 0);
  EXPECT_FALSE(traits.sectionable());
  EXPECT_EQ(traits.selectionFlags(), 0);
  // This default is not a zero word, unlike the transparency above, and nothing of the colour 1,
  // 2, 3 remains in it.
  EXPECT_EQ(traits.secondaryTrueColor().color(), 0xC2000000u);
}

TEST(KvGiSubEntityTraitsDefaults, TwentyOperationsHaveDefaults)
{
  expectSubEntityTraitsDefaults<qxtest::StubGiSubEntityTraits>();
}

TEST(KvGiViewportTraitsDefaults, TheSubEntityOperationsHaveTheSameDefaults)
{
  expectSubEntityTraitsDefaults<qxtest::StubGiViewportTraits>();
}

// A view that records what its integer operations receive.
class RecordingView : public qxtest::StubGsView {
 public:
  using KvGsView::getViewport;
  using KvGsView::setViewport;
  // Overriding the integer form would hide the double overloads of the base class; the using
  // declarations keep them callable, and those are what the tests exercise.
  void setViewport(const KvGsDCRect& rect) override { m_set.push_back(rect); }
  void getViewport(KvGsDCRect& rect) const override { rect = m_current; }
  void setViewportClipRegion(std::int32_t nContours, const std::int32_t* pSizes, const KvGsDCPoint* pPoints) override
  {
    m_nClipCalls++;
    // Recognises removal by its exact form: no contours and both arrays null.
    m_bClipRemoved = nContours == 0 && pSizes == nullptr && pPoints == nullptr;
  }

  std::vector<KvGsDCRect> m_set;
  KvGsDCRect m_current;
  int m_nClipCalls = 0;
  bool m_bClipRemoved = false;
};

class RecordingDevice : public qxtest::StubGsDevice {
 public:
  using KvGsDevice::onSize;
  // Receives the already rounded rectangle; the double form of onSize comes from the base class
  // through the using declaration.
  void onSize(const KvGsDCRect& rect) override { m_sizes.push_back(rect); }
  std::vector<KvGsDCRect> m_sizes;
};

void expectRect(const KvGsDCRect& rect, std::int32_t minX, std::int32_t minY, std::int32_t maxX, std::int32_t maxY)
{
  EXPECT_EQ(rect.minX, minX);
  EXPECT_EQ(rect.minY, minY);
  EXPECT_EQ(rect.maxX, maxX);
  EXPECT_EQ(rect.maxY, maxY);
}

TEST(KvGsDCRectConversion, RoundsHalfAwayFromZeroAndRefusesWhatDoesNotFit)
{
  KvStaticRxObject<RecordingView> view;
  // The values round to 1, -1, 99 and 101. Halves move away from zero on both sides, so adding 0.5
  // and rounding down would be wrong for -0.5, giving 0.
  view.setViewport(KvGsDCRectDouble{0.5, -0.5, 99.49, 100.5});
  ASSERT_EQ(view.m_set.size(), 1u);
  expectRect(view.m_set[0], 1, -1, 99, 101);

  // The edges of the 32-bit range, each value in its own place: whatever rounds into it converts.
  expectRect(kvgsRoundDCRect({2147483646.49, -2147483647.49, -0.49, 0.49}), 2147483646, -2147483647, 0, 0);
  expectRect(kvgsRoundDCRect({2147483647.0, -2147483648.0, -1.5, 1.5}), 2147483647, -2147483648, -2, 2);
  // The limit applies to the rounded value: 2147483647.4 is above the largest 32-bit integer but
  // rounds down to it and is accepted, as is -2147483648.4 at the other end.
  expectRect(kvgsRoundDCRect({2147483646.5, -2147483647.5, 2147483647.4, -2147483648.4}), 2147483647, -2147483648,
             2147483647, -2147483648);

  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // The smallest refused values are tested too: 2147483647.5 rounds to 2147483648, one too many,
  // and -2147483648.5 rounds to -2147483649. The bad value visits all four members. NaN fails
  // every ordered comparison, so checking only for too large or too small would let it through.
  for (const KvGsDCRectDouble& bad :
       {KvGsDCRectDouble{3e9, 0, 0, 0}, KvGsDCRectDouble{0, -3e9, 0, 0}, KvGsDCRectDouble{0, 0, 2147483647.5, 0},
        KvGsDCRectDouble{0, 0, 0, -2147483648.5}, KvGsDCRectDouble{nan, 0, 0, 0}, KvGsDCRectDouble{0, inf, 0, 0}}) {
    // The sum is only a label that tells the rectangles apart in a failure message.
    SCOPED_TRACE(bad.minX + bad.minY + bad.maxX + bad.maxY);
    EXPECT_EQ(codeOf([&] { view.setViewport(bad); }), eValueOutOfRange);
  }
  // The conversion must throw before the integer overload is called, so the view keeps just its
  // first rectangle.
  EXPECT_EQ(view.m_set.size(), 1u) << "no call for a rectangle that does not fit";

  KvStaticRxObject<RecordingDevice> device;
  // The device follows the same rule as the view: -0.5 becomes -1, 0.4 becomes 0, 10.5 becomes 11
  // and -10.5 becomes -11.
  device.onSize(KvGsDCRectDouble{-0.5, 0.4, 10.5, -10.5});
  ASSERT_EQ(device.m_sizes.size(), 1u);
  expectRect(device.m_sizes[0], -1, 0, 11, -11);
  EXPECT_EQ(codeOf([&] { device.onSize(KvGsDCRectDouble{0, 0, 0, 3e9}); }), eValueOutOfRange);
  EXPECT_EQ(device.m_sizes.size(), 1u);
}

TEST(KvGsViewDefaults, ViewportWideningClientInfoAndClipRemoval)
{
  KvStaticRxObject<RecordingView> view;
  view.m_current = KvGsDCRect{10, 20, 30, 40};
  KvGsDCRectDouble rect;
  // The double form asks the integer override and widens its result, which is exact because a
  // double holds every 32-bit integer.
  view.getViewport(rect);
  EXPECT_EQ(rect.minX, 10.0);
  EXPECT_EQ(rect.minY, 20.0);
  EXPECT_EQ(rect.maxX, 30.0);
  EXPECT_EQ(rect.maxY, 40.0);

  KvGsClientViewInfo info;
  // The fields start with other values, so the checks prove that clientViewInfo writes each of
  // them. The viewport id is reset to -1, not to 0 like the rest.
  info.viewportId = 5;
  info.windowId = 6;
  info.viewportObjectId = 7;
  info.flags = 8;
  view.clientViewInfo(info);
  EXPECT_EQ(info.viewportId, -1);
  EXPECT_EQ(info.windowId, 0);
  EXPECT_EQ(info.viewportObjectId, 0u);
  EXPECT_EQ(info.flags, 0u);

  view.removeViewportClipRegion();
  // Removing the region goes through setViewportClipRegion exactly once, so a view that overrides
  // that operation also handles removal.
  EXPECT_EQ(view.m_nClipCalls, 1);
  EXPECT_TRUE(view.m_bClipRemoved);
}

TEST(KvGsModuleDefaults, NoBitmapDeviceAndReactorsThatDoNothing)
{
  KvStaticRxObject<qxtest::StubGsModule> module;
  // A module without its own bitmap device answers with a null pointer instead of throwing, so
  // callers have to test the result.
  EXPECT_TRUE(module.createBitmapDevice().isNull());
  // KvGsReactor can be instantiated directly, and its notifications accept null here, so a derived
  // reactor needs to override only the events it wants.
  KvStaticRxObject<KvGsReactor> reactor;
  reactor.viewWasCreated(nullptr);
  reactor.viewToBeDestroyed(nullptr);
  reactor.gsToBeUnloaded(&module);
}

}  // namespace
