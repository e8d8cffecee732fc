#include "module/KvRxDynamicLinkerImpl.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <iterator>
#include <optional>
#include <typeinfo>

#include "error/KvCurrentException.h"
#include "error/KvError.h"
#include "module/KvRxLeftoverFinders.h"
#include "module/KvRxStaticModuleTable.h"
#include "platform/KvPlatformLibrary.h"
#include "rx/KvRxInitialize.h"
#include "rx/KvRxLoadingModule.h"
#include "rx/KvRxObjectImpl.h"

KV_RX_DEFINE_ABSTRACT(KvRxDynamicLinker, KvRxObject, "KvRxDynamicLinker");

namespace {

typedef KvMutexAutoLock<KvMutex> Lock;

std::atomic<KvRxDynamicLinker*> g_pCurrentLinker{nullptr};
// Process-wide, not per thread: set while registerModule records a module. Written under the
// linker's lock; read without it (class registration inside initApp).
std::atomic<KvRxModule*> g_pLoadingModule{nullptr};

// The finders are registered while the runtime initialises and read under the linker's lock.
std::vector<KvRxLeftoverFinder>& leftoverFinders()
{
  // Built on the first call, so a finder can be added whatever the order in which the files'
  // static objects are initialised.
  static std::vector<KvRxLeftoverFinder> finders;
  return finders;
}

bool isBlankText(const KvChar* pText, int nLength)
{
  for (int i = 0; i < nLength; ++i) {
    if (pText[i] != u' ' && (pText[i] < u'\t' || pText[i] > u'\r'))
      return false;
  }
  return true;
}

// A key whose name before its extension (every key ends in one) is empty or only blanks names no
// module: the empty name's key ".kvm" would even normalise to ".kvm.kvm", an entry that could
// never be unloaded.
bool isBlankName(const KvString& key)
{
  int end = key.getLength();
  while (end > 0 && key[end - 1] != u'.')
    --end;
  return isBlankText(key.c_str(), end > 0 ? end - 1 : 0);
}

KvRxDynamicLinkerImpl* currentImpl() noexcept
{
  // The runtime makes no other implementation.
  return static_cast<KvRxDynamicLinkerImpl*>(g_pCurrentLinker.load(std::memory_order_acquire));
}

}  // namespace

KvRxDynamicLinkerImpl::KvRxDynamicLinkerImpl(KvRxSystemServices* pServices, KvRxDictionary* pSysRegistry)
    : m_sysRegistry(pSysRegistry), m_services(pServices)
{
}

void KvRxDynamicLinkerImpl::addReactor(KvRxDLinkerReactor* pReactor)
{
  if (pReactor == nullptr)
    return;
  // The list holds no null and no duplicate, so one removeReactor undoes any number of addReactor
  // calls for the same reactor.
  Lock lock(m_lock);
  if (!isRegistered(pReactor))
    m_reactors.push_back(ReactorPtr(pReactor));
}

void KvRxDynamicLinkerImpl::removeReactor(KvRxDLinkerReactor* pReactor)
{
  Lock lock(m_lock);
  auto it = std::find_if(m_reactors.begin(), m_reactors.end(),
                         [pReactor](const ReactorPtr& reactor) { return reactor.get() == pReactor; });
  if (it != m_reactors.end())
    m_reactors.erase(it);
}

bool KvRxDynamicLinkerImpl::isRegistered(const KvRxDLinkerReactor* pReactor) const
{
  return std::any_of(m_reactors.begin(), m_reactors.end(),
                     [pReactor](const ReactorPtr& reactor) { return reactor.get() == pReactor; });
}

// If the list is A, B and A's handler removes B and adds C, B is skipped and C first hears the
// next event. An exception from a handler ends the round and reaches the caller, where a KvError
// from an announcement inside the try block aborts the load or the unload.
template <class TArgument, class TValue>
void KvRxDynamicLinkerImpl::notify(void (KvRxDLinkerReactor::*pHandler)(TArgument), const TValue& value)
{
  // The snapshot holds its own references, so a handler may add or remove reactors (itself
  // included); only those still registered are called.
  const std::vector<ReactorPtr> snapshot = m_reactors;
  for (const ReactorPtr& reactor : snapshot) {
    if (isRegistered(reactor.get()))
      (reactor.get()->*pHandler)(value);
  }
}

KvRxModule* KvRxDynamicLinkerImpl::lookup(const KvString& key) const
{
  auto it = m_modules.find(kvrxGetModuleName(key));
  return it != m_modules.end() ? it->second : nullptr;
}

