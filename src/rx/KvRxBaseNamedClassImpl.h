// KvRxBaseNamedClassImpl: a placed descriptor that also has a name.
#pragma once

#include "rx/KvRxBaseClassImpl.h"

class KvRxBaseNamedClassImpl : public KvRxBaseClassImpl {
 public:
  void init(KvRxModule* pModule, KvRxClass* pParent, const KvString& name)
  {
    KvRxBaseClassImpl::init(pParent, pModule);
    m_name = name;
  }

  KvString name() const override { return m_name; }

 protected:
  KvRxBaseNamedClassImpl() noexcept = default;

  KvString m_name;
};
