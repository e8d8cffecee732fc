/// \file
/// Declares KvSelectionSet.
#pragma once

#include <cstdint>

#include "gi/KvGiKitTypes.h"
#include "gi/KvSelectionSetIterator.h"
#include "rx/KvRxClassMembers.h"
#include "rx/KvRxObject.h"

class KvDbSelectionMethod;

/// The objects a selection picked, each with the method that picked it.
class KVROOT_API KvSelectionSet : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvSelectionSet);

  /// The numEntities property.
  virtual std::uint32_t numEntities() const = 0;
  /// The newIterator property.
  virtual KvSmartPtr<KvSelectionSetIterator> newIterator() const = 0;
  /// Whether pId is in the set.
  virtual bool isMember(const KvDbStub* pId) const = 0;
  /// Adds pId, selected by pMethod when given.
  virtual void append(KvDbStub* pId, const KvDbSelectionMethod* pMethod = nullptr) = 0;
  /// Removes pId.
  virtual void remove(const KvDbStub* pId) = 0;
  /// Removes every member.
  virtual void clear() = 0;
};
