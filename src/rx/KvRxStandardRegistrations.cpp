#include "rx/KvRxStandardRegistrations.h"

#include "ed/GroupHolder.h"
#include "ed/KvEdCommand.h"
#include "ed/KvEdCommandContext.h"
#include "ed/KvEdCommandStack.h"
#include "ed/KvEdCommandStackReactor.h"
#include "ed/KvEdLispEngine.h"
#include "ed/KvEdUserIO.h"
#include "gi/KvFont.h"
#include "gi/KvFontServices.h"
#include "gi/KvGiBackgroundTraits.h"
#include "gi/KvGiCommonDraw.h"
#include "gi/KvGiContext.h"
#include "gi/KvGiDisplayStyle.h"
#include "gi/KvGiDrawable.h"
#include "gi/KvGiDrawableOverrule.h"
#include "gi/KvGiDrawableTraits.h"
#include "gi/KvGiEdgeStyle.h"
#include "gi/KvGiFaceStyle.h"
#include "gi/KvGiGenericTexture.h"
#include "gi/KvGiGeometry.h"
#include "gi/KvGiImageFileTexture.h"
#include "gi/KvGiLayerTraits.h"
#include "gi/KvGiLightTraits.h"
#include "gi/KvGiLinetypeTraits.h"
#include "gi/KvGiMarbleTexture.h"
#include "gi/KvGiMaterialTexture.h"
#include "gi/KvGiMaterialTraits.h"
#include "gi/KvGiMetafile.h"
#include "gi/KvGiRasterImage.h"
#include "gi/KvGiRasterImageParam.h"
#include "gi/KvGiRenderTraits.h"
#include "gi/KvGiSelfGdiDrawable.h"
#include "gi/KvGiSubEntityTraits.h"
#include "gi/KvGiTextStyleTraits.h"
#include "gi/KvGiVariant.h"
#include "gi/KvGiViewport.h"
#include "gi/KvGiViewportDraw.h"
#include "gi/KvGiViewportGeometry.h"
#include "gi/KvGiViewportTraits.h"
#include "gi/KvGiVisualStyle.h"
#include "gi/KvGiVisualStyleTraits.h"
#include "gi/KvGiWoodTexture.h"
#include "gi/KvGiWorldDraw.h"
#include "gi/KvGiWorldGeometry.h"
#include "gi/KvGsCache.h"
#include "gi/KvGsDevice.h"
#include "gi/KvGsLight.h"
#include "gi/KvGsModel.h"
#include "gi/KvGsModule.h"
#include "gi/KvGsView.h"
#include "gi/KvPsPlotStyle.h"
#include "gi/KvPsPlotStyleServices.h"
#include "gi/KvPsPlotStyleTable.h"
#include "gi/KvRasterConvertPE.h"
#include "gi/KvRasterProcessingServices.h"
#include "gi/KvRxRasterServices.h"
#include "gi/KvRxThreadPoolService.h"
#include "gi/KvSelectionSet.h"
#include "gi/KvSelectionSetIterator.h"
#include "module/KvRxLeftoverFinders.h"
#include "rx/KvRxClassLeftovers.h"
#include "rx/KvRxInitialize.h"
#include "rx/KvRxOverrule.h"
#include "rx/KvRxOverruleInternals.h"
#include "rx/KvRxProtocolReactor.h"
#include "stream/KvMemoryStream.h"
#include "stream/KvStreamBuf.h"
#include "text/KvCharMapper.h"
#include "text/KvString.h"

// The registrations of the subsystems at the five fixed points of initialisation and tear-down.
// Each table is an exact order: a class after its parent, entries removed before the classes of
// their objects go. Tear-down is not the reverse of registration; each list stands as it is.

