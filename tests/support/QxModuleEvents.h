// How the test modules tell a test what happened inside them: a sink object that the test stores
// in the service dictionary under kQxModuleEventsKey. Header-only, so that module libraries use it
// without linking the test support.
#pragma once

#include "dict/KvRxDictionary.h"
#include "rx/KvRxInitialize.h"
#include "rx/KvRxObject.h"
#include "text/KvString.h"

namespace qxtest {

constexpr const KvChar* kQxModuleEventsKey = u"QxModuleEvents";

class ModuleEventSink : public KvRxObject {
 public:
  // pEvent is "initApp" or "uninitApp".
  virtual void moduleEvent(const char* pModule, const char* pEvent) = 0;
};

inline void reportModuleEvent(const char* pModule, const char* pEvent)
{
  KvSmartPtr<KvRxDictionary> services = kvrxServiceDictionary();
  if (!services)
    return;
  KvRxObjectPtr sink = services->getAt(KvString(kQxModuleEventsKey));
  if (sink)
    static_cast<ModuleEventSink*>(sink.get())->moduleEvent(pModule, pEvent);
}

}  // namespace qxtest
