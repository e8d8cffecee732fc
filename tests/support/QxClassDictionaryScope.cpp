#include "QxClassDictionaryScope.h"

#include "dict/KvRxDictionaryFactory.h"
#include "dict/KvRxDictionaryIterator.h"
#include "dict/KvRxIterator.h"
#include "rx/KvRxRuntimeState.h"

namespace qxtest {

// The core classes register before the class dictionary exists, as at start-up, so they are never
// entered in it.
ClassDictionaryScope::ClassDictionaryScope()
{
  KvRxClass::rxInit();
  KvRxIterator::rxInit();
  KvRxDictionaryIterator::rxInit();
  KvRxDictionary::rxInit();
  m_sysRegistry = kvrxNewRxDictionary(KvRxDictionaryVariant::kSynchronised);
  KvRxRuntimeState::createClassDictionary(m_sysRegistry.get(),
                                          kvrxNewRxDictionary(KvRxDictionaryVariant::kSynchronised).get());
}

ClassDictionaryScope::~ClassDictionaryScope()
{
  KvRxRuntimeState::removeClassDictionary(m_sysRegistry.get());
  m_sysRegistry.release();
  KvRxDictionary::rxUninit();
  KvRxDictionaryIterator::rxUninit();
  KvRxIterator::rxUninit();
  KvRxClass::rxUninit();
}

KvRxDictionary* ClassDictionaryScope::classDictionary() const { return KvRxRuntimeState::classDictionary(); }

}  // namespace qxtest
