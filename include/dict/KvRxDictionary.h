// KvRxDictionary: text keys to objects, each entry with a small integer id fixed for its life.
//
// Every registry of the runtime is such a dictionary. Keys order case-sensitively or ignoring
// case (isCaseSensitive); lookups by key are binary searches, lookups by id direct indexing. Ids
// of removed entries are reused for new keys, the most recently freed first. The dictionary holds
// one reference to each stored object. A null object is stored like any other (the entry exists,
// but iterators pass over it and has(id) is false for it).
//
// Synchronised dictionaries (the system registry, the class and service dictionaries) hold their
// lock during each operation and for the whole life of each of their iterators: while a thread
// holds an iterator, every other thread that touches the dictionary waits. The holder may still
// call the dictionary. Release such iterators promptly, and on the thread that created them.
#pragma once

#include <cstdint>

#include "dict/KvRxDictionaryIterator.h"
#include "rx/KvRxClass.h"
#include "rx/KvSmartPtr.h"
#include "text/KvString.h"

namespace KvRx {
// The order of a dictionary iterator. createIterator yields null for any other value.
enum IterationOrder {
  kByKey = 0,        // ascending key order
  kById = 1,         // ascending ids
  kByIdReversed = 2  // descending ids
};
}  // namespace KvRx

class KVROOT_API KvRxDictionary : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvRxDictionary);

  // The id returned by idOf for a key that is not there.
  static constexpr std::uint32_t kNoId = 0xFFFFFFFFu;

  // A capacity hint; the dictionaries of the library ignore it.
  virtual void reserve(std::uint32_t nCapacity);
  // The object of the entry with this id; null for an id that is not in use.
  virtual KvRxObjectPtr getAt(std::uint32_t nId) const = 0;
  virtual KvRxObjectPtr getAt(const KvString& key) const = 0;
  // Replaces the object of entry nId and returns the previous one. Throws code 26 (eKeyNotFound)
  // for an id that is not in use.
  virtual KvRxObjectPtr setAt(std::uint32_t nId, KvRxObject* pObject) = 0;
  // Stores pObject under key: returns the previous object (null for a new key) and writes the
  // entry's id to pId when given. An existing entry keeps its key as first stored.
  virtual KvRxObjectPtr setAt(const KvString& key, KvRxObject* pObject, std::uint32_t* pId = nullptr) = 0;
  // Gives entry nId a new key; false for an id beyond the entries. Another entry with the same
  // key is not looked for.
  virtual bool setKeyAt(std::uint32_t nId, const KvString& key) = 0;
  // Removes the entry and returns its object; null when there is none.
  virtual KvRxObjectPtr remove(std::uint32_t nId) = 0;
  virtual KvRxObjectPtr remove(const KvString& key) = 0;
  // Whether the id's entry exists and holds an object.
  virtual bool has(std::uint32_t nId) const = 0;
  virtual bool has(const KvString& key) const = 0;
  // The key's id, or kNoId.
  virtual std::uint32_t idOf(const KvString& key) const = 0;
  // The key of entry nId (a removed entry keeps its last key until the id is reused). Throws
  // KvError_InvalidIndex for an id beyond the entries.
  virtual KvString keyOf(std::uint32_t nId) const = 0;
  virtual std::uint32_t numItems() const = 0;
  // A new iterator standing on its first entry; null for an order outside KvRx::IterationOrder.
  virtual KvSmartPtr<KvRxDictionaryIterator> createIterator(KvRx::IterationOrder order = KvRx::kById) const = 0;
  virtual bool isCaseSensitive() const = 0;
};