KvRxModulePtr KvRxDynamicLinkerImpl::loadModule(const KvString& moduleName, bool silent)
{
  bool bHasDirectory = false;
  const KvString key = kvrxGetModuleName(moduleName, nullptr, &bHasDirectory);
  if (isBlankName(key))
    throw KvError(eInvalidInput);
  // The key normalised once more, as lookup does: computed once for both look-ups below.
  const KvString normalized = kvrxGetModuleName(key);
  Lock lock(m_lock);
  auto it = m_modules.find(normalized);
  if (it != m_modules.end())
    return KvRxModulePtr(it->second);  // a placeholder gives empty: no second try
  KvRxModule* pModule = nullptr;
  if (bHasDirectory)
    pModule = m_services->loadModule(moduleName, true);
  if (pModule == nullptr) {
    // Made only here: a name with a directory is tried as given first, and that nearly always does.
    KvString fileName;
    kvrxGetModuleName(moduleName, &fileName);
    pModule = m_services->loadModule(fileName, silent);
    if (pModule == nullptr) {
      if (silent)
        return KvRxModulePtr();
      throw KvError_FileNotFound(moduleName);
    }
  }
  KvRxModule* pResult = registerModule(pModule, silent);
  // A module that recorded itself under another name, or failed silently, leaves a placeholder
  // under the requested key.
  it = m_modules.find(normalized);
  if (it == m_modules.end() || it->second == nullptr)
    m_modules.emplace(key, nullptr);
  return KvRxModulePtr(pResult);
}

KvRxModule* KvRxDynamicLinkerImpl::registerModule(KvRxModule* pModule, bool silent)
{
  if (pModule == nullptr)
    throw KvError(eNullObjectPointer);
  const KvString moduleName = pModule->moduleName();
  const KvString key = kvrxGetModuleName(moduleName);
  if (isBlankName(key))
    throw KvError(eInvalidInput);
  Lock lock(m_lock);
  if (m_modules.count(key) != 0)
    return pModule;
  KvRxModule* const pSaved = g_pLoadingModule.exchange(pModule);
  // The module goes only once its exception is finished with: the exception may be run down by
  // code of the module's own library (on Windows each library carries its own C++ runtime), which
  // must still be there. A KvError is copied into the runtime's own; any other exception is kept
  // as it was thrown.
  std::optional<KvError> failure;
  std::exception_ptr pFault;
  try {
    notify(&KvRxDLinkerReactor::rxAppWillBeLoaded, moduleName);
    pModule->initApp();
    notify(&KvRxDLinkerReactor::rxAppLoaded, pModule);
    m_modules[key] = pModule;
    g_pLoadingModule.store(pSaved);
  } catch (const KvError& error) {
    failure.emplace(error);
  } catch (...) {
    // Any other exception is a refusal too: the module goes, and the exception reaches the caller
    // as it was thrown, silent or not (silent is about modules that are missing or refuse with a
    // KvError, not about faults).
    pFault = std::current_exception();
  }
  if (!failure && !pFault)
    return pModule;
  // Kept as it was thrown, another exception lives on with the caller: its type, destructor and
  // text may be the library's, so that library stays in the process (the module object itself is
  // destroyed as usual).
  if (pFault)
    kvplatform::pinLibraryContaining(&typeid(*pModule));
  abandonModule(pModule, moduleName);
  if (pFault)
    std::rethrow_exception(pFault);
  if (!silent)
    throw *failure;
  return nullptr;
}

void KvRxDynamicLinkerImpl::abandonModule(KvRxModule* pModule, const KvString& moduleName)
{
  g_pLoadingModule.store(nullptr);
  // A reactor that throws while told of the abort does not keep the module alive.
  struct Unload {
    KvRxSystemServices* pServices;
    KvRxModule* pModule;
    ~Unload()
    {
      try {
        pServices->unloadModule(pModule);
      } catch (...) {
        // The services' own failure while an exception is already on its way: nothing to add.
      }
    }
  } unload{m_services.get(), pModule};
  notify(&KvRxDLinkerReactor::rxAppLoadAborted, moduleName);
}

void KvRxDynamicLinkerImpl::runUnloadSteps(KvRxModule* pModule)
{
  try {
    notify(&KvRxDLinkerReactor::rxAppWillBeUnloaded, pModule);
    const KvString moduleName = pModule->moduleName();
    pModule->uninitApp();
    notify(&KvRxDLinkerReactor::rxAppUnloaded, moduleName);
  } catch (const KvError& error) {
    notifyUnloadAborted(pModule);
    warnUnloadError(pModule, error.description());
  } catch (...) {
    // While the runtime ends, nobody is left to handle it: reported like a KvError, and the
    // tear-down goes on. Otherwise it passes on unchanged and the module stays.
    const KvString description = kvrxDescribeCurrentException();
    notifyUnloadAborted(pModule);
    if (!m_bEnding)
      throw;
    warnUnloadError(pModule, description);
  }
}

