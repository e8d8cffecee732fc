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
  /// A view was created.
  virtual void viewWasCreated(KvGsView* pView);
  /// A view is about to be destroyed.
  virtual void viewToBeDestroyed(KvGsView* pView);
  /// The graphics module is about to be unloaded.
  virtual void gsToBeUnloaded(KvGsModule* pModule);

 protected:
  KvGsReactor() = default;
};
