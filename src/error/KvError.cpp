/*
 * Implements an error as a handle to a reference-counted KvErrorContext, which supplies the code
 * and the text and links to previous errors. Copies share one context, so a change inside it shows
 * in all of them, whereas setContext() redirects a single error. Newly made errors are reported to
 * the root extension if there is one; copies are not.
 */
#include "error/KvError.h"

#include "module/CFxRootExtension.h"
#include "rx/KvRxClass.h"
#include "rx/KvRxObjectImpl.h"

namespace {

void reportCreated(KvError* pError)
{
  if (CFxRootExtension* pExtension = GetFxRootExtension())
    pExtension->onErrorCreated(pError, nullptr, nullptr);
}

template <class TContext, class... Args>
KvErrorContext* newContext(Args&&... args)
{
  // The detached reference is meant for the kKvRxObjAttach constructor. The counting constructor
  // would add a second one, and the first would never be released.
  return KvRxObjectImpl<TContext>::createObject(std::forward<Args>(args)...).detach();
}

}  // namespace

KvError::KvError(KvErrorContext* pContext) : m_pContext(pContext)
{
  if (m_pContext != nullptr)
    m_pContext->addRef();
  // This runs before any derived constructor body, so the extension sees the object as a plain
  // KvError.
  reportCreated(this);
}

// Takes over the caller's reference, hence no addRef(); the destructor's release() balances it.
KvError::KvError(KvErrorContext* pNewContext, KvRxObjMod) : m_pContext(pNewContext) { reportCreated(this); }

KvError::KvError(KvResult code) : KvError(newContext<KvDefaultErrorContext>(code), kKvRxObjAttach) {}

KvError::KvError(const KvString& text) : KvError(newContext<KvUserErrorContext>(text), kKvRxObjAttach) {}

KvError::KvError(const KvString& text, const KvError& previous)
    : KvError(newContext<KvUserErrorContext>(text, previous.m_pContext), kKvRxObjAttach)
{
}

KvError::KvError(const KvError& source) : m_pContext(source.m_pContext)
{
  if (m_pContext != nullptr)
    m_pContext->addRef();
}

KvError& KvError::operator=(const KvError& source)
{
  setContext(source.m_pContext);
  return *this;
}

KvError::~KvError()
{
  if (m_pContext != nullptr)
    m_pContext->release();
}

// Like description(), this needs a context that is not null.
KvResult KvError::code() const { return m_pContext->code(); }

KvString KvError::description() const { return m_pContext->completeDescription(); }

void KvError::setContext(KvErrorContext* pContext)
{
  if (pContext == m_pContext)
    return;
  // The new context is counted before the old one is released, because the old one may hold the
  // last reference to it, as when an error steps back to its own previous error.
  if (pContext != nullptr)
    pContext->addRef();
  KvErrorContext* pOld = m_pContext;
  m_pContext = pContext;
  if (pOld != nullptr)
    pOld->release();
}

void KvError::attachPreviousError(const KvError& previous)
{
  // Changes the shared context, so copies of this error see the new previous error too. It
  // replaces an earlier link.
  if (m_pContext != nullptr)
    m_pContext->setPreviousError(previous.m_pContext);
}

// File exceptions ------------------------------------------------------------------------------

KvError_FileException::KvError_FileException(KvResult code, const KvString& fileName)
    : KvError(newContext<KvFileExceptionContext>(code, fileName), kKvRxObjAttach)
{
}

const KvString& KvError_FileException::getFileName() const
{
  // The cast is unchecked: the context must still be the one the constructor made, or another of
  // that class.
  return static_cast<const KvFileExceptionContext*>(context())->fileName();
}

// Class cast failures --------------------------------------------------------------------------

KvError_NotThatKindOfClass::KvError_NotThatKindOfClass(const KvRxClass* pFrom, const KvRxClass* pTo)
    : KvError(newContext<KvError_NotThatKindOfClassContext>(), kKvRxObjAttach)
{
  // The names are stored after the root extension has seen the error.
  auto* pContext = static_cast<KvError_NotThatKindOfClassContext*>(context());
  // A null class leaves its name at the default.
  if (pFrom != nullptr)
    pContext->m_fromClassName = pFrom->name();
  if (pTo != nullptr)
    pContext->m_toClassName = pTo->name();
}

const KvString& KvError_NotThatKindOfClass::fromClassName() const
{
  return static_cast<const KvError_NotThatKindOfClassContext*>(context())->m_fromClassName;
}

const KvString& KvError_NotThatKindOfClass::toClassName() const
{
  return static_cast<const KvError_NotThatKindOfClassContext*>(context())->m_toClassName;
}

void kvrxThrowNotThatKindOfClass(const KvRxClass* pFrom, const KvRxClass* pTo)
{
  throw KvError_NotThatKindOfClass(pFrom, pTo);
}
