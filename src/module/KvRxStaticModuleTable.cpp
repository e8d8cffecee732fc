#include "module/KvRxStaticModuleTable.h"

#include <atomic>

namespace {

// Set by the host before modules load; atomic so that a load on another thread reads a whole
// pointer.
std::atomic<const STATIC_MODULE_DESC*> g_pStaticModules{nullptr};

}  // namespace

const STATIC_MODULE_DESC* kvrxStaticModuleTable() noexcept { return g_pStaticModules.load(std::memory_order_acquire); }

void kvrxInitStaticModuleMap(const STATIC_MODULE_DESC* pTable)
{
  g_pStaticModules.store(pTable, std::memory_order_release);
}
