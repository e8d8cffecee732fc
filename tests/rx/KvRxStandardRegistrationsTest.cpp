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
    "KvEdCommandContext", "KvEdCommand", "KvEdCommandStackReactor", "GroupHolder", "KvEdCommandStack",
    "KvEdUserIO", "KvGiContext", "KvGiMetafile", "KvGiRasterImage", "KvGiRasterImageParam",
    "KvRasterConvertPE", "KvRasterProcessingServices", "KvGiCommonDraw", "KvGiWorldDraw", "KvGiViewportDraw",
    "KvGiGeometry", "KvGiViewportGeometry", "KvGiWorldGeometry", "QxGiDrawable", "KvGiDrawableTraits",
    "KvGiSubEntityTraits", "KvGiMaterialTraits", "KvGiLayerTraits", "KvGiLinetypeTraits",
    "KvGiTextStyleTraits", "KvGiLightTraits", "KvGiViewportTraits", "KvGiVisualStyleTraits",
    "KvGiStandardLightTraits", "KvGiPointLightTraits", "KvGiSpotLightTraits", "KvGiDistantLightTraits",
    "KvGiPointLightTraits2", "KvGiSpotLightTraits2", "KvGiDistantLightTraits2", "KvGiWebLightTraits",
    "KvGiRenderEnvironmentTraits", "KvGiRenderSettingsTraits", "KvGiMentalRayRenderSettingsTraits",
    "KvGiSolidBackgroundTraits", "KvGiGradientBackgroundTraits", "KvGiImageBackgroundTraits",
    "KvGiGroundPlaneBackgroundTraits", "KvGiSkyBackgroundTraits", "KvGiViewport", "KvGsDevice", "KvGsView",
    "KvGsModel", "KvGsCache", "KvGiSelfGdiDrawable", "KvStreamBuf", "KvMemoryStream", "KvFont",
    "KvGiMaterialTexture", "KvGiImageTexture", "KvGiImageFileTexture", "KvGiProceduralTexture",
    "KvGiWoodTexture", "KvGiMarbleTexture", "KvGiVariant", "KvGiGenericTexture", "KvGiFaceStyle",
    "KvGiEdgeStyle", "KvGiDisplayStyle", "KvGiVisualStyle", "KvGsLight", "KvGsModule",
    "KvPsPlotStyleServices", "KvPsPlotStyleTable", "KvPsPlotStyle", "KvEdLispEngineReactor", "KvEdLispEngine",
    "KvEdLispModule", "KvRxProtocolReactor", "KvRxProtocolReactorIterator", "KvRxProtocolReactorList",
    "KvRxProtocolReactorListIterator", "KvRxProtocolReactorManager", "KvRxProtocolReactorManagerFactory",
    "KvRxRasterServices", "KvRxOverrule", "KvGiDrawableOverrule", "KvRxThreadPoolService",
    "KvSelectionSetIterator", "KvSelectionSet", "KvFontServices",
};

std::set<std::string> keysOf(KvRxDictionary* pDictionary) {
  std::set<std::string> keys;
  for (KvSmartPtr<KvRxDictionaryIterator> it = pDictionary->createIterator(); !it->done(); it->next())
    keys.insert(utf8(it->key()));
  return keys;
}

TEST(KvRxStandardRegistrations, TheRegistriesHoldExactlyTheirEntries) {
  qxtest::RuntimeScope runtime;
  EXPECT_EQ(keysOf(kvrxSysRegistry()),
            (std::set<std::string>{"ClassDictionary", "ServiceDictionary", "KVRX_REGISTERED_COMMANDS"}));
  EXPECT_TRUE(kvrxServiceDictionary()->has(KvString(u"ProtocolReactorManager")));
  EXPECT_FALSE(KvSmartPtr<KvRxProtocolReactorManagerFactory>(
                   kvrxServiceDictionary()->getAt(KvString(u"ProtocolReactorManager")))
                   .isNull());
  EXPECT_FALSE(KvSmartPtr<KvEdCommandStack>(kvrxSysRegistry()->getAt(KvString(u"KVRX_REGISTERED_COMMANDS"))).isNull());

  const std::set<std::string> expected(std::begin(kRegisteredClasses), std::end(kRegisteredClasses));
  ASSERT_EQ(expected.size(), sizeof(kRegisteredClasses) / sizeof(kRegisteredClasses[0]));
  EXPECT_EQ(keysOf(kvrxClassDictionary().get()), expected);
}

TEST(KvRxStandardRegistrations, ObjectsAreCreatedByRegisteredName) {
  qxtest::RuntimeScope runtime;
  KvRxObjectPtr texture = kvrxCreateObject(KvString(u"kvgiwoodtexture"));
  ASSERT_FALSE(texture.isNull());
  EXPECT_TRUE(texture->isKindOf(KvGiWoodTexture::desc()));
  EXPECT_EQ(codeOf([] { kvrxCreateObject(KvString(u"QxGiDrawable")); }), eNotImplemented);
  EXPECT_TRUE(kvrxCreateObject(KvString(u"KvGiDrawable")).isNull());
}

TEST(KvRxStandardRegistrations, TheLastUninitializeRemovesEverything) {
  {
    qxtest::RuntimeScope runtime;
    EXPECT_NE(KvGiWoodTexture::desc(), nullptr);
  }
  EXPECT_EQ(codeOf([] { kvrxSysRegistry(); }), eRuntimeNotInitialized);
  for (KvRxClass* pClass : {KvEdCommandContext::desc(), KvEdUserIO::desc(), KvGiContext::desc(), KvGiDrawable::desc(),
                            KvStreamBuf::desc(), KvMemoryStream::desc(), KvFont::desc(), KvGiVariant::desc(),
                            KvGiVisualStyle::desc(), KvEdLispModule::desc(), KvRxProtocolReactorManagerFactory::desc(),
                            KvRxOverrule::desc(), KvGiDrawableOverrule::desc(), KvFontServices::desc()})
    EXPECT_EQ(pClass, nullptr);
}

// An overrule that only stands in a chain.
class StandIn : public KvGiDrawableOverrule {
 public:
  void addRef() override {}
  void release() override {}
  bool appliesTo(const KvRxObject*) const override { return true; }
};

TEST(KvRxStandardRegistrations, AFailedUninitializeKeepsTheClassesButNoOverrule) {
  qxtest::TestHost host;
  kvrxInitialize(&host);
  KvRxModulePtr module = kvrxDynamicLinker()->loadModule(qxtest::modulePath("qxtest_good"), false);
  StandIn overrule;
  ASSERT_EQ(KvRxOverrule::addOverrule(KvGiDrawable::desc(), &overrule, true), eOk);

  EXPECT_NE(codeOf([] { kvrxUninitialize(); }), eOk);  // the module is still held
  EXPECT_NE(KvGiWoodTexture::desc(), nullptr);
  EXPECT_FALSE(KvRxOverrule::hasOverrule(kvrxCreateObject(KvString(u"KvGiWoodTexture")).get(), KvGiDrawableOverrule::desc()));
  EXPECT_EQ(KvRxOverrule::removeOverrule(KvGiDrawable::desc(), &overrule), eKeyNotFound);

  module = nullptr;
  kvrxUninitialize();
  EXPECT_EQ(KvGiWoodTexture::desc(), nullptr);
}

}  // namespace
