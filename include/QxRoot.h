// QxRoot.h: the whole public interface of the runtime, for hosts and modules.
//
// Include this one header, or the headers of the subsystems you use.
#pragma once

// Allocator
#include "alloc/KvAlloc.h"
#include "alloc/KvAllocOperators.h"

// Object model
#include "rx/KvArray.h"
#include "rx/KvArrayBuffer.h"
#include "rx/KvMemoryAllocator.h"
#include "rx/KvMutex.h"
#include "rx/KvObjectsAllocator.h"
#include "rx/KvRootExport.h"
#include "rx/KvRxClass.h"
#include "rx/KvRxClassMembers.h"
#include "rx/KvRxInitialize.h"
#include "rx/KvRxObject.h"
#include "rx/KvRxObjectImpl.h"
#include "rx/KvRxOverrule.h"
#include "rx/KvRxOverruleInternals.h"
#include "rx/KvSmartPtr.h"

// Dictionaries
#include "dict/KvRxDictionary.h"
#include "dict/KvRxDictionaryIterator.h"
#include "dict/KvRxIterator.h"

// Strings and text encoding
#include "text/KvAnsiString.h"
#include "text/KvChar.h"
#include "text/KvCharMapper.h"
#include "text/KvCodePageId.h"
#include "text/KvNumberText.h"
#include "text/KvString.h"

// Errors and diagnostics
#include "error/KvAssert.h"
#include "error/KvError.h"
#include "error/KvErrorContext.h"
#include "error/KvResult.h"

// Modules and system services
#include "module/CFxRootExtension.h"
#include "module/KvModuleErrorContexts.h"
#include "module/KvRxDLinkerReactor.h"
#include "module/KvRxDynamicLinker.h"
#include "module/KvRxModule.h"
#include "module/KvRxSystemServices.h"

// Variants
#include "variant/KvVariant.h"

// Streams
#include "stream/KvMemoryStream.h"
#include "stream/KvStreamBuf.h"

// Commands and user input

// Colours
#include "color/KvCmColorBase.h"
#include "color/KvCmEntityColor.h"
#include "color/KvCmPalette.h"
#include "color/KvColorAdjuster.h"

// Time and units
#include "units/KvTimeStamp.h"
#include "units/KvUnitsFormatter.h"
#include "units/KvUnitsFormatterTool.h"

// Graphics interfaces
#include "gi/KvBaseTextIterator.h"
#include "gi/KvCharacterProperties.h"
#include "gi/KvDbSelectionMethod.h"
#include "gi/KvFont.h"
#include "gi/KvFontServices.h"
#include "gi/KvGeGeometryTypes.h"
#include "gi/KvGiBackgroundTraits.h"
#include "gi/KvGiCommonDraw.h"
#include "gi/KvGiContext.h"
#include "gi/KvGiDisplayStyle.h"
#include "gi/KvGiDisplayStyleImpl.h"
#include "gi/KvGiDrawable.h"
#include "gi/KvGiDrawableOverrule.h"
#include "gi/KvGiDrawableTraits.h"
#include "gi/KvGiEdgeStyle.h"
#include "gi/KvGiEdgeStyleImpl.h"
#include "gi/KvGiFaceStyle.h"
#include "gi/KvGiFaceStyleImpl.h"
#include "gi/KvGiGenericTexture.h"
#include "gi/KvGiGeometry.h"
#include "gi/KvGiImageFileTexture.h"
#include "gi/KvGiKitTypes.h"
#include "gi/KvGiLayerTraits.h"
#include "gi/KvGiLightTraits.h"
#include "gi/KvGiLinetypeTraits.h"
#include "gi/KvGiMarbleTexture.h"
#include "gi/KvGiMaterialColor.h"
#include "gi/KvGiMaterialTexture.h"
#include "gi/KvGiMaterialTraits.h"
#include "gi/KvGiMetafile.h"
#include "gi/KvGiRasterImage.h"
#include "gi/KvGiRasterImageParam.h"
#include "gi/KvGiRasterImageWrapper.h"
#include "gi/KvGiRenderTraits.h"
#include "gi/KvGiSelfGdiDrawable.h"
#include "gi/KvGiStyleColor.h"
#include "gi/KvGiSubEntityTraits.h"
#include "gi/KvGiSubEntityTraitsOps.h"
#include "gi/KvGiTextStyle.h"
#include "gi/KvGiTextStyleTraits.h"
#include "gi/KvGiVariant.h"
#include "gi/KvGiViewport.h"
#include "gi/KvGiViewportDraw.h"
#include "gi/KvGiViewportGeometry.h"
#include "gi/KvGiViewportTraits.h"
#include "gi/KvGiVisualStyle.h"
#include "gi/KvGiVisualStyleImpl.h"
#include "gi/KvGiVisualStyleTraits.h"
#include "gi/KvGiWoodTexture.h"
#include "gi/KvGiWorldDraw.h"
#include "gi/KvGiWorldGeometry.h"
#include "gi/KvGsCache.h"
#include "gi/KvGsClientViewInfo.h"
#include "gi/KvGsDCRect.h"
#include "gi/KvGsDevice.h"
#include "gi/KvGsLight.h"
#include "gi/KvGsModel.h"
#include "gi/KvGsModule.h"
#include "gi/KvGsReactor.h"
#include "gi/KvGsView.h"
#include "gi/KvPsPlotStyle.h"
#include "gi/KvPsPlotStyleServices.h"
#include "gi/KvPsPlotStyleTable.h"
#include "gi/KvRasterConvertPE.h"
#include "gi/KvRasterProcessingServices.h"
#include "gi/KvRxRasterServices.h"
#include "gi/KvRxThreadPoolService.h"
#include "gi/KvSelectionSet.h"
#include "gi/KvTextProperties.h"
#include "gi/KvTtfDescriptor.h"
