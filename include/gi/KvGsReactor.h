/// \file
/// Declares KvGsReactor.
#pragma once

#include "rx/KvRxObject.h"

class KvGsView;
class KvGsModule;

/// Told by a graphics module about its views and its unloading. Override what you
/// need; every operation does nothing here. The class has no descriptor of its own.
class KVROOT_API KvGsReactor : public KvRxObject {
 public:
  virtual void viewWasCreated(KvGsView* pView);
  virtual void viewToBeDestroyed(KvGsView* pView);
  virtual void gsToBeUnloaded(KvGsModule* pModule);

 protected:
  KvGsReactor() = default;
};
