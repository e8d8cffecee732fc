/// \file
/// Declares KvRxDictionaryIterator.
#pragma once

#include <cstdint>

#include "dict/KvRxIterator.h"
#include "text/KvString.h"

/// Walks the entries of a KvRxDictionary, giving each entry's key and id
/// along with its object (KvRxDictionary::createIterator). Entries holding no object are passed
/// over.
class KVROOT_API KvRxDictionaryIterator : public KvRxIterator {
  KV_RX_DECLARE_MEMBERS(KvRxDictionaryIterator);

  /// The current entry's key. Throws KvError_InvalidIndex when done().
  virtual KvString key() const = 0;
  /// The current entry's id. An iterator in key order throws KvError_InvalidIndex when done().
  virtual std::uint32_t id() const = 0;
};
