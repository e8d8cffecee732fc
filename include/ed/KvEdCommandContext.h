/// \file
/// The command stack hands the context given to executeCommand to the command's execute and to
/// the command reactors; the library never calls the context itself. Hosts implement every
/// operation.
#pragma once

#include "rx/KvRxClassMembers.h"
#include "rx/KvRxObject.h"
#include "rx/KvSmartPtr.h"
#include "text/KvString.h"

class KvEdUserIO;
class KvEdFunctionIO;

/// What a running command reaches the host through.
class KVROOT_API KvEdCommandContext : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvEdCommandContext);

  /// The input channel of the user who runs the command.
  virtual KvEdUserIO* userIO() = 0;
  /// The channel of a command run as a function (by a Lisp engine, say); may be null.
  virtual KvEdFunctionIO* funcIO() = 0;
  /// The host's database the command works on, if any.
  virtual KvRxObject* baseDatabase() = 0;
  /// Data a command keeps in the context under a key of its choice, for itself or later commands.
  virtual void setArbitraryData(const KvString& key, KvRxObject* pData) = 0;
  /// The data kept under key; empty when there is none.
  virtual KvRxObjectPtr arbitraryData(const KvString& key) const = 0;

 protected:
  KvEdCommandContext() = default;
};
