// KvRxBaseClassImpl: the descriptor level that knows where a class sits: its parent, the module
// that registered it, and the class's overrule chains.
#pragma once

#include "rx/KvRxClassProtocolExtImpl.h"

class KvRxOverrule;

class KvRxBaseClassImpl : public KvRxClassProtocolExtImpl {
 public:
  // One chain per overrule kind.
  static constexpr int kNumOverruleKinds = 9;

  // A chain node. The overrule is not counted: whoever registered it keeps it alive.
  struct OverruleNode {
    KvRxOverrule* pOverrule;
    OverruleNode* pNext;
  };

  ~KvRxBaseClassImpl() override;

  // Neither pointer is counted here; kvrxLockParent takes the references that keep a module's
  // parent class alive.
  void init(KvRxClass* pParent, KvRxModule* pModule) noexcept
  {
    m_pParent = pParent;
    m_pModule = pModule;
  }

  KvRxClass* myParent() const override { return m_pParent; }
  KvRxModule* module() const override { return m_pModule; }

  // The head of the chain of one kind (0 to kNumOverruleKinds - 1), for the overrule registry.
  OverruleNode*& overruleHead(int nKind) noexcept { return m_overrules[nKind]; }
  // Frees every node of every chain.
  void clearOverrules() noexcept;

 protected:
  KvRxBaseClassImpl() noexcept = default;

 private:
  KvRxModule* m_pModule = nullptr;
  KvRxClass* m_pParent = nullptr;
  OverruleNode* m_overrules[kNumOverruleKinds] = {};
};
