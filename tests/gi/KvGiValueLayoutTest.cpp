// The operation orders of the graphics value interfaces, read from the virtual tables: each class's
// own operations follow its base's, in the order the modules implementing them rely on.
#include <gtest/gtest.h>

#include <initializer_list>

#include "QxVtableSlot.h"
#include "gi/KvGiGenericTexture.h"
#include "gi/KvGiImageFileTexture.h"
#include "gi/KvGiLightTraits.h"
#include "gi/KvGiMarbleTexture.h"
#include "gi/KvGiMetafile.h"
#include "gi/KvGiRasterImageWrapper.h"
#include "gi/KvGiVisualStyleTraits.h"
#include "gi/KvGiWoodTexture.h"
#include "gi/KvRasterConvertPE.h"

namespace {

using qxtest::slotOf;

// The slots of a class's own operations, given in their order, follow baseLast one by one.
void expectInOrder(const char* pClass, std::ptrdiff_t baseLast, std::initializer_list<std::ptrdiff_t> slots)
{
  // Adds the class name to every failure below, since the slot numbers alone would not tell which
  // of the many lists is wrong.
  SCOPED_TRACE(pClass);
  // If the base ends at slot 7, the first own operation must sit at 8, the second at 9, and so on
  // without gaps.
  std::ptrdiff_t expected = baseLast + 1;
  int order = 1;
  for (std::ptrdiff_t slot : slots) {
    // A mismatch does not stop the loop, and the expected slot moves on regardless. One operation
    // in the wrong place is therefore reported at its own position, while an inserted one shifts
    // all that follow it.
    EXPECT_EQ(slot, expected) << "operation " << order;
    ++expected;
    ++order;
  }
}

// The last slot of KvRxObject, from which every class deriving directly from it is counted. An
// operation added to KvRxObject after isEqualTo would make all of those lists fail at their first
// entry.
const std::ptrdiff_t kObjectLast = slotOf(&KvRxObject::isEqualTo);

TEST(KvGiValueLayout, RasterImages)
{
  typedef KvGiRasterImage I;
  expectInOrder(
      "KvGiRasterImage", kObjectLast,
      {slotOf(&I::imageWidth), slotOf(&I::imageHeight), slotOf(&I::defaultResolution), slotOf(&I::bitsPerPixel),
       slotOf(&I::numColors), slotOf(&I::transparentColor), slotOf(&I::paletteData), slotOf(&I::isTopDown),
       slotOf(&I::pixelAspectRatio), slotOf(&I::scanLineSize), slotOf(&I::copyScanLines), slotOf(&I::scanLineData),
       slotOf(&I::pixelLayout), slotOf(&I::lineAlignment), slotOf(&I::imageSource), slotOf(&I::transparencyMode)});
  expectInOrder("KvGiRasterImageParam", slotOf(&I::transparencyMode),
                {slotOf(&KvGiRasterImageParam::settableParams), slotOf(&KvGiRasterImageParam::setImageSource),
                 slotOf(&KvGiRasterImageParam::setTransparencyMode)});
  expectInOrder("KvGiRasterImageWrapperItl", slotOf(&KvGiRasterImageParam::setTransparencyMode),
                {slotOf(&KvGiRasterImageWrapperItl::setWrapped), slotOf(&KvGiRasterImageWrapperItl::wrapped)});
  expectInOrder("KvRasterConvertPE", kObjectLast,
                {slotOf(&KvRasterConvertPE::convertImage), slotOf(&KvRasterConvertPE::convertPixelLayout),
                 slotOf(&KvRasterConvertPE::resample)});
  expectInOrder("KvGiMetafile", kObjectLast,
                {slotOf(&KvGiMetafile::setBitsData), slotOf(&KvGiMetafile::bitsData), slotOf(&KvGiMetafile::bitsSize)});
}

TEST(KvGiValueLayout, Styles)
{
  typedef KvGiFaceStyle F;
  typedef KvCmColorBase& (F::*FaceColor)();
  typedef const KvCmColorBase& (F::*FaceColorConst)() const;
  expectInOrder("KvGiFaceStyle", kObjectLast,
                {slotOf(&F::setFaceMode),
                 slotOf(&F::faceMode),
                 slotOf(&F::setShading),
                 slotOf(&F::shading),
                 slotOf(&F::setColorSource),
                 slotOf(&F::colorSource),
                 slotOf(&F::setFaceFlags),
                 slotOf(&F::setFaceFlag),
                 slotOf(&F::faceFlags),
                 slotOf(&F::isFaceFlagSet),
                 slotOf(&F::setFaceLevel),
                 slotOf(&F::faceLevel),
                 slotOf(&F::setFaceAmount),
                 slotOf(&F::faceAmount),
                 slotOf(&F::setFaceColor),
                 slotOf(static_cast<FaceColor>(&F::faceColor)),
                 slotOf(static_cast<FaceColorConst>(&F::faceColor)),
                 slotOf(&F::setFixedColor),
                 slotOf(static_cast<FaceColor>(&F::fixedColor)),
                 slotOf(static_cast<FaceColorConst>(&F::fixedColor))});

  typedef KvGiEdgeStyle E;
  typedef KvCmColorBase& (E::*EdgeColor)();
  typedef const KvCmColorBase& (E::*EdgeColorConst)() const;
  expectInOrder("KvGiEdgeStyle", kObjectLast,
                {slotOf(&E::setEdgeMode),
                 slotOf(&E::edgeMode),
                 slotOf(&E::setEdgeKinds),
                 slotOf(&E::setEdgeKind),
                 slotOf(&E::edgeKinds),
                 slotOf(&E::isEdgeKindSet),
                 slotOf(&E::setEdgeColorA),
                 slotOf(static_cast<EdgeColor>(&E::edgeColorA)),
                 slotOf(static_cast<EdgeColorConst>(&E::edgeColorA)),
                 slotOf(&E::setEdgeColorB),
                 slotOf(static_cast<EdgeColor>(&E::edgeColorB)),
                 slotOf(static_cast<EdgeColorConst>(&E::edgeColorB)),
                 slotOf(&E::setPatternA),
                 slotOf(&E::patternA),
                 slotOf(&E::setPatternB),
                 slotOf(&E::patternB),
                 slotOf(&E::setEdgeThreshold),
                 slotOf(&E::edgeThreshold),
                 slotOf(&E::setEdgeFlags),
                 slotOf(&E::setEdgeFlag),
                 slotOf(&E::edgeFlags),
                 slotOf(&E::isEdgeFlagSet),
                 slotOf(&E::setEdgeColor),
                 slotOf(static_cast<EdgeColor>(&E::edgeColor)),
                 slotOf(static_cast<EdgeColorConst>(&E::edgeColor)),
                 slotOf(&E::setEdgeLevel),
                 slotOf(&E::edgeLevel),
                 slotOf(&E::setEdgeValueA),
                 slotOf(&E::edgeValueA),
                 slotOf(&E::setEdgeValueB),
                 slotOf(&E::edgeValueB),
                 slotOf(&E::setEdgeValueC),
                 slotOf(&E::edgeValueC),
                 slotOf(&E::setEdgeColorC),
                 slotOf(static_cast<EdgeColor>(&E::edgeColorC)),
                 slotOf(static_cast<EdgeColorConst>(&E::edgeColorC)),
                 slotOf(&E::setEdgeValueD),
                 slotOf(&E::edgeValueD),
                 slotOf(&E::setEdgeValueE),
                 slotOf(&E::edgeValueE),
                 slotOf(&E::setEdgeValueF),
                 slotOf(&E::edgeValueF),
                 slotOf(&E::setEdgeValueG),
                 slotOf(&E::edgeValueG),
                 slotOf(&E::setEdgeValueH),
                 slotOf(&E::edgeValueH)});

  typedef KvGiDisplayStyle D;
  expectInOrder(
      "KvGiDisplayStyle", kObjectLast,
      {slotOf(&D::setDisplayFlags), slotOf(&D::setDisplayFlag), slotOf(&D::displayFlags), slotOf(&D::isDisplayFlagSet),
       slotOf(&D::setDisplayValueA), slotOf(&D::displayValueA), slotOf(&D::setBrightness), slotOf(&D::brightness),
       slotOf(&D::setDisplayValueB), slotOf(&D::displayValueB)});

  typedef KvGiVisualStyle V;
  expectInOrder("KvGiVisualStyle", kObjectLast,
                {slotOf(static_cast<const KvGiFaceStyle& (V::*)() const>(&V::faceStyle)),
                 slotOf(static_cast<KvGiFaceStyle& (V::*)()>(&V::faceStyle)),
                 slotOf(static_cast<const KvGiEdgeStyle& (V::*)() const>(&V::edgeStyle)),
                 slotOf(static_cast<KvGiEdgeStyle& (V::*)()>(&V::edgeStyle)),
                 slotOf(static_cast<const KvGiDisplayStyle& (V::*)() const>(&V::displayStyle)),
                 slotOf(static_cast<KvGiDisplayStyle& (V::*)()>(&V::displayStyle)), slotOf(&V::setFaceStyle),
                 slotOf(&V::setEdgeStyle), slotOf(&V::setDisplayStyle)});
  expectInOrder("KvGiVisualStyleTraits", kObjectLast,
                {slotOf(&KvGiVisualStyleTraits::setVisualStyle), slotOf(&KvGiVisualStyleTraits::visualStyle)});
}

TEST(KvGiValueLayout, Textures)
{
  const std::ptrdiff_t textureLast = slotOf(&KvGiMaterialTexture::operator==);
  expectInOrder("KvGiMaterialTexture", kObjectLast, {textureLast});
  EXPECT_EQ(slotOf(&KvGiImageFileTexture::operator==), textureLast);
  expectInOrder("KvGiImageFileTexture", textureLast,
                {slotOf(&KvGiImageFileTexture::setSourceFileName), slotOf(&KvGiImageFileTexture::sourceFileName)});
  const std::ptrdiff_t proceduralLast = slotOf(&KvGiProceduralTexture::type);
  expectInOrder("KvGiProceduralTexture", textureLast, {proceduralLast});
  typedef KvGiWoodTexture W;
  expectInOrder("KvGiWoodTexture", proceduralLast,
                {slotOf(&W::setColor1), slotOf(&W::color1), slotOf(&W::setColor2), slotOf(&W::color2),
                 slotOf(&W::setRadialNoise), slotOf(&W::radialNoise), slotOf(&W::setAxialNoise), slotOf(&W::axialNoise),
                 slotOf(&W::setGrainThickness), slotOf(&W::grainThickness)});
  typedef KvGiMarbleTexture M;
  expectInOrder("KvGiMarbleTexture", proceduralLast,
                {slotOf(&M::setStoneColor), slotOf(&M::stoneColor), slotOf(&M::setVeinColor), slotOf(&M::veinColor),
                 slotOf(&M::setVeinSpacing), slotOf(&M::veinSpacing), slotOf(&M::setVeinWidth), slotOf(&M::veinWidth)});
  typedef KvGiGenericTexture G;
  expectInOrder(
      "KvGiGenericTexture", proceduralLast,
      {slotOf(&G::setDefinition), slotOf(static_cast<void (G::*)(KvSmartPtr<KvGiVariant>&) const>(&G::definition)),
       slotOf(static_cast<KvSmartPtr<KvGiVariant> (G::*)() const>(&G::definition))});
}

// The light traits add the numbers of operations their modules expect.
TEST(KvGiValueLayout, LightTraits)
{
  // Describes a class by its first and last own operation and the number in between, both ends
  // included. The order inside that range is not spelled out here as it is in the lists above.
  struct Case {
    const char* pClass;
    std::ptrdiff_t baseLast, first, last;
    int nOwn;
  };
  // The last slot of each class that others extend. The table uses these both as the end of the
  // class itself and as the base of its successors, so a change in one class is followed down its
  // line.
  const std::ptrdiff_t light = slotOf(&KvGiLightTraits::setOn);
  // The standard traits occupy kObjectLast + 3 to + 8, and the point, spot and distant lights all
  // continue from + 9 as siblings.
  const std::ptrdiff_t standard = slotOf(&KvGiStandardLightTraits::setCastsShadows);
  const std::ptrdiff_t point = slotOf(&KvGiPointLightTraits::setAttenuationLimits);
  const std::ptrdiff_t spot = slotOf(&KvGiSpotLightTraits::setAttenuationLimits);
  const std::ptrdiff_t distant = slotOf(&KvGiDistantLightTraits::setSunlight);
  // The web light extends the point light directly, not KvGiPointLightTraits2. Both therefore
  // begin at the same slot, kObjectLast + 13, and end apart, after 22 and 10 operations.
  const Case cases[] = {
      {"KvGiLightTraits", kObjectLast, slotOf(&KvGiLightTraits::isOn), light, 2},
      {"KvGiStandardLightTraits", light, slotOf(&KvGiStandardLightTraits::intensity), standard, 6},
      {"KvGiPointLightTraits", standard, slotOf(&KvGiPointLightTraits::position), point, 4},
      {"KvGiSpotLightTraits", standard, slotOf(&KvGiSpotLightTraits::position), spot, 9},
      {"KvGiDistantLightTraits", standard, slotOf(&KvGiDistantLightTraits::lightDirection), distant, 4},
      {"KvGiPointLightTraits2", point, slotOf(&KvGiPointLightTraits2::photometricIntensity),
       slotOf(&KvGiPointLightTraits2::setHemispherical), 10},
      {"KvGiSpotLightTraits2", spot, slotOf(&KvGiSpotLightTraits2::photometricIntensity),
       slotOf(&KvGiSpotLightTraits2::setGlyphDisplay), 6},
      {"KvGiDistantLightTraits2", distant, slotOf(&KvGiDistantLightTraits2::photometricIntensity),
       slotOf(&KvGiDistantLightTraits2::setSunDate), 8},
      {"KvGiWebLightTraits", point, slotOf(&KvGiWebLightTraits::webFile), slotOf(&KvGiWebLightTraits::setLampColor),
       22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pClass);
    // Catches an operation declared ahead of the one named as first.
    EXPECT_EQ(c.first, c.baseLast + 1);
    // Adding one counts both ends: isOn at kObjectLast + 1 and setOn at + 2 make two. An operation
    // inserted between the ends raises the number and fails here.
    EXPECT_EQ(c.last - c.first + 1, c.nOwn);
  }
}

}  // namespace
