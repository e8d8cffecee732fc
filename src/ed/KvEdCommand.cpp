#include "ed/KvEdCommand.h"

#include "ed/KvEdCommandImpl.h"
#include "error/KvError.h"
#include "rx/KvRxObjectImpl.h"

KV_RX_DEFINE_ABSTRACT(KvEdCommand, KvRxObject, "KvEdCommand");

KvString KvEdCommand::localName() const { return globalName(); }

const KvRxModule* KvEdCommand::module() const { return nullptr; }

void KvEdCommand::undefine(bool) {}

std::int32_t KvEdCommand::flags() const { return 0; }

KvSmartPtr<KvEdCommand> KvEdCommand::createObject(const KvString& groupName, const KvString& globalName,
                                                  const KvString& localName, std::uint32_t flags,
                                                  KvEdCommandFunction pFunction, const KvRxModule* pModule)
{
  return KvRxObjectImpl<KvEdCommandImpl, KvEdCommand>::createObject(groupName, globalName, localName, flags, pFunction,
                                                                    pModule);
}

void KvEdCommandImpl::execute(KvEdCommandContext* pContext)
{
  // A command may be created without a function; the error surfaces only when it is run.
  if (m_pFunction == nullptr)
    throw KvError(eNotImplemented);
  m_pFunction(pContext);
}

void KvEdCommandImpl::undefine(bool bUndefine)
{
  if (bUndefine)
    m_flags |= kUndefined;
  else
    m_flags &= ~kUndefined;
}
