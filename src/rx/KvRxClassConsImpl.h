// KvRxClassConsImpl: a named descriptor that creates instances through a pseudo-constructor.
#pragma once

#include "rx/KvRxBaseNamedClassImpl.h"

class KvRxClassConsImpl : public KvRxBaseNamedClassImpl {
 public:
  // Stores pConstructor as given, null included (create then throws code 4).
  void init(KvRxModule* pModule, KvRxClass* pParent, KvPseudoConstructor pConstructor) noexcept
  {
    KvRxBaseClassImpl::init(pParent, pModule);
    m_pConstructor = pConstructor;
  }

  KvPseudoConstructor constructor() override { return m_pConstructor; }
  // Null puts back the constructor that makes nothing (create then returns null).
  void setConstructor(KvPseudoConstructor pConstructor) override;
  // Code 4 (eNotImplemented) when there is no constructor; otherwise what it makes, possibly null.
  KvRxObjectPtr create() const override;

  // The constructor a descriptor starts with: it makes nothing.
  static KvRxObjectPtr makeNothing() { return KvRxObjectPtr(); }

 protected:
  KvRxClassConsImpl() noexcept = default;

 private:
  KvPseudoConstructor m_pConstructor = &makeNothing;
};