namespace {

using Step = void (*)();

// Takes the table by reference so that its length is deduced, and a table can gain or lose entries
// without a count to maintain. Every rxInit in the three registration tables has its rxUninit in
// one of the three tear-down tables, so a new class needs a line on both sides, each placed to
// suit its parent and children.
template <std::size_t N>
void run(const Step (&steps)[N])
{
  // Strictly in table order, with nothing caught: a step that throws ends the run, the steps after
  // it are not called and those before it are not undone.
  for (Step step : steps)
    step();
}

// The key of the factory in the service dictionary. Group II stores under it and group IV removes
// under it, so both have to use this one constant.
const KvChar kProtocolReactorManager[] = u"ProtocolReactorManager";

// Group II, step 1: the command classes.
constexpr Step kCommandClasses[] = {
    &KvEdCommandContext::rxInit, &KvEdCommand::rxInit,      &KvEdCommandStackReactor::rxInit,
    &GroupHolder::rxInit,        &KvEdCommandStack::rxInit, &KvEdUserIO::rxInit,
};

// Group II, step 3: graphics, streams, fonts, textures, styles, plot styles, Lisp, protocol reactors.
constexpr Step kGraphicsClasses[] = {
    &KvGiContext::rxInit,
    &KvGiMetafile::rxInit,
    &KvGiRasterImage::rxInit,
    &KvGiRasterImageParam::rxInit,
    &KvRasterConvertPE::rxInit,
    &KvRasterProcessingServices::rxInit,
    &KvGiCommonDraw::rxInit,
    &KvGiWorldDraw::rxInit,
    &KvGiViewportDraw::rxInit,
    &KvGiGeometry::rxInit,
    &KvGiViewportGeometry::rxInit,
    &KvGiWorldGeometry::rxInit,
    &KvGiDrawable::rxInit,
    &KvGiDrawableTraits::rxInit,
    &KvGiSubEntityTraits::rxInit,
    &KvGiMaterialTraits::rxInit,
    &KvGiLayerTraits::rxInit,
    &KvGiLinetypeTraits::rxInit,
    &KvGiTextStyleTraits::rxInit,
    &KvGiLightTraits::rxInit,
    &KvGiViewportTraits::rxInit,
    &KvGiVisualStyleTraits::rxInit,
    &KvGiStandardLightTraits::rxInit,
    &KvGiPointLightTraits::rxInit,
    &KvGiSpotLightTraits::rxInit,
    &KvGiDistantLightTraits::rxInit,
    &KvGiPointLightTraits2::rxInit,
    &KvGiSpotLightTraits2::rxInit,
    &KvGiDistantLightTraits2::rxInit,
    &KvGiWebLightTraits::rxInit,
    &KvGiRenderEnvironmentTraits::rxInit,
    &KvGiRenderSettingsTraits::rxInit,
    &KvGiMentalRayRenderSettingsTraits::rxInit,
    &KvGiSolidBackgroundTraits::rxInit,
    &KvGiGradientBackgroundTraits::rxInit,
    &KvGiImageBackgroundTraits::rxInit,
    &KvGiGroundPlaneBackgroundTraits::rxInit,
    &KvGiSkyBackgroundTraits::rxInit,
    &KvGiViewport::rxInit,
    &KvGsDevice::rxInit,
    &KvGsView::rxInit,
    &KvGsModel::rxInit,
    &KvGsCache::rxInit,
    &KvGiSelfGdiDrawable::rxInit,
    &KvStreamBuf::rxInit,
    &KvMemoryStream::rxInit,
    &KvFont::rxInit,
    &KvGiMaterialTexture::rxInit,
    &KvGiImageTexture::rxInit,
    &KvGiImageFileTexture::rxInit,
    &KvGiProceduralTexture::rxInit,
    &KvGiWoodTexture::rxInit,
    &KvGiMarbleTexture::rxInit,
    &KvGiVariant::rxInit,
    &KvGiGenericTexture::rxInit,
    &KvGiFaceStyle::rxInit,
    &KvGiEdgeStyle::rxInit,
    &KvGiDisplayStyle::rxInit,
    &KvGiVisualStyle::rxInit,
    &KvGsLight::rxInit,
    &KvGsModule::rxInit,
    &KvPsPlotStyleServices::rxInit,
    &KvPsPlotStyleTable::rxInit,
    &KvPsPlotStyle::rxInit,
    &KvEdLispEngineReactor::rxInit,
    &KvEdLispEngine::rxInit,
    &KvEdLispModule::rxInit,
    &KvRxProtocolReactor::rxInit,
    &KvRxProtocolReactorIterator::rxInit,
    &KvRxProtocolReactorList::rxInit,
    &KvRxProtocolReactorListIterator::rxInit,
    &KvRxProtocolReactorManager::rxInit,
    &KvRxProtocolReactorManagerFactory::rxInit,
};

// Group II, step 5: services, overrules, selection sets, font services.
constexpr Step kServiceClasses[] = {
    &KvRxRasterServices::rxInit,    &KvRxOverrule::rxInit,           &KvGiDrawableOverrule::rxInit,
    &KvRxThreadPoolService::rxInit, &KvSelectionSetIterator::rxInit, &KvSelectionSet::rxInit,
    &KvFontServices::rxInit,
};

// Group IV, step 1.
constexpr Step kServiceClassesDown[] = {
    &KvFontServices::rxUninit,       &KvSelectionSet::rxUninit, &KvSelectionSetIterator::rxUninit,
    &KvGiDrawableOverrule::rxUninit, &KvRxOverrule::rxUninit,   &KvRxThreadPoolService::rxUninit,
    &KvRxRasterServices::rxUninit,
};

// Group IV, step 3: the protocol reactor classes, in their registration order.
constexpr Step kProtocolReactorClassesDown[] = {
    &KvRxProtocolReactor::rxUninit,        &KvRxProtocolReactorIterator::rxUninit,
    &KvRxProtocolReactorList::rxUninit,    &KvRxProtocolReactorListIterator::rxUninit,
    &KvRxProtocolReactorManager::rxUninit, &KvRxProtocolReactorManagerFactory::rxUninit,
};

// Group IV, step 5.
constexpr Step kClassesDown[] = {
    &KvEdCommandContext::rxUninit,
    &KvEdCommand::rxUninit,
    &KvEdCommandStackReactor::rxUninit,
    &GroupHolder::rxUninit,
    &KvEdCommandStack::rxUninit,
    &KvEdUserIO::rxUninit,
    &KvGiContext::rxUninit,
    &KvGiMetafile::rxUninit,
    &KvGiRasterImageParam::rxUninit,
    &KvGiRasterImage::rxUninit,
    &KvRasterConvertPE::rxUninit,
    &KvRasterProcessingServices::rxUninit,
    &KvGiCommonDraw::rxUninit,
    &KvGiWorldDraw::rxUninit,
    &KvGiViewportDraw::rxUninit,
    &KvGiGeometry::rxUninit,
    &KvGiViewportGeometry::rxUninit,
    &KvGiWorldGeometry::rxUninit,
    &KvGiDrawable::rxUninit,
    &KvGiMaterialTraits::rxUninit,
    &KvGiLayerTraits::rxUninit,
    &KvGiLinetypeTraits::rxUninit,
    &KvGiTextStyleTraits::rxUninit,
    &KvGiVisualStyleTraits::rxUninit,
    &KvGiViewportTraits::rxUninit,
    &KvGiPointLightTraits2::rxUninit,
    &KvGiSpotLightTraits2::rxUninit,
    &KvGiDistantLightTraits2::rxUninit,
    &KvGiWebLightTraits::rxUninit,
    &KvGiStandardLightTraits::rxUninit,
    &KvGiPointLightTraits::rxUninit,
    &KvGiSpotLightTraits::rxUninit,
    &KvGiDistantLightTraits::rxUninit,
    &KvGiLightTraits::rxUninit,
    &KvGiRenderEnvironmentTraits::rxUninit,
    &KvGiRenderSettingsTraits::rxUninit,
    &KvGiMentalRayRenderSettingsTraits::rxUninit,
    &KvGiSolidBackgroundTraits::rxUninit,
    &KvGiGradientBackgroundTraits::rxUninit,
    &KvGiImageBackgroundTraits::rxUninit,
    &KvGiGroundPlaneBackgroundTraits::rxUninit,
    &KvGiSkyBackgroundTraits::rxUninit,
    &KvGiSubEntityTraits::rxUninit,
    &KvGiDrawableTraits::rxUninit,
    &KvGiViewport::rxUninit,
    &KvGsDevice::rxUninit,
    &KvGsView::rxUninit,
    &KvGsCache::rxUninit,
    &KvGsModel::rxUninit,
    &KvGiSelfGdiDrawable::rxUninit,
    &KvStreamBuf::rxUninit,
    &KvMemoryStream::rxUninit,
    &KvFont::rxUninit,
    &KvGiMaterialTexture::rxUninit,
    &KvGiImageTexture::rxUninit,
    &KvGiImageFileTexture::rxUninit,
    &KvGiProceduralTexture::rxUninit,
    &KvGiWoodTexture::rxUninit,
    &KvGiMarbleTexture::rxUninit,
    &KvGiVariant::rxUninit,
    &KvGiGenericTexture::rxUninit,
    &KvGiFaceStyle::rxUninit,
    &KvGiEdgeStyle::rxUninit,
    &KvGiDisplayStyle::rxUninit,
    &KvGiVisualStyle::rxUninit,
    &KvGsLight::rxUninit,
    &KvGsModule::rxUninit,
    &KvPsPlotStyleServices::rxUninit,
    &KvPsPlotStyleTable::rxUninit,
    &KvPsPlotStyle::rxUninit,
    &KvEdLispEngineReactor::rxUninit,
    &KvEdLispEngine::rxUninit,
    &KvEdLispModule::rxUninit,
};

}  // namespace

