#include "rx/KvRxRuntimeState.h"

#include <atomic>

#include "dict/KvRxDictionary.h"
#include "error/KvError.h"

namespace {

// Written only while the runtime is set up or torn down, read by every registration; atomic so
// that readers on other threads see a whole pointer.
std::atomic<KvRxDictionary*> g_pClassDictionary{nullptr};

}  // namespace

KvRxDictionary* KvRxRuntimeState::classDictionary() noexcept
{
  return g_pClassDictionary.load(std::memory_order_acquire);
}

void KvRxRuntimeState::createClassDictionary(KvRxDictionary* pSysRegistry, KvRxDictionary* pClassDictionary)
{
  if (pSysRegistry == nullptr || pClassDictionary == nullptr)
    throw KvError(eInvalidInput);
  if (classDictionary() != nullptr)
    throw KvError(eGeneralError);
  pSysRegistry->setAt(KvString(kClassDictionaryKey), pClassDictionary);
  g_pClassDictionary.store(pClassDictionary, std::memory_order_release);
}

void KvRxRuntimeState::removeClassDictionary(KvRxDictionary* pSysRegistry)
{
  if (g_pClassDictionary.exchange(nullptr, std::memory_order_acq_rel) == nullptr)
    return;
  if (pSysRegistry != nullptr)
    pSysRegistry->remove(KvString(kClassDictionaryKey));
}
