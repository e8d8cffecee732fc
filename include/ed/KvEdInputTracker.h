/// \file
/// The input trackers: objects a prompt is given so that they can follow the input while the user
/// enters it (a string tracker for KvEdUserIO::getString, for instance).
///
/// The library defines the classes and their descriptors only; what they track and how a host's
/// user input calls them belong to the host. kvrxInitialize does not register them: a host that
/// needs their descriptors calls rxInit, a base class before its derived classes, and rxUninit in
/// the reverse order. None can be created through its descriptor.
#pragma once

#include "rx/KvRxClassMembers.h"
#include "rx/KvRxObject.h"

/// The base of the input trackers.
class KVROOT_API KvEdInputTracker : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvEdInputTracker);

 protected:
  KvEdInputTracker() = default;
};

/// Follows integer input.
class KVROOT_API KvEdIntegerTracker : public KvEdInputTracker {
  KV_RX_DECLARE_MEMBERS(KvEdIntegerTracker);

 protected:
  KvEdIntegerTracker() = default;
};

/// Follows real number input.
class KVROOT_API KvEdRealTracker : public KvEdInputTracker {
  KV_RX_DECLARE_MEMBERS(KvEdRealTracker);

 protected:
  KvEdRealTracker() = default;
};

/// Follows text input (KvEdUserIO::getString).
class KVROOT_API KvEdStringTracker : public KvEdInputTracker {
  KV_RX_DECLARE_MEMBERS(KvEdStringTracker);

 protected:
  KvEdStringTracker() = default;
};

/// Follows point input.
class KVROOT_API KvEdPointTracker : public KvEdInputTracker {
  KV_RX_DECLARE_MEMBERS(KvEdPointTracker);

 protected:
  KvEdPointTracker() = default;
};

/// Follows point input that has a default point.
class KVROOT_API KvEdPointDefTracker : public KvEdPointTracker {
  KV_RX_DECLARE_MEMBERS(KvEdPointDefTracker);

 protected:
  KvEdPointDefTracker() = default;
};

/// Follows colour input.
class KVROOT_API KvEdColorTracker : public KvEdInputTracker {
  KV_RX_DECLARE_MEMBERS(KvEdColorTracker);

 protected:
  KvEdColorTracker() = default;
};
