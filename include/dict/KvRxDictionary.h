/// \file
/// Every registry of the runtime is such a dictionary. Keys order case-sensitively (ordinal
/// comparison of UTF-16 code units) or ignoring case (isCaseSensitive); lookups by key are binary
/// searches, lookups by id direct indexing. Ids of removed entries are reused for new keys, the
/// most recently freed first. The dictionary holds one reference to each stored object.
///
/// An entry may hold null (setAt with a null object): it exists for the key operations and counts
/// in numItems, but has(id) is false for it and iterators pass over it.
///
/// Iterators stand on their first entry when created. Changing the dictionary while iterating is
/// allowed, and every entry present and unchanged throughout a walk is visited exactly once. In the
/// id orders a position is an id, which never moves (after removing the entry an iterator stands
/// on, call next() before reading it again). An iterator in key order remembers its entry: after a
/// change it still reads that entry (or the first after it, when it is gone), and next() goes on at
/// the first entry ordering after it.
///
/// Synchronised dictionaries (the system registry, the class and service dictionaries) hold their
/// lock during each operation and for the whole life of each of their iterators: while a thread
/// holds an iterator, every other thread that touches the dictionary waits. The holder may still
/// call the dictionary. Release such iterators promptly, and on the thread that created them.
/// numItems, createIterator and isCaseSensitive take no lock in the operation itself: numItems reads
/// a count kept atomically, so it answers at once even while another thread holds an iterator
/// (createIterator then waits in the new iterator, which takes the lock).
#pragma once

#include <cstdint>

#include "dict/KvRxDictionaryIterator.h"
#include "rx/KvRxClassMembers.h"
#include "rx/KvSmartPtr.h"
#include "text/KvString.h"

namespace KvRx {
/// The order of a dictionary iterator. createIterator yields null for any other value.
enum IterationOrder {
  kByKey = 0,        ///< ascending key order
  kById = 1,         ///< ascending ids
  kByIdReversed = 2  ///< descending ids
};
}  // namespace KvRx

/// Text keys to objects, each entry with a small integer id fixed for its life.
class KVROOT_API KvRxDictionary : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvRxDictionary);

  /// The id returned by idOf for a key that is not there.
  static constexpr std::uint32_t kNoId = 0xFFFFFFFFu;

  /// A capacity hint; the dictionaries of the library ignore it.
  virtual void reserve(std::uint32_t nCapacity);
  /// The object of entry nId; null for an id that is not in use.
  virtual KvRxObjectPtr getAt(std::uint32_t nId) const = 0;
  /// The object stored under key; null when there is none.
  virtual KvRxObjectPtr getAt(const KvString& key) const = 0;
  /// Replaces the object of entry nId (null included) and returns the previous one. The key stays.
  /// Throws code 26 (eKeyNotFound) for an id that is not in use: beyond the entries, or removed
  /// and not yet reused.
  virtual KvRxObjectPtr setAt(std::uint32_t nId, KvRxObject* pObject) = 0;
  /// Stores pObject under key: returns the previous object (null for a new key) and writes the
  /// entry's id to pId when given. An existing entry keeps its key as first stored.
  virtual KvRxObjectPtr setAt(const KvString& key, KvRxObject* pObject, std::uint32_t* pId = nullptr) = 0;
  /// Gives entry nId a new key; false for an id beyond the entries. Another entry with the same key
  /// is not looked for: the key operations then find the one with the lower id.
  virtual bool setKeyAt(std::uint32_t nId, const KvString& key) = 0;
  /// Removes the entry and returns its object; null when there is none.
  virtual KvRxObjectPtr remove(std::uint32_t nId) = 0;
  /// Removes the entry with this key and returns its object; null when there is none.
  virtual KvRxObjectPtr remove(const KvString& key) = 0;
  /// Whether entry nId exists and holds an object.
  virtual bool has(std::uint32_t nId) const = 0;
  /// Whether an entry has this key.
  virtual bool has(const KvString& key) const = 0;
  /// The key's id, or kNoId.
  virtual std::uint32_t idOf(const KvString& key) const = 0;
  /// The key of entry nId (a removed entry keeps its last key until the id is reused). Throws
  /// KvError_InvalidIndex for an id beyond the entries.
  virtual KvString keyOf(std::uint32_t nId) const = 0;
  /// The number of entries. Never waits: on a synchronised dictionary it is the count as of the
  /// last completed change.
  virtual std::uint32_t numItems() const = 0;
  /// A new iterator standing on its first entry; null for an order outside KvRx::IterationOrder.
  virtual KvSmartPtr<KvRxDictionaryIterator> createIterator(KvRx::IterationOrder order = KvRx::kById) const = 0;
  /// Whether keys compare case-sensitively.
  virtual bool isCaseSensitive() const = 0;
};
