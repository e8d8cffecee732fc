#include "rx/KvRxClassLeftovers.h"

#include <algorithm>

#include "dict/KvRxDictionary.h"
#include "dict/KvRxDictionaryIterator.h"
#include "rx/KvRxClass.h"
#include "rx/KvRxRuntimeState.h"

void kvrxFindLeftoverClasses(const KvRxModule* pModule, std::vector<KvString>& leftovers)
{
  KvRxDictionary* const pClasses = KvRxRuntimeState::classDictionary();
  if (pClasses == nullptr)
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
