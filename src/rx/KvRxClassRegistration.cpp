// newKvRxClass and deleteKvRxClass: making, registering and retiring descriptors.
#include "dict/KvRxDictionary.h"
#include "dict/KvRxDictionaryIterator.h"
#include "rx/KvDxfClassImpl.h"
#include "rx/KvRxClass.h"
#include "rx/KvRxLoadingModule.h"
#include "rx/KvRxObjectImpl.h"
#include "rx/KvRxRuntimeState.h"

KvRxClass* newKvRxClass(const KvString& name, KvRxClass* pParent, KvPseudoConstructor pConstructor,
                        std::int32_t dwgVersion, std::int32_t maintVersion, std::int32_t proxyFlags,
                        const KvString& dxfName, const KvString& appName)
{
  KvRxModule* pModule = kvrxLoadingModule();
  KvSmartPtr<KvDxfClassImpl> pClass = KvRxObjectImpl<KvDxfClassImpl>::createObject();
  pClass->init(pModule, pParent, pConstructor, name, dxfName, appName, dwgVersion, maintVersion, proxyFlags);
  kvrxLockParent(pClass.get());
  if (KvRxDictionary* pDictionary = KvRxRuntimeState::classDictionary()) {
    try {
      // Replaces (and releases) a descriptor registered under the same name.
      pDictionary->setAt(name, pClass.get());
    } catch (...) {
      kvrxUnlockParent(pClass.get());
      throw;
    }
  }
  return pClass.detach();
}

void deleteKvRxClass(KvRxClass* pClass)
{
  if (pClass == nullptr)
    return;
  if (KvRxDictionary* pDictionary = KvRxRuntimeState::classDictionary()) {
    // Only this descriptor's own entry goes: when a later descriptor has replaced it under the same
    // name, that one stays registered for its owner. The iterator holds the dictionary's lock
    // across the lookup and the removal.
    const KvString name = pClass->name();
    KvSmartPtr<KvRxDictionaryIterator> lock = pDictionary->createIterator();
    const std::uint32_t nId = pDictionary->idOf(name);
    if (nId != KvRxDictionary::kNoId && pDictionary->getAt(nId) == pClass)
      pDictionary->remove(nId);
  }
  kvrxUnlockParent(pClass);
  pClass->release();
}
