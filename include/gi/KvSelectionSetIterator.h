/// \file
/// Declares KvSelectionSetIterator.
#pragma once

#include "gi/KvGiKitTypes.h"
#include "rx/KvRxClassMembers.h"
#include "rx/KvRxObject.h"

class KvDbSelectionMethod;

/// Walks the objects of a selection set, each with the method that picked
/// it.
class KVROOT_API KvSelectionSetIterator : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvSelectionSetIterator);

  /// The done property.
  virtual bool done() const = 0;
  /// Steps to the next member.
  virtual void next() = 0;
  /// The objectId property.
  virtual KvDbStub* objectId() const = 0;
  /// How the current object was picked; null when the set does not say.
  virtual KvSmartPtr<KvDbSelectionMethod> method() const = 0;
};
