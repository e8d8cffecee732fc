// The built-in leftover finder: class descriptors still registered by a module that is gone.
#include "dict/KvRxDictionaryIterator.h"
#include "module/KvRxDynamicLinkerImpl.h"
#include "rx/KvRxClass.h"
#include "rx/KvRxRuntimeState.h"

void kvrxFindLeftoverClasses(const KvRxModule* pModule, std::vector<KvString>& leftovers)
{
  KvRxDictionary* const pClasses = KvRxRuntimeState::classDictionary();
  if (pClasses == nullptr)
    return;
  for (KvSmartPtr<KvRxDictionaryIterator> it = pClasses->createIterator(KvRx::kByKey); it && !it->done(); it->next()) {
    KvSmartPtr<KvRxClass> pClass = KvRxClass::cast(it->object().get());
    if (pClass && pClass->module() == pModule)
      leftovers.push_back(KvString(u"class \"") + pClass->name() + u"\"");
  }
}
