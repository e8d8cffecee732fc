/*
 * Links error contexts to the errors before them and builds the text of the whole chain. Each
 * context owns a counted reference to its predecessor and releases it when destroyed.
 */
#include "error/KvErrorContext.h"

#include "error/KvErrorMessages.h"

KvErrorContext::KvErrorContext(KvErrorContext* pPrevious) : m_pPreviousError(pPrevious)
{
  if (pPrevious != nullptr)
    pPrevious->addRef();
}

KvErrorContext::~KvErrorContext()
{
  if (m_pPreviousError != nullptr)
    m_pPreviousError->release();
}

void KvErrorContext::setPreviousError(KvErrorContext* pPrevious)
{
  if (pPrevious == m_pPreviousError)
    return;
  // Counting comes before releasing, since the old context may be all that keeps the new one
  // alive.
  if (pPrevious != nullptr)
    pPrevious->addRef();
  KvErrorContext* pOld = m_pPreviousError;
  m_pPreviousError = pPrevious;
  if (pOld != nullptr)
    pOld->release();
}

KvString KvErrorContext::completeDescription() const
{
  KvString text = description();
  // Runs from the newest error to the oldest and stops at a null link, so a chain must not lead
  // back into itself.
  for (const KvErrorContext* pContext = m_pPreviousError; pContext != nullptr; pContext = pContext->m_pPreviousError) {
    text += u"\n Previous error: ";
    text += pContext->description();
  }
  return text;
}

KvString KvDefaultErrorContext::description() const { return kvrxResultMessage(m_code); }

KvString KvFileExceptionContext::description() const
{
  return KvDefaultErrorContext::description() + u": \"" + m_fileName + u"\"";
}

KvString KvError_NotThatKindOfClassContext::description() const
{
  return kvrxNotThatKindOfClassMessage(m_fromClassName, m_toClassName);
}
