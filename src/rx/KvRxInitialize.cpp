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
// Initialisations not yet ended. The linker's reference count follows it (each level holds one
// reference), but also counts references that others keep, so it cannot tell on its own whether
// the runtime's own last reference is the one being given up.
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
  if (g_nNesting > 1) {
    --g_nNesting;
    pLinker->release();
    return;
  }
  // References kept elsewhere keep the runtime up. The runtime's own reference stays too: giving
  // it up would leave the current linker to be destroyed by whoever drops the last one, and a
  // later call would then use a linker that is gone. Once they are dropped, this call tears down.
  if (pLinker->numRefs() != 1)
    return;
  kvrxStandardTearDownGroupIII();
  if (!pLinker->unloadUnreferenced())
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
