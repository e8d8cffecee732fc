/*
 * Creates instances through one stored function pointer; setConstructor never leaves it null, so
 * create's check catches only a null that init stored.
 */
#include "rx/KvRxClassConsImpl.h"

#include "error/KvError.h"

void KvRxClassConsImpl::setConstructor(KvPseudoConstructor pConstructor)
{
  m_pConstructor = pConstructor != nullptr ? pConstructor : &makeNothing;
}

KvRxObjectPtr KvRxClassConsImpl::create() const
{
  if (m_pConstructor == nullptr)
    throw KvError(eNotImplemented);
  return m_pConstructor();
}
