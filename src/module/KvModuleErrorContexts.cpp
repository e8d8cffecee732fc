#include "module/KvModuleErrorContexts.h"

#include "module/KvRxSystemServices.h"
#include "module/KvRxUtf16Text.h"
#include "platform/KvPlatformError.h"

LoadPLXModuleErrorCtx::LoadPLXModuleErrorCtx(const KvString& path, std::uint32_t systemErrorCode)
    : m_path(path),
      m_systemErrorCode(systemErrorCode),
      m_systemErrorText(kvrxFromUtf16(kvplatform::messageText(systemErrorCode)))
{
}

KvString LoadPLXModuleErrorCtx::description() const
{
  if (m_systemErrorCode == 0)
    return m_path;
  // The system's message texts are lines; the path follows on a line of its own.
  return m_systemErrorText + u"\n" + m_path;
}

KvString IncompatibleModuleErrorCtx::description() const
{
  return kvrxSystemServices()->formatMsg(eIncompatibleModule, m_path.c_str());
}
