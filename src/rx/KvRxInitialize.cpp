#include "rx/KvRxInitialize.h"

#include "dict/KvRxDictionaryFactory.h"
#include "dict/KvRxDictionaryIterator.h"
#include "dict/KvRxIterator.h"
#include "error/KvError.h"
#include "module/KvRxDynamicLinker.h"
#include "module/KvRxDynamicLinkerImpl.h"
#include "module/KvRxLibraryDirectory.h"
#include "rx/KvRxClass.h"
#include "rx/KvRxRuntimeState.h"
#include "rx/KvRxStandardRegistrations.h"

namespace {

constexpr const KvChar* kServiceDictionaryKey = u"ServiceDictionary";

// Written only by kvrxInitialize and kvrxUninitialize, which run while no other thread uses the
// runtime.
KvString g_fontServicesKey;
// Initialisations not yet ended; each holds one reference to the current linker. The linker's
// reference count alone cannot say whether the runtime's own last reference is the one being
// given up, since hosts may hold references too.
//
// 0 while the linker is current means the outermost level has ended while others still held
// references. The runtime then keeps one reference all the same, so that a host releasing its
// last one never destroys the current linker; a host may instead hand its reference back to the
// runtime (detach it without releasing). Counted without that kept reference, the linker's count
// is then exactly what the nesting level would be if the runtime had given its reference up.
int g_nNesting = 0;

// The classes of the runtime's core, in registration order. The class dictionary does not exist
// yet when they register, so none of them is ever entered in it.
void registerCoreClasses()
{
  KvRxClass::rxInit();
  KvRxIterator::rxInit();
  KvRxDictionaryIterator::rxInit();
  KvRxDictionary::rxInit();
  KvRxModule::rxInit();
  KvRxDLinkerReactor::rxInit();
  KvRxDynamicLinker::rxInit();
}

void unregisterCoreClasses()
{
  KvRxModule::rxUninit();
  KvRxDLinkerReactor::rxUninit();
  KvRxDynamicLinker::rxUninit();
  KvRxDictionary::rxUninit();
  KvRxDictionaryIterator::rxUninit();
  KvRxIterator::rxUninit();
  KvRxClass::rxUninit();
}

}  // namespace

bool kvrxInitialize(KvRxSystemServices* pServices)
{
  if (KvRxDynamicLinker* pLinker = kvrxCurrentDynamicLinker()) {
    // After the outermost level has ended, the reference the runtime kept counts among the others
    // until this new level ends, and the call still owed then tears down.
    pLinker->addRef();
    ++g_nNesting;
    return false;
  }
  // A linker without services would fail at its first load or error description.
  if (pServices == nullptr)
    throw KvError(eNullObjectPointer);
  kvrxStandardRegistrationsGroupI();
  kvrxAddLibraryDirectoryToPath();
  g_fontServicesKey = u"KvDbFontServices";
  registerCoreClasses();
  KvSmartPtr<KvRxDynamicLinker> linker = kvrxCreateDynamicLinker(pServices);
  KvRxDictionary* const pRegistry = linker->sysRegistry().get();
  kvrxSetCurrentDynamicLinker(static_cast<KvRxDynamicLinker*>(linker.detach()));
  g_nNesting = 1;
  // The class dictionary first, and the cache that class registration uses set with it.
  KvRxRuntimeState::createClassDictionary(pRegistry, kvrxCreateSyncRxDictionary().get());
  pRegistry->setAt(KvString(kServiceDictionaryKey), kvrxCreateSyncRxDictionary().get());
  kvrxStandardRegistrationsGroupII();
  return true;
}

void kvrxUninitialize()
{
  KvRxDynamicLinker* const pLinker = kvrxCurrentDynamicLinker();
  if (pLinker == nullptr)
    throw KvError(eRuntimeNotInitialized);
  if (g_nNesting == 0) {
    // The outermost level has ended before; the runtime kept one reference. Of the others, one
    // handed back is the runtime's now: the count without the kept reference says what is left.
    const std::int32_t nOthers = pLinker->numRefs() - 1;
    if (nOthers > 1) {
      pLinker->release();
      return;
    }
    if (nOthers == 1)
      pLinker->release();  // the reference handed back
    g_nNesting = 1;
  }
  if (g_nNesting > 1) {
    --g_nNesting;
    pLinker->release();
    return;
  }
  // References kept elsewhere keep the runtime up: the level ends, but the runtime keeps its
  // reference (see g_nNesting). The call after those references are released, or after one of
  // them is handed back, tears down.
  if (pLinker->numRefs() != 1) {
    g_nNesting = 0;
    return;
  }
  kvrxStandardTearDownGroupIII();
  if (!kvrxUnloadAllAtEnd())
    throw KvError(KvString(u"Can't unload locked modules\n") + kvrxLockedModulesReport());
  kvrxStandardTearDownGroupIV();
  KvRxDictionary* const pRegistry = pLinker->sysRegistry().get();
  // The cache goes with the class dictionary, so that later deletions of descriptors skip it.
  pRegistry->remove(KvString(kServiceDictionaryKey));
  KvRxRuntimeState::removeClassDictionary(pRegistry);
  kvrxSetCurrentDynamicLinker(nullptr);
  g_nNesting = 0;
  pLinker->release();
  unregisterCoreClasses();
  g_fontServicesKey.empty();
  kvrxStandardTearDownGroupV();
}

KvRxDictionary* kvrxSysRegistry() { return kvrxDynamicLinker()->sysRegistry().get(); }

KvSmartPtr<KvRxDictionary> kvrxClassDictionary()
{
  return KvRxDictionary::cast(kvrxSysRegistry()->getAt(KvString(KvRxRuntimeState::kClassDictionaryKey)).get());
}

KvSmartPtr<KvRxDictionary> kvrxServiceDictionary()
{
  return KvRxDictionary::cast(kvrxSysRegistry()->getAt(KvString(kServiceDictionaryKey)).get());
}

KvRxObjectPtr kvrxCreateObject(const KvString& className)
{
  KvSmartPtr<KvRxClass> pClass;
  if (KvSmartPtr<KvRxDictionary> classes = kvrxClassDictionary())
    pClass = KvRxClass::cast(classes->getAt(className).get());
  return pClass ? pClass->create() : KvRxObjectPtr();
}

KvSmartPtr<KvRxDictionary> kvrxCreateRxDictionary() { return KvRxDictionary::createObject(); }

KvSmartPtr<KvRxDictionary> kvrxCreateSyncRxDictionary()
{
  return kvrxNewRxDictionary(KvRxDictionaryVariant::kSynchronised);
}

KvString kvrxFontServicesKey() { return g_fontServicesKey; }