// Comes before the registrations of group II; the matching clean-up is group V, so the mapper is
// there for the groups in between.
void kvrxStandardRegistrationsGroupI() { kvInitCodepageMapper(); }

// The system registry and the service dictionary must already exist, because both are used here
// without a null test. The order of the statements matters as much as the order inside the tables:
// each stored object follows the table that registers its class.
void kvrxStandardRegistrationsGroupII()
{
  // Added before the first class is registered and taken away after the last one is unregistered,
  // so the finder is in place for as long as these classes are.
  kvrxAddLeftoverFinder(&kvrxFindLeftoverClasses);
  run(kCommandClasses);
  // Needs KvEdCommandStack::rxInit from the table just run. The smart pointer returned by
  // createObject is a temporary that ends with this statement, so the registry's own reference is
  // what keeps the command stack alive afterwards.
  kvrxSysRegistry()->setAt(KvString(kKvedRegisteredCommandsKey), KvEdCommandStack::createObject().get());
  // The table ends with the protocol reactor classes, the last being
  // KvRxProtocolReactorManagerFactory, whose object the next statement creates.
  run(kGraphicsClasses);
  // As with the command stack, the temporary smart pointer is gone after this statement and the
  // dictionary entry keeps the factory.
  kvrxServiceDictionary()->setAt(KvString(kProtocolReactorManager), kvrxCreateProtocolReactorManagerFactory().get());
  // KvRxOverrule precedes KvGiDrawableOverrule here because it is the parent. Working out the kind
  // of an overrule also relies on the descriptor of KvRxOverrule: while that is null, no overrule
  // has a kind and none can be added.
  run(kServiceClasses);
}

