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

// Graphics interfaces
#include "gi/KvGiMetafile.h"
#include "gi/KvGiRasterImage.h"
#include "gi/KvGiRasterImageParam.h"
#include "gi/KvGiRasterImageWrapper.h"
#include "gi/KvGiVariant.h"
#include "gi/KvRasterConvertPE.h"
#include "gi/KvRasterProcessingServices.h"
#include "gi/KvRxRasterServices.h"
