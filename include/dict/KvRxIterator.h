/// \file
/// A new iterator stands on its first object, or is done at once when there is none. next() moves
/// on and says whether an object is current afterwards; object() hands out the current object
/// with one reference. Iterators of registries may hold a lock (KvRxDictionary): release them
/// promptly.
#pragma once

#include "rx/KvRxClassMembers.h"
#include "rx/KvRxObject.h"
#include "rx/KvSmartPtr.h"

/// Walks a sequence of objects.
class KVROOT_API KvRxIterator : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvRxIterator);

  /// Whether the iterator has passed its last object.
  virtual bool done() const = 0;
  /// Moves to the next object; true when there is one.
  virtual bool next() = 0;
  /// The current object. Throws KvError_InvalidIndex when done().
  virtual KvRxObjectPtr object() const = 0;
};