// Overrules go before modules unload: a module's overrule objects die with it, and no chain may
// still point at them.
void kvrxStandardTearDownGroupIII() { KvRxOverruleInternals::clear(); }

// Undoes group II in stages, taking each stored object out of its dictionary before the class of
// that object is unregistered. Moving a removal below the table that follows it would leave an
// object in the dictionary whose class has already gone.
void kvrxStandardTearDownGroupIV()
{
  // The services were registered last and go first. KvGiDrawableOverrule leaves before its parent
  // KvRxOverrule; the chains themselves were emptied earlier, in group III.
  run(kServiceClassesDown);
  // Drops the dictionary's hold on the factory while its class is still registered; the next table
  // unregisters that class.
  kvrxServiceDictionary()->remove(KvString(kProtocolReactorManager));
  // These six were registered at the end of kGraphicsClasses but have a table of their own here,
  // because they must wait for the factory's removal and do not appear in kClassesDown.
  run(kProtocolReactorClassesDown);
  // Has to precede the next table, whose fifth entry unregisters KvEdCommandStack.
  kvrxSysRegistry()->remove(KvString(kKvedRegisteredCommandsKey));
  // Covers both the command classes and the graphics classes, mostly in registration order. Some
  // entries are turned round on purpose of their dependence: KvGiRasterImageParam goes before
  // KvGiRasterImage, KvGsCache before KvGsModel, and KvGiLightTraits after the point, spot,
  // distant and web light traits. Sorting this table to match kGraphicsClasses would lose that.
  run(kClassesDown);
  // The same function pointer that group II added, now that the last table has run.
  kvrxRemoveLeftoverFinder(&kvrxFindLeftoverClasses);
}

// The counterpart of group I, run when the other groups have finished with the mapper.
void kvrxStandardTearDownGroupV() { kvCleanupCodepageMapper(); }
