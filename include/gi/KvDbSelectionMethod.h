/// \file
/// Declares KvDbSelectionMethod.
#pragma once

#include <cstdint>

#include "rx/KvRxClassMembers.h"
#include "rx/KvRxObject.h"

/// How an object of a selection set was picked. Not registered by the runtime:
/// a module that uses it calls its rxInit.
class KVROOT_API KvDbSelectionMethod : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvDbSelectionMethod);

  /// The kind of pick, in the selecting module's numbering.
  virtual std::int32_t mode() const = 0;
};
