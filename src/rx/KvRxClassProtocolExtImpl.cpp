#include "rx/KvRxClassProtocolExtImpl.h"

#include "error/KvError.h"

KvRxClassProtocolExtImpl::~KvRxClassProtocolExtImpl()
{
  while (Node* pNode = m_pExtensions) {
    m_pExtensions = pNode->pNext;
    pNode->pProtocol->release();
    delete pNode;
  }
}

KvRxObjectPtr KvRxClassProtocolExtImpl::addX(KvRxClass* pProtocol, KvRxObject* pExtension)
{
  if (pExtension == nullptr)
    return delX(pProtocol);
  // An extension for no class could never be asked for, except by queryX(nullptr); refuse it.
  if (pProtocol == nullptr)
    throw KvError(eInvalidInput);
  for (Node* pNode = m_pExtensions; pNode != nullptr; pNode = pNode->pNext) {
    if (pNode->pProtocol == pProtocol) {
      // Holds the previous extension across the overwrite so that it can be returned; the node's
      // reference to the protocol carries over.
      KvRxObjectPtr old = pNode->extension;
      pNode->extension = pExtension;
      return old;
    }
  }
  m_pExtensions = new Node{pProtocol, KvRxObjectPtr(pExtension), m_pExtensions};
  // Counted only once the node exists, so a failed allocation leaves no stray reference.
  pProtocol->addRef();
  return KvRxObjectPtr();
}

KvRxObjectPtr KvRxClassProtocolExtImpl::getX(const KvRxClass* pProtocol)
{
  for (Node* pNode = m_pExtensions; pNode != nullptr; pNode = pNode->pNext) {
    if (pNode->pProtocol == pProtocol)
      return pNode->extension;
  }
  return KvRxObjectPtr();
}

KvRxObjectPtr KvRxClassProtocolExtImpl::delX(KvRxClass* pProtocol)
{
  // Walks the links rather than the nodes, so removing the head needs no special case.
  for (Node** ppLink = &m_pExtensions; *ppLink != nullptr; ppLink = &(*ppLink)->pNext) {
    Node* pNode = *ppLink;
    if (pNode->pProtocol == pProtocol) {
      *ppLink = pNode->pNext;
      KvRxObjectPtr extension = std::move(pNode->extension);
      pNode->pProtocol->release();
      delete pNode;
      return extension;
    }
  }
  return KvRxObjectPtr();
}

KvDb::DwgVersion KvRxClassProtocolExtImpl::getClassVersion(KvDb::MaintReleaseVer* pMaintVer) const
{
  if (pMaintVer != nullptr)
    *pMaintVer = KvDb::kMaintReleaseNotSet;
  return KvDb::kDwgVersionNotSet;
}

void KvRxClassProtocolExtImpl::setConstructor(KvPseudoConstructor) { throw KvError(eNotImplemented); }
