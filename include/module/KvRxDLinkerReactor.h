/// \file
/// Register one with KvRxDynamicLinker::addReactor. Every handler does nothing by default; override
/// the ones you need. Handlers run while the linker holds its lock, on the thread that loads or
/// unloads, and may themselves load or unload modules. A reactor removed during an event is not
/// called for the rest of it; one added during an event hears from the next event on.
#pragma once

#include "rx/KvRxClassMembers.h"
#include "rx/KvRxObject.h"
#include "text/KvString.h"

class KvRxModule;

/// Told by the dynamic linker about every module load and unload.
class KVROOT_API KvRxDLinkerReactor : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvRxDLinkerReactor);

  /// Before initApp of a module being recorded; the name is the module's moduleName().
  virtual void rxAppWillBeLoaded(const KvString& moduleName);
  /// After initApp succeeded, before the module is entered in the module table.
  virtual void rxAppLoaded(KvRxModule* pModule);
  /// Recording failed with a KvError (from initApp or a reactor); the module is then unloaded.
  virtual void rxAppLoadAborted(const KvString& moduleName);
  /// Before uninitApp.
  virtual void rxAppWillBeUnloaded(KvRxModule* pModule);
  /// After uninitApp succeeded; the name as moduleName() gave it before uninitApp.
  virtual void rxAppUnloaded(const KvString& moduleName);
  /// The unload steps failed with an exception.
  virtual void rxAppUnloadAborted(KvRxModule* pModule);

 protected:
  KvRxDLinkerReactor() = default;
};
