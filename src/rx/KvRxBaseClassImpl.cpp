#include "rx/KvRxBaseClassImpl.h"

// The chains go before the extension list (the base destructor), so that no overrule is reachable
// through a half-destroyed descriptor.
KvRxBaseClassImpl::~KvRxBaseClassImpl() { clearOverrules(); }

void KvRxBaseClassImpl::clearOverrules() noexcept
{
  for (OverruleNode*& pHead : m_overrules) {
    while (OverruleNode* pNode = pHead) {
      pHead = pNode->pNext;
      delete pNode;
    }
  }
}
