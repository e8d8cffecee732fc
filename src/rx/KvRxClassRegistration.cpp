// newKvRxClass and deleteKvRxClass: making, registering and retiring descriptors.
#include "dict/KvRxDictionary.h"
#include "rx/KvDxfClassImpl.h"
#include "rx/KvRxClassLeftovers.h"
#include "rx/KvRxClass.h"
#include "rx/KvRxLoadingModule.h"
#include "rx/KvRxObjectImpl.h"
#include "rx/KvRxRuntimeState.h"
#include "rx/KvScopeExit.h"

KvRxClass* newKvRxClass(const KvString& name, KvRxClass* pParent, KvPseudoConstructor pConstructor,
                        std::int32_t dwgVersion, std::int32_t maintVersion, std::int32_t proxyFlags,
                        const KvString& dxfName, const KvString& appName)
{
  KvRxModule* pModule = kvrxLoadingModule();
  if (pModule != nullptr)
    kvrxNoteModuleClass(pModule);
  KvSmartPtr<KvDxfClassImpl> pClass = KvRxObjectImpl<KvDxfClassImpl>::createObject();
  pClass->init(pModule, pParent, pConstructor, name, dxfName, appName, dwgVersion, maintVersion, proxyFlags);
  kvrxLockParent(pClass.get());
  if (KvRxDictionary* pDictionary = KvRxRuntimeState::classDictionary()) {
    auto unlock = kvrxScopeExit([&pClass] { kvrxUnlockParent(pClass.get()); });
    // Replaces (and releases) a descriptor registered under the same name.
    pDictionary->setAt(name, pClass.get());
    unlock.release();
  }
  return pClass.detach();
}

void deleteKvRxClass(KvRxClass* pClass)
{
  if (pClass == nullptr)
    return;
  // Whatever is registered under the name goes, even a descriptor that replaced this one: that
  // one stays alive through its own creation reference, only unregistered. One remove finds and
  // removes the entry under the dictionary's lock; the entry is released after the lock is left.
  if (KvRxDictionary* pDictionary = KvRxRuntimeState::classDictionary())
    pDictionary->remove(pClass->name());
  kvrxUnlockParent(pClass);
  pClass->release();
}