void KvRxDynamicLinkerImpl::notifyUnloadAborted(KvRxModule* pModule)
{
  if (!m_bEnding) {
    notify(&KvRxDLinkerReactor::rxAppUnloadAborted, pModule);
    return;
  }
  try {
    notify(&KvRxDLinkerReactor::rxAppUnloadAborted, pModule);
  } catch (...) {
    m_services->warning(kvrxDescribeCurrentException());
  }
}

void KvRxDynamicLinkerImpl::warnUnloadError(KvRxModule* pModule, const KvString& description)
{
  const KvString moduleName = pModule->moduleName();
  m_services->warning(m_services->formatMsg(eModuleUnloadError, moduleName.c_str(), description.c_str()));
}

bool KvRxDynamicLinkerImpl::unloadAllAtEnd()
{
  Lock lock(m_lock);
  m_bEnding = true;
  struct Reset {
    bool& bEnding;
    ~Reset() { bEnding = false; }
  } reset{m_bEnding};
  return unloadUnreferenced();
}

void KvRxDynamicLinkerImpl::warnAboutLeftovers(KvRxModule* pModule)
{
  std::vector<KvString> leftovers;
  for (KvRxLeftoverFinder pFinder : leftoverFinders())
    pFinder(pModule, leftovers);
  if (leftovers.empty())
    return;
  const KvString moduleName = pModule->moduleName();
  for (const KvString& leftover : leftovers)
    m_services->warning(KvString(u"Module \"") + moduleName + u"\" was unloaded but left " + leftover + u" registered");
}

bool KvRxDynamicLinkerImpl::unloadModule(const KvString& moduleName)
{
  const KvString key = kvrxGetModuleName(moduleName);
  Lock lock(m_lock);
  auto it = m_modules.find(key);
  if (it == m_modules.end())
    return false;
  KvRxModule* const pModule = it->second;
  if (pModule == nullptr) {
    // Dropping a placeholder counts as an unload, and it lets the next loadModule for this key try
    // again.
    m_modules.erase(it);
    return true;
  }
  // The table holds plain pointers and no references, so a count other than zero means that
  // somebody outside it still uses the module.
  if (pModule->numRefs() != 0)
    return false;
  // A KvError in these steps is swallowed there, so the module is removed and deleted even when
  // its uninitApp failed that way.
  runUnloadSteps(pModule);
  warnAboutLeftovers(pModule);
  // By key: uninitApp may have loaded or unloaded other modules meanwhile.
  m_modules.erase(key);
  // A module without a library handle, such as one made by a static entry point, has no library to
  // close and is deleted directly.
  if (pModule->libraryHandle() != nullptr)
    m_services->unloadModule(pModule);
  else
    pModule->deleteModule();
  return true;
}

// Modules can hold each other, so one pass is not enough. If "a.kvm" is held by "b.kvm", the first
// pass skips a and unloads b, the second unloads a, and the third finds an empty table and returns
// true. False means that some modules are still referenced.
bool KvRxDynamicLinkerImpl::unloadUnreferenced()
{
  Lock lock(m_lock);
  for (;;) {
    bool bUnloaded = false;
    for (auto it = m_modules.begin(); it != m_modules.end();) {
      // A copy, because unloadModule erases the entry that owns the original.
      const KvString key = it->first;
      if (unloadModule(key)) {
        bUnloaded = true;
        break;  // from the first entry again: the unload may have released others
      }
      // Finds the next entry by key, so the walk does not depend on an iterator kept across
      // unloadModule.
      it = m_modules.upper_bound(key);
    }
    if (!bUnloaded)
      return m_modules.empty();
  }
}

KvRxModulePtr KvRxDynamicLinkerImpl::loadApp(const KvString& appName, bool silent)
{
  // The services would make a file name of the extension alone.
  if (isBlankText(appName.c_str(), appName.getLength()))
    throw KvError(eInvalidInput);
  return loadModule(m_services->findModule(appName), silent);
}

std::int32_t KvRxDynamicLinkerImpl::numModules() const
{
  Lock lock(m_lock);
  return static_cast<std::int32_t>(m_modules.size());
}

// The key is used as it stands, without normalising: "Foo" does not find the entry "Foo.kvm". An
// absent key and a placeholder both give an empty pointer; hasKey tells them apart.
KvRxModulePtr KvRxDynamicLinkerImpl::getModule(const KvString& key) const
{
  Lock lock(m_lock);
  auto it = m_modules.find(key);
  return KvRxModulePtr(it != m_modules.end() ? it->second : nullptr);
}

// Positions follow the order of the keys, so a load or unload between two calls can shift them.
// Each call walks from the first entry.
KvRxModulePtr KvRxDynamicLinkerImpl::getModuleAt(std::int32_t nIndex, KvString& key) const
{
  Lock lock(m_lock);
  auto it = m_modules.begin();
  for (std::int32_t i = 0; i < nIndex && it != m_modules.end(); ++i)
    ++it;
  if (it == m_modules.end()) {
    key.empty();
    return KvRxModulePtr();
  }
  key = it->first;
  return KvRxModulePtr(it->second);
}

