#include "rx/KvRxOverrule.h"

#include "rx/KvRxOverruleInternals.h"
#include "rx/KvRxOverruleSwitch.h"

std::atomic<bool> g_kvrxOverruling{false};

KV_RX_DEFINE_ABSTRACT(KvRxOverrule, KvRxObject, "KvRxOverrule");

KvResult KvRxOverrule::addOverrule(KvRxClass* pClass, KvRxOverrule* pOverrule, bool addAtLast)
{
  // An overrule of no known kind has no chain to go into; saying so beats a silent no-op.
  if (pClass == nullptr || pOverrule == nullptr || KvRxOverruleInternals::kindOf(pOverrule) == kNotAnOverrulingType)
    return eInvalidInput;
  KvRxOverruleInternals::addOverrule(pClass, pOverrule, addAtLast);
  return eOk;
}

KvResult KvRxOverrule::removeOverrule(KvRxClass* pClass, KvRxOverrule* pOverrule)
{
  if (pClass == nullptr || pOverrule == nullptr)
    return eInvalidInput;
  // eKeyNotFound covers both an overrule of no known kind and one that was in no chain.
  return KvRxOverruleInternals::removeOverrule(pClass, pOverrule) ? eOk : eKeyNotFound;
}

bool KvRxOverrule::hasOverrule(const KvRxObject* pObject, KvRxClass* pOverruleClass)
{
  return KvRxOverruleInternals::hasOverrule(pObject, pOverruleClass);
}

bool KvRxOverrule::isOverruling() { return kvrxIsOverruling(); }

void KvRxOverrule::setIsOverruling(bool bOverrule) { g_kvrxOverruling.store(bOverrule, std::memory_order_relaxed); }
