/// \file
/// Every handler does nothing unless overridden. Reactors are called on the thread that causes the
/// event, in registration order; a reactor removed during an event is not called after its
/// removal, one added during an event first hears the next event. unknownCommand may supply the
/// command for a name nobody registered: the first reactor that returns one answers.
#pragma once

#include "rx/KvRxClassMembers.h"
#include "rx/KvRxObject.h"
#include "rx/KvSmartPtr.h"
#include "text/KvString.h"

class KvEdCommand;
class KvEdCommandContext;

/// Watches a command stack (KvEdCommandStack::addReactor).
class KVROOT_API KvEdCommandStackReactor : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvEdCommandStackReactor);

  /// A command was added to the stack.
  virtual void commandAdded(const KvEdCommand* pCommand);
  /// A command is about to be removed from the stack.
  virtual void commandWillBeRemoved(const KvEdCommand* pCommand);
  /// A command is about to run.
  virtual void commandWillStart(const KvEdCommand* pCommand, KvEdCommandContext* pContext);
  /// A command ran to its end.
  virtual void commandEnded(const KvEdCommand* pCommand, KvEdCommandContext* pContext);
  /// A command ended by a cancel (KvEdCancel or one derived from it).
  virtual void commandCancelled(const KvEdCommand* pCommand, KvEdCommandContext* pContext);
  /// A command ended by any other error.
  virtual void commandFailed(const KvEdCommand* pCommand, KvEdCommandContext* pContext);
  /// The command to run for a name that no group holds, or empty.
  virtual KvSmartPtr<KvEdCommand> unknownCommand(const KvString& commandName, KvEdCommandContext* pContext);

 protected:
  KvEdCommandStackReactor() = default;
};
