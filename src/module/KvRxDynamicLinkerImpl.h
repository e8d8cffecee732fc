// The one implementation of the dynamic linker, and the runtime's hold on the current linker.
#pragma once

#include <map>
#include <vector>

#include "dict/KvRxDictionary.h"
#include "module/KvRxDynamicLinker.h"
#include "module/KvRxSystemServices.h"
#include "rx/KvMutex.h"

class KvRxDynamicLinkerImpl : public KvRxDynamicLinker {
 public:
  KvRxDynamicLinkerImpl(KvRxSystemServices* pServices, KvRxDictionary* pSysRegistry);

  void addReactor(KvRxDLinkerReactor* pReactor) override;
  void removeReactor(KvRxDLinkerReactor* pReactor) override;
  KvRxModulePtr loadModule(const KvString& moduleName, bool silent) override;
  bool unloadModule(const KvString& moduleName) override;
  bool unloadUnreferenced() override;
  KvRxModulePtr loadApp(const KvString& appName, bool silent) override;
  KvSmartPtr<KvRxSystemServices> systemServices() const override { return m_services; }
  KvSmartPtr<KvRxDictionary> sysRegistry() const override { return m_sysRegistry; }
  KvRxModule* registerModule(KvRxModule* pModule, bool silent) override;
  std::int32_t numModules() const override;
  KvRxModulePtr getModule(const KvString& key) const override;
  KvRxModulePtr getModuleAt(std::int32_t nIndex, KvString& key) const override;

  // unloadUnreferenced for the last kvrxUninitialize, where an exception of any kind from an
  // unload is reported through warning and the tear-down goes on.
  bool unloadAllAtEnd();
  bool hasKey(const KvString& key) const;
  KvArray<KvString> keys() const;
  // Every key followed by "\n", after "Locked modules:\n"; empty for an empty table.
  KvString lockedModulesReport() const;

 private:
  typedef KvSmartPtr<KvRxDLinkerReactor> ReactorPtr;
  // Keys ordered by their 16-bit code units; a null module is a placeholder.
  typedef std::map<KvString, KvRxModule*> ModuleTable;

  // The module under the key after normalising it once more; null for an absent key or a
  // placeholder.
  KvRxModule* lookup(const KvString& key) const;
  // Calls the handler of every reactor of a snapshot of the list that is still registered.
  template <class TArgument, class TValue>
  void notify(void (KvRxDLinkerReactor::*pHandler)(TArgument), const TValue& value);
  bool isRegistered(const KvRxDLinkerReactor* pReactor) const;
  // The failure path of registerModule: no loading module, the reactors told, the module unloaded.
  void abandonModule(KvRxModule* pModule, const KvString& moduleName);
  // The unload steps of a module; a KvError (any exception while the runtime ends) is reported
  // through warning and swallowed.
  void runUnloadSteps(KvRxModule* pModule);
  void notifyUnloadAborted(KvRxModule* pModule);
  void warnUnloadError(KvRxModule* pModule, const KvString& description);
  // Reports through warning what the module left registered.
  void warnAboutLeftovers(KvRxModule* pModule);

  std::vector<ReactorPtr> m_reactors;
  KvSmartPtr<KvRxDictionary> m_sysRegistry;
  KvSmartPtr<KvRxSystemServices> m_services;
  ModuleTable m_modules;
  mutable KvMutex m_lock;
  bool m_bEnding = false;  // under the lock: unloadAllAtEnd is running
};

// A new linker holding pServices and a new system registry.
KvSmartPtr<KvRxDynamicLinker> kvrxCreateDynamicLinker(KvRxSystemServices* pServices);
// The current linker, null when there is none; kvrxInitialize and kvrxUninitialize set it. The
// current linker's creation reference belongs to the runtime.
KvRxDynamicLinker* kvrxCurrentDynamicLinker() noexcept;
void kvrxSetCurrentDynamicLinker(KvRxDynamicLinker* pLinker) noexcept;
// unloadAllAtEnd of the current linker (which must exist).
bool kvrxUnloadAllAtEnd();
// lockedModulesReport of the current linker; empty without one.
KvString kvrxLockedModulesReport();
