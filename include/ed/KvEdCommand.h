/// \file
/// A command belongs to a group and has a global (language-independent) name and a local
/// (translated) name; the command stack finds it by either. Implement the abstract operations, or
/// let KvEdCommand::createObject wrap a plain function.
#pragma once

#include <cstdint>

#include "rx/KvRxClassMembers.h"
#include "rx/KvRxObject.h"
#include "rx/KvSmartPtr.h"
#include "text/KvString.h"

class KvEdCommandContext;
class KvRxModule;

/// The function a command made by KvEdCommand::createObject runs.
typedef void (*KvEdCommandFunction)(KvEdCommandContext* pContext);

/// A named command that a module or the host contributes to the command stack.
class KVROOT_API KvEdCommand : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvEdCommand);

  /// The flag bit that undefine sets and clears. Nothing in the library reads it.
  static constexpr std::uint32_t kUndefined = 0x200;

  /// The name of the group the command belongs to.
  virtual KvString groupName() const = 0;
  /// The command's name in every language.
  virtual KvString globalName() const = 0;
  /// The global name, unless the command has a translated one.
  virtual KvString localName() const;
  /// Runs the command in the context.
  virtual void execute(KvEdCommandContext* pContext) = 0;
  /// The module that owns the command, or null; not counted.
  virtual const KvRxModule* module() const;
  /// Marks the command as undefined (or defined again) for hosts that hide such commands.
  virtual void undefine(bool bUndefine);
  /// The command's flag bits.
  virtual std::int32_t flags() const;

  /// A command holding the six values that runs pFunction. Its execute throws code 4
  /// (eNotImplemented) when pFunction is null; undefine sets and clears kUndefined in its flags.
  static KvSmartPtr<KvEdCommand> createObject(const KvString& groupName, const KvString& globalName,
                                              const KvString& localName, std::uint32_t flags,
                                              KvEdCommandFunction pFunction, const KvRxModule* pModule);

 protected:
  KvEdCommand() = default;
};
