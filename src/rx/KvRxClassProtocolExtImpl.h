// KvRxClassProtocolExtImpl: the first implementation level of class descriptors. It holds the
// protocol extension list and gives the defaults of everything else a descriptor answers.
#pragma once

#include "rx/KvRxClass.h"

class KvRxClassProtocolExtImpl : public KvRxClass {
 public:
  ~KvRxClassProtocolExtImpl() override;

  KvRxObjectPtr addX(KvRxClass* pProtocol, KvRxObject* pExtension) override;
  KvRxObjectPtr getX(const KvRxClass* pProtocol) override;
  KvRxObjectPtr delX(KvRxClass* pProtocol) override;
  KvRxObjectPtr create() const override { return KvRxObjectPtr(); }
  KvString appName() const override { return KvString(); }
  KvString dxfName() const override { return KvString(); }
  KvDb::DwgVersion getClassVersion(KvDb::MaintReleaseVer* pMaintVer) const override;
  std::uint32_t proxyFlags() const override { return 0; }
  void setConstructor(KvPseudoConstructor pConstructor) override;

 protected:
  constexpr KvRxClassProtocolExtImpl() noexcept = default;

 private:
  // Singly linked from the head; new nodes go to the head. The node counts a reference to its
  // protocol class and holds one to its extension.
  struct Node {
    KvRxClass* pProtocol;
    KvRxObjectPtr extension;
    Node* pNext;
  };
  Node* m_pExtensions = nullptr;
};
