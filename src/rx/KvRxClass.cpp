/*
 * Gives the base descriptor's fallbacks: the extension calls throw, constructor gives null, and
 * the ancestry test climbs the myParent chain.
 */
#include "rx/KvRxClass.h"

#include "error/KvError.h"

KV_RX_DEFINE_ABSTRACT(KvRxClass, KvRxObject, "KvRxClass");

KvRxObjectPtr KvRxClass::addX(KvRxClass*, KvRxObject*) { throw KvError(eNotImplemented); }

KvRxObjectPtr KvRxClass::getX(const KvRxClass*) { throw KvError(eNotImplemented); }

KvRxObjectPtr KvRxClass::delX(KvRxClass*) { throw KvError(eNotImplemented); }

// A class counts as derived from itself; a null pClass gives false.
bool KvRxClass::isDerivedFrom(const KvRxClass* pClass) const
{
  for (const KvRxClass* pCurrent = this; pCurrent != nullptr; pCurrent = pCurrent->myParent()) {
    if (pCurrent == pClass)
      return true;
  }
  return false;
}

KvPseudoConstructor KvRxClass::constructor() { return nullptr; }