bool KvRxDynamicLinkerImpl::hasKey(const KvString& key) const
{
  Lock lock(m_lock);
  return m_modules.count(key) != 0;
}

KvArray<KvString> KvRxDynamicLinkerImpl::keys() const
{
  Lock lock(m_lock);
  KvArray<KvString> result(static_cast<KvArray<KvString>::size_type>(m_modules.size()));
  for (const auto& entry : m_modules)
    result.append(entry.first);
  return result;
}

KvString KvRxDynamicLinkerImpl::lockedModulesReport() const
{
  Lock lock(m_lock);
  KvString report;
  for (const auto& entry : m_modules) {
    report += entry.first;
    report += u'\n';
  }
  return report.isEmpty() ? report : KvString(u"Locked modules:\n") + report;
}

KvSmartPtr<KvRxDynamicLinker> kvrxCreateDynamicLinker(KvRxSystemServices* pServices)
{
  // The local reference ends with this function; the linker's own member keeps the registry alive.
  KvSmartPtr<KvRxDictionary> registry = kvrxCreateSyncRxDictionary();
  return KvRxObjectImpl<KvRxDynamicLinkerImpl, KvRxDynamicLinker>::createObject(pServices, registry.get());
}

KvRxDynamicLinker* kvrxCurrentDynamicLinker() noexcept { return g_pCurrentLinker.load(std::memory_order_acquire); }

void kvrxSetCurrentDynamicLinker(KvRxDynamicLinker* pLinker) noexcept
{
  // Pairs with the acquire loads: a thread that sees the pointer also sees the linker fully built.
  // No reference is taken or released here.
  g_pCurrentLinker.store(pLinker, std::memory_order_release);
}

bool kvrxUnloadAllAtEnd() { return currentImpl()->unloadAllAtEnd(); }

KvString kvrxLockedModulesReport()
{
  KvRxDynamicLinkerImpl* pLinker = currentImpl();
  return pLinker != nullptr ? pLinker->lockedModulesReport() : KvString();
}

void kvrxAddLeftoverFinder(KvRxLeftoverFinder pFinder)
{
  std::vector<KvRxLeftoverFinder>& finders = leftoverFinders();
  // Without duplicates, a finder added twice still reports a leftover once. The list has no lock
  // of its own.
  if (pFinder != nullptr && std::find(finders.begin(), finders.end(), pFinder) == finders.end())
    finders.push_back(pFinder);
}

void kvrxRemoveLeftoverFinder(KvRxLeftoverFinder pFinder)
{
  std::vector<KvRxLeftoverFinder>& finders = leftoverFinders();
  finders.erase(std::remove(finders.begin(), finders.end(), pFinder), finders.end());
}

KvRxDynamicLinker* kvrxDynamicLinker()
{
  KvRxDynamicLinker* pLinker = kvrxCurrentDynamicLinker();
  if (pLinker == nullptr)
    throw KvError(eRuntimeNotInitialized);
  return pLinker;
}

KvRxSystemServices* kvrxSystemServices() { return kvrxDynamicLinker()->systemServices().get(); }

// Null while no module is being registered.
KvRxModule* kvrxLoadingModule() noexcept { return g_pLoadingModule.load(); }

// A class registered by a module locks its parent's module through these.
void kvrxAddRefModule(KvRxModule* pModule) { pModule->addRef(); }

void kvrxReleaseModule(KvRxModule* pModule) { pModule->release(); }

bool kvrxAppIsLoaded(const KvString& key)
{
  KvRxDynamicLinkerImpl* pLinker = currentImpl();
  return pLinker != nullptr && pLinker->hasKey(key);
}

KvArray<KvString> kvrxLoadedApps()
{
  KvRxDynamicLinkerImpl* pLinker = currentImpl();
  return pLinker != nullptr ? pLinker->keys() : KvArray<KvString>();
}

KvRxModule* kvrxLoadModuleInternal(const KvString& name, KvRxStaticModuleEntryPoint pEntryPoint)
{
  KvRxDynamicLinker* pLinker = kvrxDynamicLinker();
  KvRxModule* pModule = pLinker->loadModule(name, true).get();
  if (pModule != nullptr || pEntryPoint == nullptr)
    return pModule;
  if (const STATIC_MODULE_DESC* pEntry = kvrxStaticModuleTable()) {
    for (; pEntry->name != nullptr; ++pEntry) {
      if (pEntry->entryPoint == pEntryPoint)
        return pLinker->loadModule(KvString(pEntry->name), false).get();
    }
  }
  pModule = pEntryPoint(name);
  pLinker->registerModule(pModule, false);
  return pModule;
}
