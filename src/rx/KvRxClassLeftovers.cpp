#include "rx/KvRxClassLeftovers.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <unordered_set>

#include "dict/KvRxDictionary.h"
#include "dict/KvRxDictionaryIterator.h"
#include "error/KvError.h"
#include "rx/KvRxClass.h"
#include "rx/KvRxRuntimeState.h"

namespace {

// The modules that made descriptors, until their leftovers are looked for. Its own lock: modules
// may register classes from threads of their own while their initialisation runs.
struct ClassModules {
  std::mutex lock;
  std::unordered_set<const KvRxModule*> modules;
};

ClassModules& classModules()
{
  static ClassModules* const pModules = new ClassModules();  // never freed: used until exit
  return *pModules;
}

// Whether pModule made descriptors; forgets it (an address may come back with another module,
// which then takes one walk too many at worst).
bool takeClassModule(const KvRxModule* pModule)
{
  ClassModules& state = classModules();
  std::lock_guard<std::mutex> guard(state.lock);
  return state.modules.erase(pModule) != 0;
}

}  // namespace

void kvrxNoteModuleClass(const KvRxModule* pModule)
{
  ClassModules& state = classModules();
  std::lock_guard<std::mutex> guard(state.lock);
  try {
    state.modules.insert(pModule);
  } catch (const std::bad_alloc&) {
    throw KvError(eOutOfMemory);
  }
}

void kvrxFindLeftoverClasses(const KvRxModule* pModule, std::vector<KvString>& leftovers)
{
  KvRxDictionary* const pClasses = KvRxRuntimeState::classDictionary();
  if (pClasses == nullptr || !takeClassModule(pModule))
    return;
  // Runs after every unload over every registered class: id order needs no sorting, and the
  // kind test takes no reference. The names are reported in key order.
  const std::size_t first = leftovers.size();
  for (KvSmartPtr<KvRxDictionaryIterator> it = pClasses->createIterator(KvRx::kById); it && !it->done(); it->next()) {
    const KvRxObjectPtr entry = it->object();
    if (entry.isNull() || !entry->isKindOf(KvRxClass::desc()))
      continue;
    const KvRxClass* pClass = static_cast<const KvRxClass*>(entry.get());
    if (pClass->module() == pModule)
      leftovers.push_back(KvString(u"class \"") + pClass->name() + u"\"");
  }
  std::sort(leftovers.begin() + static_cast<std::ptrdiff_t>(first), leftovers.end(),
            [](const KvString& a, const KvString& b) { return a.iCompare(b) < 0; });
}
