// KvRxNamedClassImpl: a descriptor with a name and a pseudo-constructor, set up in one call.
//
// The name lives in KvRxBaseNamedClassImpl; this level sets it together with the constructor
// rather than keeping a second copy.
#pragma once

#include "rx/KvRxClassConsImpl.h"

class KvRxNamedClassImpl : public KvRxClassConsImpl {
 public:
  void init(KvRxModule* pModule, KvRxClass* pParent, KvPseudoConstructor pConstructor, const KvString& name)
  {
    KvRxClassConsImpl::init(pModule, pParent, pConstructor);
    m_name = name;
  }

 protected:
  KvRxNamedClassImpl() noexcept = default;
};
