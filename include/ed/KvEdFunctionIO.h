/// \file
/// Declares KvEdFunctionIO.
#pragma once

#include "rx/KvRxClassMembers.h"
#include "rx/KvRxObject.h"

/// The argument and result channel of a command that runs as a function. The
/// library defines the class and its descriptor only; the host defines what flows through it.
/// kvrxInitialize does not register it: a host that needs the descriptor calls rxInit.
class KVROOT_API KvEdFunctionIO : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvEdFunctionIO);

 protected:
  KvEdFunctionIO() = default;
};
