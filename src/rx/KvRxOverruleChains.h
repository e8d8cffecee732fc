// The dispatch steps over the overrule chains, inline for the dispatching operations inside the
// runtime: the first overrule of an object's chain and the next one after an overrule, each
// moving the chain cursor. KvRxOverruleInternals offers the same steps to hosts and modules.
#pragma once

#include <typeinfo>

#include "rx/KvDxfClassImpl.h"
#include "rx/KvRxObjectImpl.h"
#include "rx/KvRxOverrule.h"
#include "rx/KvRxOverruleSwitch.h"

class KvRxOverruleChains {
 public:
  typedef KvRxBaseClassImpl::OverruleNode Node;

  // The chains of a descriptor, or null for one that holds none (the root descriptor, or a
  // descriptor class of a host's own). Every descriptor newKvRxClass makes is of one type, so the
  // dispatch usually settles it with one type comparison.
  static KvRxBaseClassImpl* chainsOf(const KvRxObject* pObject)
  {
    if (pObject == nullptr)
      return nullptr;
    KvRxObject* const p = const_cast<KvRxObject*>(pObject);
    if (typeid(*p) == typeid(KvRxObjectImpl<KvDxfClassImpl>))
      return static_cast<KvRxObjectImpl<KvDxfClassImpl>*>(p);
    return dynamic_cast<KvRxBaseClassImpl*>(p);
  }

  static bool isKind(KvRxOverrule::OverrulingType nKind)
  {
    return nKind >= 0 && nKind < KvRxBaseClassImpl::kNumOverruleKinds;
  }

  // nKind must be a kind. Null when overruling is off or the chain is empty.
  static KvRxOverrule* first(const KvRxObject* pObject, KvRxOverrule::OverrulingType nKind)
  {
    if (!kvrxIsOverruling() || pObject == nullptr)
      return nullptr;
    KvRxBaseClassImpl* const pChains = chainsOf(pObject->isA());
    const Node* const pHead = pChains != nullptr ? pChains->overruleHead(nKind) : nullptr;
    if (pHead == nullptr)
      return nullptr;
    pHead->pOverrule->m_pCursor = pHead->pNext;
    return pHead->pOverrule;
  }

  static KvRxOverrule* next(KvRxOverrule* pOverrule)
  {
    const Node* const pNode = static_cast<const Node*>(pOverrule->m_pCursor);
    if (pNode == nullptr)
      return nullptr;
    pNode->pOverrule->m_pCursor = pNode->pNext;
    return pNode->pOverrule;
  }
};
