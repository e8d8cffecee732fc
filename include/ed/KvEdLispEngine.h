/// \file
/// The interfaces through which a module offers an interpreter for a Lisp dialect to the host.
///
/// The library defines the three classes and their descriptors and gives the reactor handlers that
/// do nothing. It never creates an engine and never sends a Lisp event: the engine's module does
/// both. None of the classes can be created through its descriptor.
#pragma once

#include "module/KvRxModule.h"
#include "rx/KvRxClassMembers.h"
#include "rx/KvRxObject.h"
#include "text/KvString.h"

class KvEdCommandContext;

/// Watches a Lisp engine evaluate: an expression starts, ends, or is cancelled.
class KVROOT_API KvEdLispEngineReactor : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvEdLispEngineReactor);

  /// The engine starts to evaluate text.
  virtual void lispWillStart(KvEdCommandContext* pContext, const KvString& text);
  /// The evaluation ended.
  virtual void lispEnded(KvEdCommandContext* pContext);
  /// The evaluation was cancelled.
  virtual void lispCancelled(KvEdCommandContext* pContext);

 protected:
  KvEdLispEngineReactor() = default;
};

/// An interpreter; its operations belong to the module that provides it.
class KVROOT_API KvEdLispEngine : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvEdLispEngine);

 protected:
  KvEdLispEngine() = default;
};

/// The module that provides an interpreter.
class KVROOT_API KvEdLispModule : public KvRxModule {
  KV_RX_DECLARE_MEMBERS(KvEdLispModule);

 protected:
  KvEdLispModule() = default;
};
