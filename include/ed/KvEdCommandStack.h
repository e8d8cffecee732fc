/// \file
/// Commands are grouped. Group names compare with case (code unit by code unit); within a group,
/// global and local names compare without regard to case, and each must be unique. Groups are
/// searched from the most recently created to the oldest. A group exists while it holds a command:
/// the first addCommand for its name creates it, the removeCmd that empties it or removeGroup
/// removes it. The stack holds the counted references to its commands; a command's module is not
/// counted, and a module removes its commands itself (removeGroup in its uninitApp, say).
///
/// The runtime's stack is stored in the system registry under "KVRX_REGISTERED_COMMANDS";
/// kvedRegCmds() returns it.
///
/// Running a command (executeCommand): the root extension's onCommandStart, then commandWillStart,
/// then the root extension's cancelCommand, which may veto the command (commandCancelled, nothing
/// run). Then execute; commandEnded when it returns. When execute or a commandEnded handler
/// throws:
///   KvEdCancel (and its derived input exceptions): commandCancelled, then the cancel is thrown
///       again as a KvEdCancel;
///   any other KvError: commandFailed, then a plain KvError with the same context is thrown;
///   anything else: commandFailed, and the exception passes on unchanged.
/// A KvError thrown by a commandCancelled or commandFailed handler replaces the first error, which
/// becomes its previous error.
///
/// Iterators, and the group dictionaries the group iterator hands out, keep what they walk alive:
/// the stack, or a group that is removed meanwhile.
///
/// The stack takes no lock: use one stack from one thread at a time.
#pragma once

#include <cstdint>

#include "dict/KvRxIterator.h"
#include "ed/KvEdCommand.h"
#include "ed/KvEdCommandStackReactor.h"
#include "module/CFxRootExtension.h"
#include "rx/KvArray.h"
#include "rx/KvObjectsAllocator.h"
#include "rx/KvRxClassMembers.h"
#include "rx/KvRxObject.h"
#include "rx/KvSmartPtr.h"
#include "text/KvString.h"

class KvEdCommandContext;
class KvRxModule;

/// The registry of named commands that modules contribute and the host runs.
class KVROOT_API KvEdCommandStack : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvEdCommandStack);

  /// The lookupFlags bits: global names, local names, or both (local names first).
  enum LookupFlags : std::int32_t { kGlobalNames = 1, kLocalNames = 2, kBoth = 3 };

  /// Appends the reactor unless it is listed already (compared by identity). Code 20
  /// (eNullObjectPointer) for null.
  virtual void addReactor(KvEdCommandStackReactor* pReactor) = 0;
  /// Removes its first occurrence; nothing when it is not listed.
  virtual void removeReactor(KvEdCommandStackReactor* pReactor) = 0;
  /// A copy of the reactor list sharing its storage.
  virtual KvEdCommandStackReactorArray getReactors() const = 0;
  /// Makes a command (KvEdCommand::createObject) and adds it. A null module means the module whose
  /// initApp is running (kvrxLoadingModule), so that a module's commands name it. The result is
  /// not counted: the stack holds the command's references.
  virtual KvEdCommand* addCommand(const KvString& groupName, const KvString& globalName, const KvString& localName,
                                  std::uint32_t flags, KvEdCommandFunction pFunction, const KvRxModule* pModule);
  /// Adds the command to its group (made when missing), then tells the reactors commandAdded.
  /// Code 27 (eDuplicateName) when the group has its global or its local name already; the group
  /// stays as it was.
  virtual void addCommand(const KvEdCommand* pCommand) = 0;
  /// The commands of the group in id order of their global names. Code 38 (eInvalidKey) for a
  /// group that does not exist.
  virtual KvSmartPtr<KvRxIterator> newCmdIterator(const KvString& groupName) const = 0;
  /// The commands of every group, group by group in the order the groups were made (ids of
  /// removed groups are reused).
  virtual KvSmartPtr<KvRxIterator> newCmdIterator() const = 0;
  /// The groups from the newest to the oldest; object() is the group's dictionary of commands by
  /// global name. A walk that reaches a group removed meanwhile ends after it. Beware: this
  /// iterator's next() returns true when the walk has ended (what done() returns afterwards), the
  /// inverse of every other iterator: walk it with `for (; !it->done(); it->next())`.
  virtual KvSmartPtr<KvRxIterator> newGroupIterator() const = 0;
  /// The command of the name in the group (empty group name: in the first group, newest first,
  /// that has it); local names before global names when both are searched. Empty when nothing is
  /// found or the group does not exist.
  virtual KvSmartPtr<KvEdCommand> lookupCmd(const KvString& commandName, std::int32_t lookupFlags = kBoth,
                                            const KvString& groupName = KvString::kEmpty) const = 0;
  /// Looks the command up, else asks the reactors' unknownCommand, and runs what it finds. A name
  /// nobody knows is not an error: nothing happens.
  virtual void executeCommand(const KvString& commandName, KvEdCommandContext* pContext,
                              std::int32_t lookupFlags = kBoth, const KvString& groupName = KvString::kEmpty) = 0;
  /// Runs pCommand in pContext, as executeCommand by name does with the command it finds.
  virtual void executeCommand(KvEdCommand* pCommand, KvEdCommandContext* pContext) = 0;
  /// removeCmd(groupName(), globalName()).
  virtual void removeCmd(const KvEdCommand* pCommand) = 0;
  /// Tells the reactors commandWillBeRemoved, then removes both names; the group goes with its last
  /// command. Code 5 (eInvalidInput) for a missing group or name, or a local name under which
  /// another command (or none) is registered.
  virtual void removeCmd(const KvString& groupName, const KvString& globalName) = 0;
  /// Tells the reactors commandWillBeRemoved for each command, then removes the group; nothing for
  /// a group that does not exist.
  virtual void removeGroup(const KvString& groupName) = 0;

 protected:
  KvEdCommandStack() = default;
};

/// The system registry key under which the runtime stores its command stack.
constexpr const KvChar* kKvedRegisteredCommandsKey = u"KVRX_REGISTERED_COMMANDS";
/// The runtime's command stack: the system registry's "KVRX_REGISTERED_COMMANDS" entry, or empty
/// when there is none (or it is no command stack). Code 254 (eRuntimeNotInitialized) without a
/// runtime, like every function of the system registry.
KVROOT_API KvSmartPtr<KvEdCommandStack> kvedRegCmds();
/// Asks the stack's reactors for a command of the name, as executeCommand does for a name nobody
/// registered: in list order, the first non-empty answer; empty when none answers. Code 20
/// (eNullObjectPointer) for a null stack.
KVROOT_API KvSmartPtr<KvEdCommand> kvedFireUnknownCommand(KvEdCommandStack* pStack, const KvString& commandName,
                                                          KvEdCommandContext* pContext);
