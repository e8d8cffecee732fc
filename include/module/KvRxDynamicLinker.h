/// \file
/// kvrxInitialize creates the one linker; kvrxDynamicLinker() returns it until the last
/// kvrxUninitialize. Modules are addressed by name; kvrxGetModuleName turns any form of a name into
/// the module table key (base name and extension, the extension in lower case) and the file name to
/// load (the version suffix "_3.05_9" added). A module is initialised once when it is recorded in
/// the table under its key, locked while callers hold references to it, and unloaded only when
/// none remain.
///
/// One re-entrant lock is held across every load, unload and query of the module table, including
/// the calls into the host services, into the modules' initApp and uninitApp and into the reactors.
/// Loads and unloads are therefore serialised across threads, and a module's initApp or a reactor
/// may load or unload other modules on the same thread.
#pragma once

#include <cstdint>

#include "module/KvRxDLinkerReactor.h"
#include "module/KvRxModule.h"
#include "rx/KvArray.h"
#include "rx/KvRxClassMembers.h"
#include "rx/KvRxObject.h"
#include "text/KvString.h"

class KvRxDictionary;
class KvRxSystemServices;

/// The runtime's module loader, and holder of the host services and the system
/// registry.
class KVROOT_API KvRxDynamicLinker : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvRxDynamicLinker);

  /// Adds the reactor unless it is already registered (compared by identity).
  virtual void addReactor(KvRxDLinkerReactor* pReactor) = 0;
  /// Removes the reactor; nothing when it is not registered.
  virtual void removeReactor(KvRxDLinkerReactor* pReactor) = 0;
  /// The module recorded under the name's key, with one more reference, loading and recording it
  /// first when needed:
  ///   - a key whose earlier load failed silently (a placeholder) gives empty without a new try;
  ///   - a name with a directory is first asked for as it stands, silently, then by its file name;
  ///   - failures: silent, empty (a failure of initApp leaves a placeholder); not silent, the
  ///     services' load errors, KvError_FileNotFound when the services give no module, or the
  ///     KvError of initApp after the module was unloaded.
  virtual KvRxModulePtr loadModule(const KvString& moduleName, bool silent = true) = 0;
  /// Unloads the module of the name's key: false when the key is absent or the module is locked;
  /// true when the entry is gone (a placeholder is just removed). A KvError from uninitApp or a
  /// reactor is reported through the services' warning and the unload goes on.
  virtual bool unloadModule(const KvString& moduleName) = 0;
  /// Unloads every module nobody holds, restarting from the first entry after each success (so a
  /// module released by another's uninitApp goes too); true when the table is empty afterwards.
  virtual bool unloadUnreferenced() = 0;
  /// loadModule(services.findModule(appName), silent).
  virtual KvRxModulePtr loadApp(const KvString& appName, bool silent = true) = 0;
  /// The host's services the runtime was initialised with.
  virtual KvSmartPtr<KvRxSystemServices> systemServices() const = 0;
  /// The system registry: the process-wide dictionary of classes and services.
  virtual KvSmartPtr<KvRxDictionary> sysRegistry() const = 0;
  /// Records a module created outside loadModule: runs initApp (with the reactors told) and enters
  /// it under kvrxGetModuleName(moduleName()). A key already in the table returns pModule unchanged
  /// and untouched. A KvError of the recording unloads the module (services' unloadModule) and is
  /// thrown again, or gives null when silent. Code 20 (eNullObjectPointer) for a null module.
  virtual KvRxModule* registerModule(KvRxModule* pModule, bool silent = true) = 0;
  /// The number of module table entries, placeholders included.
  virtual std::int32_t numModules() const = 0;
  /// The module under exactly this key (no normalisation); empty for an absent key or a
  /// placeholder.
  virtual KvRxModulePtr getModule(const KvString& key) const = 0;
  /// The entry at position nIndex in key order: its key goes to key and its module (empty for a
  /// placeholder) is returned. Past the end, key is emptied and the result is empty; a negative
  /// position gives the first entry.
  virtual KvRxModulePtr getModuleAt(std::int32_t nIndex, KvString& key) const = 0;

 protected:
  KvRxDynamicLinker() = default;
};

/// The current linker, not counted. Code 254 (eRuntimeNotInitialized) when there is none.
KVROOT_API KvRxDynamicLinker* kvrxDynamicLinker();

/// The module table key for a module name, and optionally the file name to load and whether the
/// name holds a directory (*pbHasDirectory is only ever set to true):
/// \verbatim
///   foo              -> foo.kvm,  file foo_3.05_9.kvm
///   D:\m\Foo.KVM     -> Foo.kvm,  file D:\m\Foo_3.05_9.kvm
///   a/b/foo_3.05_9.kvm -> foo.kvm, file a/b/foo_3.05_9.kvm
/// \endverbatim
/// Both "\\" and "/" separate directories. The extension (from the last "." of the base name, a
/// leading "." excepted) is lower-cased; none, or ".dylib", becomes ".kvm". The version suffix and
/// whatever follows it in the base name are dropped. A name whose only "." lies inside the suffix
/// ("foo_3.05_9") counts as having no extension: foo.kvm, file foo_3.05_9.kvm.
KVROOT_API KvString kvrxGetModuleName(const KvString& name, KvString* pFileName = nullptr,
                                      bool* pbHasDirectory = nullptr);

/// A module linked into the host: an entry of the static module table.
typedef KvRxModule* (*KvRxStaticModuleEntryPoint)(const KvString& requestedName);
/// An entry of the static module table.
struct STATIC_MODULE_DESC {
  /// The module's file name without extension, e.g. u"foo_3.05_9"; null ends the table.
  const KvChar* name;
  /// Creates the module object, given the file or module name asked for.
  KvRxStaticModuleEntryPoint entryPoint;
};

/// Remembers the static module table (an array ended by an entry with a null name), replacing any
/// earlier one; null forgets it. The table is not copied: keep it alive while modules may load.
KVROOT_API void kvrxInitStaticModuleMap(const STATIC_MODULE_DESC* pTable);
/// Loads a module that may be linked statically: loadModule(name, silent); failing that, with an
/// entry point, the table entry with that entry point is loaded by its name (not silently), or,
/// without such an entry, pEntryPoint(name) makes the module and registerModule records it. Returns
/// the module, not counted; null when nothing was found.
KVROOT_API KvRxModule* kvrxLoadModuleInternal(const KvString& name, KvRxStaticModuleEntryPoint pEntryPoint = nullptr);
/// The module whose initApp is running (process-wide), or null.
KVROOT_API KvRxModule* kvrxLoadingModule() noexcept;
/// Whether the module table has an entry under exactly this key (placeholders count). False without
/// a linker.
KVROOT_API bool kvrxAppIsLoaded(const KvString& key);
/// Every key of the module table, placeholders included, in key order; empty without a linker.
KVROOT_API KvArray<KvString> kvrxLoadedApps();
