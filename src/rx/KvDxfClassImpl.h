// KvDxfClassImpl: the complete descriptor, with the class information of the drawing formats.
// Every descriptor that newKvRxClass makes is a counted KvDxfClassImpl.
#pragma once

#include <cstdint>

#include "rx/KvRxNamedClassImpl.h"

class KvDxfClassImpl : public KvRxNamedClassImpl {
 public:
  // The formats keep both versions in 16 bits; wider values are cut to their low 16 bits.
  void init(KvRxModule* pModule, KvRxClass* pParent, KvPseudoConstructor pConstructor, const KvString& name,
            const KvString& dxfName, const KvString& appName, std::int32_t dwgVersion, std::int32_t maintVersion,
            std::int32_t proxyFlags)
  {
    KvRxNamedClassImpl::init(pModule, pParent, pConstructor, name);
    m_dxfName = dxfName;
    m_appName = appName;
    m_proxyFlags = static_cast<std::uint32_t>(proxyFlags);
    m_maintVersion = static_cast<std::uint16_t>(maintVersion);
    m_dwgVersion = static_cast<std::uint16_t>(dwgVersion);
  }

  KvString dxfName() const override { return m_dxfName; }
  KvString appName() const override { return m_appName; }
  std::uint32_t proxyFlags() const override { return m_proxyFlags; }
  KvDb::DwgVersion getClassVersion(KvDb::MaintReleaseVer* pMaintVer) const override
  {
    if (pMaintVer != nullptr)
      *pMaintVer = static_cast<KvDb::MaintReleaseVer>(m_maintVersion);
    return static_cast<KvDb::DwgVersion>(m_dwgVersion);
  }

 protected:
  KvDxfClassImpl() noexcept = default;

 private:
  KvString m_dxfName;
  KvString m_appName;
  std::uint32_t m_proxyFlags = 0;
  std::uint16_t m_maintVersion = 0;
  std::uint16_t m_dwgVersion = 0;
};
