// The standard registrations: what kvrxInitialize adds to the registries, and what the last
// kvrxUninitialize removes, compared against the complete lists.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "QxRoot.h"
#include "QxTestHost.h"
#include "QxTestSupport.h"

namespace {

using qxtest::codeOf;
using qxtest::utf8;

// Every class the standard registrations enter in the class dictionary (the drawable under its
// registered name).
const char* const kRegisteredClasses[] = {
    "KvEdCommandContext",
    "KvEdCommand",
    "KvEdCommandStackReactor",
    "GroupHolder",
    "KvEdCommandStack",
    "KvEdUserIO",
    "KvGiContext",
    "KvGiMetafile",
    "KvGiRasterImage",
    "KvGiRasterImageParam",
    "KvRasterConvertPE",
    "KvRasterProcessingServices",
    "KvGiCommonDraw",
    "KvGiWorldDraw",
    "KvGiViewportDraw",
    "KvGiGeometry",
    "KvGiViewportGeometry",
    "KvGiWorldGeometry",
    "QxGiDrawable",
    "KvGiDrawableTraits",
    "KvGiSubEntityTraits",
    "KvGiMaterialTraits",
    "KvGiLayerTraits",
    "KvGiLinetypeTraits",
    "KvGiTextStyleTraits",
    "KvGiLightTraits",
    "KvGiViewportTraits",
    "KvGiVisualStyleTraits",
    "KvGiStandardLightTraits",
    "KvGiPointLightTraits",
    "KvGiSpotLightTraits",
    "KvGiDistantLightTraits",
    "KvGiPointLightTraits2",
    "KvGiSpotLightTraits2",
    "KvGiDistantLightTraits2",
    "KvGiWebLightTraits",
    "KvGiRenderEnvironmentTraits",
    "KvGiRenderSettingsTraits",
    "KvGiMentalRayRenderSettingsTraits",
    "KvGiSolidBackgroundTraits",
    "KvGiGradientBackgroundTraits",
    "KvGiImageBackgroundTraits",
    "KvGiGroundPlaneBackgroundTraits",
    "KvGiSkyBackgroundTraits",
    "KvGiViewport",
    "KvGsDevice",
    "KvGsView",
    "KvGsModel",
    "KvGsCache",
    "KvGiSelfGdiDrawable",
    "KvStreamBuf",
    "KvMemoryStream",
    "KvFont",
    "KvGiMaterialTexture",
    "KvGiImageTexture",
    "KvGiImageFileTexture",
    "KvGiProceduralTexture",
    "KvGiWoodTexture",
    "KvGiMarbleTexture",
    "KvGiVariant",
    "KvGiGenericTexture",
    "KvGiFaceStyle",
    "KvGiEdgeStyle",
    "KvGiDisplayStyle",
    "KvGiVisualStyle",
    "KvGsLight",
    "KvGsModule",
    "KvPsPlotStyleServices",
    "KvPsPlotStyleTable",
    "KvPsPlotStyle",
    "KvEdLispEngineReactor",
    "KvEdLispEngine",
    "KvEdLispModule",
    "KvRxProtocolReactor",
    "KvRxProtocolReactorIterator",
    "KvRxProtocolReactorList",
    "KvRxProtocolReactorListIterator",
    "KvRxProtocolReactorManager",
    "KvRxProtocolReactorManagerFactory",
    "KvRxRasterServices",
    "KvRxOverrule",
    "KvGiDrawableOverrule",
    "KvRxThreadPoolService",
    "KvSelectionSetIterator",
    "KvSelectionSet",
    "KvFontServices",
};

// Holds the desc functions and not their results, because descriptors exist only while the runtime
// is up. Calling through the table after shutdown reads the current value, which must then be
// null. It follows the order of kRegisteredClasses without GroupHolder, and a class added to the
// standard registrations needs an entry in both tables. KvGiDrawable here is the one listed there
// as QxGiDrawable.
KvRxClass* (*const kGroupTwoDescriptors[])() = {
    &KvEdCommandContext::desc,
    &KvEdCommand::desc,
    &KvEdCommandStackReactor::desc,
    &KvEdCommandStack::desc,
    &KvEdUserIO::desc,
    &KvGiContext::desc,
    &KvGiMetafile::desc,
    &KvGiRasterImage::desc,
    &KvGiRasterImageParam::desc,
    &KvRasterConvertPE::desc,
    &KvRasterProcessingServices::desc,
    &KvGiCommonDraw::desc,
    &KvGiWorldDraw::desc,
    &KvGiViewportDraw::desc,
    &KvGiGeometry::desc,
    &KvGiViewportGeometry::desc,
    &KvGiWorldGeometry::desc,
    &KvGiDrawable::desc,
    &KvGiDrawableTraits::desc,
    &KvGiSubEntityTraits::desc,
    &KvGiMaterialTraits::desc,
    &KvGiLayerTraits::desc,
    &KvGiLinetypeTraits::desc,
    &KvGiTextStyleTraits::desc,
    &KvGiLightTraits::desc,
    &KvGiViewportTraits::desc,
    &KvGiVisualStyleTraits::desc,
    &KvGiStandardLightTraits::desc,
    &KvGiPointLightTraits::desc,
    &KvGiSpotLightTraits::desc,
    &KvGiDistantLightTraits::desc,
    &KvGiPointLightTraits2::desc,
    &KvGiSpotLightTraits2::desc,
    &KvGiDistantLightTraits2::desc,
    &KvGiWebLightTraits::desc,
    &KvGiRenderEnvironmentTraits::desc,
    &KvGiRenderSettingsTraits::desc,
    &KvGiMentalRayRenderSettingsTraits::desc,
    &KvGiSolidBackgroundTraits::desc,
    &KvGiGradientBackgroundTraits::desc,
    &KvGiImageBackgroundTraits::desc,
    &KvGiGroundPlaneBackgroundTraits::desc,
    &KvGiSkyBackgroundTraits::desc,
    &KvGiViewport::desc,
    &KvGsDevice::desc,
    &KvGsView::desc,
    &KvGsModel::desc,
    &KvGsCache::desc,
    &KvGiSelfGdiDrawable::desc,
    &KvStreamBuf::desc,
    &KvMemoryStream::desc,
    &KvFont::desc,
    &KvGiMaterialTexture::desc,
    &KvGiImageTexture::desc,
    &KvGiImageFileTexture::desc,
    &KvGiProceduralTexture::desc,
    &KvGiWoodTexture::desc,
    &KvGiMarbleTexture::desc,
    &KvGiVariant::desc,
    &KvGiGenericTexture::desc,
    &KvGiFaceStyle::desc,
    &KvGiEdgeStyle::desc,
    &KvGiDisplayStyle::desc,
    &KvGiVisualStyle::desc,
    &KvGsLight::desc,
    &KvGsModule::desc,
    &KvPsPlotStyleServices::desc,
    &KvPsPlotStyleTable::desc,
    &KvPsPlotStyle::desc,
    &KvEdLispEngineReactor::desc,
    &KvEdLispEngine::desc,
    &KvEdLispModule::desc,
    &KvRxProtocolReactor::desc,
    &KvRxProtocolReactorIterator::desc,
    &KvRxProtocolReactorList::desc,
    &KvRxProtocolReactorListIterator::desc,
    &KvRxProtocolReactorManager::desc,
    &KvRxProtocolReactorManagerFactory::desc,
    &KvRxRasterServices::desc,
    &KvRxOverrule::desc,
    &KvGiDrawableOverrule::desc,
    &KvRxThreadPoolService::desc,
    &KvSelectionSetIterator::desc,
    &KvSelectionSet::desc,
    &KvFontServices::desc,
};

// Collects the keys into a set, so comparisons do not depend on the order in which a dictionary
// yields its entries.
std::set<std::string> keysOf(KvRxDictionary* pDictionary)
{
  std::set<std::string> keys;
  for (KvSmartPtr<KvRxDictionaryIterator> it = pDictionary->createIterator(); !it->done(); it->next())
    keys.insert(utf8(it->key()));
  return keys;
}

TEST(KvRxStandardRegistrations, TheRegistriesHoldExactlyTheirEntries)
{
  qxtest::RuntimeScope runtime;
  // Comparing whole sets catches an entry too many as well as one missing.
  EXPECT_EQ(keysOf(kvrxSysRegistry()),
            (std::set<std::string>{"ClassDictionary", "ServiceDictionary", "KVRX_REGISTERED_COMMANDS"}));
  // Finding the key does not show what is stored under it, so the next check takes the entry as a
  // factory and wants it to be non-null.
  EXPECT_TRUE(kvrxServiceDictionary()->has(KvString(u"ProtocolReactorManager")));
  EXPECT_FALSE(
      KvSmartPtr<KvRxProtocolReactorManagerFactory>(kvrxServiceDictionary()->getAt(KvString(u"ProtocolReactorManager")))
          .isNull());
  EXPECT_FALSE(KvSmartPtr<KvEdCommandStack>(kvrxSysRegistry()->getAt(KvString(u"KVRX_REGISTERED_COMMANDS"))).isNull());

  const std::set<std::string> expected(std::begin(kRegisteredClasses), std::end(kRegisteredClasses));
  // A name listed twice would collapse in the set and make it smaller than the array. This check
  // reports such a slip in the table itself before the table is used to judge the registry.
  ASSERT_EQ(expected.size(), sizeof(kRegisteredClasses) / sizeof(kRegisteredClasses[0]));
  EXPECT_EQ(keysOf(kvrxClassDictionary().get()), expected);
}

TEST(KvRxStandardRegistrations, ObjectsAreCreatedByRegisteredName)
{
  qxtest::RuntimeScope runtime;
  // The all lower case name still finds KvGiWoodTexture, so creation by name ignores letter case,
  // unlike the matching of overrule kinds.
  KvRxObjectPtr texture = kvrxCreateObject(KvString(u"kvgiwoodtexture"));
  ASSERT_FALSE(texture.isNull());
  EXPECT_TRUE(texture->isKindOf(KvGiWoodTexture::desc()));
  // The drawable is registered under this name but cannot be created, which surfaces as an error
  // that codeOf turns into its code.
  EXPECT_EQ(codeOf([] { kvrxCreateObject(KvString(u"QxGiDrawable")); }), eNotImplemented);
  // The C++ name of the drawable is not a registered one. An unknown name gives a null pointer and
  // no error, so callers have to tell the two failures apart.
  EXPECT_TRUE(kvrxCreateObject(KvString(u"KvGiDrawable")).isNull());
}

TEST(KvRxStandardRegistrations, TheLastUninitializeRemovesEverything)
{
  {
    // The inner block ends the runtime before the checks that follow it.
    qxtest::RuntimeScope runtime;
    // Shows that the descriptor was there in the first place; otherwise the null checks after the
    // block would pass without any removal having happened.
    EXPECT_NE(KvGiWoodTexture::desc(), nullptr);
  }
  // Once the runtime is gone, asking for the registry is an error and not a null result.
  EXPECT_EQ(codeOf([] { kvrxSysRegistry(); }), eRuntimeNotInitialized);
  // Every class of group II (the command stack's internal group holder aside, which has no public
  // header) has lost its descriptor.
  for (KvRxClass* (*desc)() : kGroupTwoDescriptors)
    EXPECT_EQ(desc(), nullptr);
}

// An overrule that only stands in a chain.
class StandIn : public KvGiDrawableOverrule {
 public:
  // The instance is a local of the test, so its lifetime belongs to the scope and counting
  // references must not end it.
  void addRef() override {}
  void release() override {}
  bool appliesTo(const KvRxObject*) const override { return true; }
};

// Pins down what a refused shutdown leaves behind: the classes survive, but the overrules are
// already out of their chains. Code that carries on after such a failure has to add its overrules
// again.
TEST(KvRxStandardRegistrations, AFailedUninitializeKeepsTheClassesButNoOverrule)
{
  qxtest::TestHost host;
  // Calls the runtime directly instead of using RuntimeScope, because the test needs to make the
  // uninitialize call that fails and then repeat it.
  kvrxInitialize(&host);
  // Holding this pointer keeps the module loaded, and that is what makes the first shutdown fail.
  KvRxModulePtr module = kvrxDynamicLinker()->loadModule(qxtest::modulePath("qxtest_good"), false);
  StandIn overrule;
  // Added before the failing shutdown and never removed by hand, so its absence later is the work
  // of kvrxUninitialize.
  ASSERT_EQ(KvRxOverrule::addOverrule(KvGiDrawable::desc(), &overrule, true), eOk);

  EXPECT_NE(codeOf([] { kvrxUninitialize(); }), eOk);  // the module is still held
  EXPECT_NE(KvGiWoodTexture::desc(), nullptr);
  EXPECT_FALSE(
      KvRxOverrule::hasOverrule(kvrxCreateObject(KvString(u"KvGiWoodTexture")).get(), KvGiDrawableOverrule::desc()));
  // Asks on the very class the overrule was added to. The answer eKeyNotFound, where a null class
  // would give eInvalidInput, also shows that KvGiDrawable still has its descriptor.
  EXPECT_EQ(KvRxOverrule::removeOverrule(KvGiDrawable::desc(), &overrule), eKeyNotFound);

  // The module has to be let go before the second attempt, or that would be refused for the same
  // reason as the first.
  module = nullptr;
  // The failed call did not use up the initialization, so one more call is needed to bring the
  // runtime down, and this time the descriptors go as well.
  kvrxUninitialize();
  EXPECT_EQ(KvGiWoodTexture::desc(), nullptr);
}

}  // namespace
