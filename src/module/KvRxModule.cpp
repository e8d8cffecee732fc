#include "module/KvRxModule.h"

namespace {

// Modules are made by their libraries' entry points, never by class name.
KvRxObjectPtr noModule() { return KvRxObjectPtr(); }

}  // namespace

KV_RX_DEFINE_CUSTOM(KvRxModule, KvRxObject, "KvRxModule", noModule);

void KvRxModule::addRef() { m_nRefs.fetch_add(1, std::memory_order_relaxed); }

void KvRxModule::release() { m_nRefs.fetch_sub(1, std::memory_order_acq_rel); }

std::int32_t KvRxModule::numRefs() const { return m_nRefs.load(std::memory_order_acquire); }
