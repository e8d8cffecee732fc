// The one implementation of KvRxDictionary and of its iterators, a template over the key order and
// the lock type. Its three variants are named in KvRxDictionaryFactory.h.
//
// Storage. items[i] is the entry with id i; a removed entry stays in items as a free place (value
// null, key kept) on a free list threaded through nextFree, unless it was the last item, which is
// dropped.
//
// Keys are found through a hash index (KvRxKeyIndex) of every live entry, under a hash that agrees
// with the key order: keys the order finds equal hash alike, so a lookup costs one hash, about one
// slot and one key comparison, whatever the size. The key order itself, sortedIds (the live ids by
// key, ties, which only setKeyAt can make, by id), is built when it is first asked for: by an
// iterator in key order, or by one that must find its place again after a change. From then on it
// is kept: changes only note what they did (each item's orderState, the ids added or given a new
// key in pendingIds, the count of ids in sortedIds that no longer belong there), and the next walk
// drops what no longer belongs, sorts the few pending ids and merges them in, in O(n + k log k).
// When pending ids outnumber the items, the order is dropped and later built again from scratch.
//
// Invariants: numItems == items.length - numFree == count; the index holds each live id once,
// under the hash of its key and with the address of its key's characters (valid while the item
// holds that key: copies of a KvString share its characters and an item's key is only ever
// assigned, so the address is renewed exactly where a key is assigned); the free list from
// firstFree holds numFree ids of items whose value is null and whose nextFree is not kInUse. A live
// item's nextFree is kInUse, whatever its value (a live entry may hold null). While sorted,
// sortedIds holds each live id once, in key order. While the order is kept, orderState has one
// state per item, every id whose state is kInOrder is in sortedIds once, and every id whose state
// is kPending is in pendingIds.
//
// Every operation that may fail makes its allocations before it changes anything, so a thrown
// error leaves the dictionary as it was. Objects leave the dictionary through the returned smart
// pointers, so their destructors run after the operation is complete (and, for the synchronised
// variant, normally outside the lock).
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <utility>

#include "dict/KvRxDictionary.h"
#include "dict/KvRxKeyIndex.h"
#include "error/KvAssert.h"
#include "error/KvError.h"
#include "rx/KvArray.h"
#include "rx/KvMutex.h"
#include "rx/KvRxObjectImpl.h"
#include "rx/KvSmartPtr.h"
#include "text/KvString.h"

// Key orders. compare is three-way, against the characters of a stored key (what the KvString
// comparisons do with their second operand anyway); hash agrees with it (keys that compare equal
// hash alike: it is the platform's hash for the comparison, exported so that code built outside
// the library, its tests among them, hashes as the library does); operator() is the strict order.
//
// Case-sensitive variant: ordinal comparison of UTF-16 code units.
struct KVROOT_API KvRxKeyLess {
  static int compare(const KvString& a, const KvChar* pB) { return a.compare(pB); }
  static std::uint32_t hash(const KvString& key);
  bool operator()(const KvString& a, const KvString& b) const { return a.compare(b) < 0; }
};

// Case-insensitive variants: the platform's comparison ignoring case, and its hash.
struct KVROOT_API KvRxKeyLessNoCase {
  static int compare(const KvString& a, const KvChar* pB) { return a.iCompare(pB); }
  static std::uint32_t hash(const KvString& key);
  bool operator()(const KvString& a, const KvString& b) const { return a.iCompare(b) < 0; }
};

struct KvRxDictionaryItemImpl {
  // nextFree of an item in use.
  static constexpr std::uint32_t kInUse = 0xFFFFFFFFu;

  KvRxDictionaryItemImpl() = default;
  KvRxDictionaryItemImpl(const KvString& keyIn, KvRxObject* pValue) : key(keyIn), value(pValue) {}

  bool isLive() const { return nextFree == kInUse; }

  KvString key;
  KvRxObjectPtr value;
  std::uint32_t nextFree = kInUse;
};

template <class TKey, class TValue, class TLess, class TItem>
class KvBaseDictionaryImpl {
 public:
  typedef KvArray<TItem> ItemArray;
  typedef KvArray<std::uint32_t, KvMemoryAllocator<std::uint32_t>> IdArray;

  static constexpr std::uint32_t kNoId = KvRxKeyIndex::kNone;

  virtual ~KvBaseDictionaryImpl() = default;

  // Brings sortedIds up to date with every change since it was last sorted.
  virtual void sortIfNeeded()
  {
    if (m_bSorted)
      return;
    if (m_bOrderKept)
      mergePending();
    else
      buildOrder();
    m_bSorted = true;
  }

  const ItemArray& items() const { return m_items; }
  // The live ids in key order; read it after sortIfNeeded.
  const IdArray& sortedIds() const { return m_sortedIds; }
  // Counts the changes of the key order, so that an iterator in key order can tell that its
  // position no longer means what it did.
  std::uint32_t changeCount() const { return m_nChanges; }

  // The id of the live entry with the key (the lowest, when setKeyAt gave several entries equal
  // keys), or kNoId.
  std::uint32_t findId(const TKey& key) const { return findId(key, TLess::hash(key)); }

  // The first position of sortedIds whose entry does not order before the entry (key, nId), in
  // the order of sortIfNeeded (bPast false), or that orders after it (bPast true). The entry
  // itself need not exist any more.
  std::uint32_t positionOf(const TKey& key, std::uint32_t nId, bool bPast) const
  {
    const_cast<KvBaseDictionaryImpl*>(this)->sortIfNeeded();
    const TItem* pItems = m_items.getPtr();
    const std::uint32_t* pIds = m_sortedIds.getPtr();
    const std::uint32_t* pFound = std::partition_point(pIds, pIds + m_sortedIds.length(), [&](std::uint32_t nOther) {
      const TKey& otherKey = pItems[nOther].key;
      if (m_less(otherKey, key))
        return true;
      return !m_less(key, otherKey) && (bPast ? nOther <= nId : nOther < nId);
    });
    return std::uint32_t(pFound - pIds);
  }

 protected:
  KvBaseDictionaryImpl() = default;

  std::uint32_t findId(const TKey& key, std::uint32_t nHash) const
  {
    return m_index.find(
        nHash, [&key](const KvChar* pStored, std::uint32_t) { return TLess::compare(key, pStored) == 0; },
        m_bDuplicates);
  }

  // The order of sortedIds: by key, ties by id.
  bool idBefore(std::uint32_t nA, std::uint32_t nB) const
  {
    const TKey& keyA = m_items.getPtr()[nA].key;
    const TKey& keyB = m_items.getPtr()[nB].key;
    if (m_less(keyA, keyB))
      return true;
    return !m_less(keyB, keyA) && nA < nB;
  }

  // The key order's bookkeeping. Each hook runs after the change it notes; orderReserve runs
  // before, so that the hook cannot fail.
  void orderReserve(bool bNewItem)
  {
    if (!m_bOrderKept)
      return;
    if (m_pendingIds.length() > m_items.length()) {
      forgetOrder();
      return;
    }
    m_pendingIds.reserve(m_pendingIds.length() + 1);
    if (bNewItem)
      m_orderState.reserve(m_items.length() + 1);
  }
  // Entry nId was added, or was given a new key.
  void orderAdded(std::uint32_t nId)
  {
    m_bSorted = false;
    ++m_nChanges;
    if (!m_bOrderKept)
      return;
    if (nId == m_orderState.length())
      m_orderState.append(kOutOfOrder);
    std::uint8_t& state = m_orderState.asArrayPtr()[nId];
    if (state == kInOrder)
      ++m_nStale;
    if (state != kPending) {
      state = kPending;
      m_pendingIds.append(nId);
    }
  }
  // Entry nId was removed; bDropped when its item went too (the last one).
  void orderRemoved(std::uint32_t nId, bool bDropped)
  {
    m_bSorted = false;
    ++m_nChanges;
    if (!m_bOrderKept)
      return;
    if (m_orderState.getPtr()[nId] == kInOrder)
      ++m_nStale;
    m_orderState.asArrayPtr()[nId] = kOutOfOrder;
    if (bDropped)
      m_orderState.removeAt(nId);
  }

  // The invariants of the index and the key order (see the top of this file), for nLive live
  // entries, checked in builds without NDEBUG. It walks every entry, so it runs only at the changes
  // numbered by a power of two, which keeps its cost over a dictionary's life at O(n log n).
  void checkIndexAndOrder(std::uint32_t nLive) const
  {
#ifndef NDEBUG
    if ((m_nChanges & (m_nChanges - 1)) != 0)
      return;
    const TItem* pItems = m_items.getPtr();
    const std::uint32_t nItems = m_items.length();
    KV_ASSERT(m_index.size() == nLive);
    for (std::uint32_t nId = 0; nId < nItems; ++nId) {
      if (pItems[nId].isLive())
        KV_ASSERT(m_index.find(
                      TLess::hash(pItems[nId].key),
                      [&](const KvChar* pKey, std::uint32_t nOther) {
                        return nOther == nId && pKey == pItems[nId].key.c_str();
                      },
                      false) == nId);
    }
    if (m_bSorted && nItems > 0) {
      const std::uint32_t* pIds = m_sortedIds.getPtr();
      KV_ASSERT(m_sortedIds.length() == nLive);
      for (std::uint32_t i = 0; i < m_sortedIds.length(); ++i) {
        KV_ASSERT(pIds[i] < nItems && pItems[pIds[i]].isLive());
        KV_ASSERT(i == 0 || idBefore(pIds[i - 1], pIds[i]));
      }
    }
    if (m_bOrderKept)
      checkKeptOrder();
#else
    static_cast<void>(nLive);
#endif
  }

  bool m_bSorted = true;
  ItemArray m_items;
  IdArray m_sortedIds;
  KvRxKeyIndex m_index;
  // Whether setKeyAt may have given two live entries equal keys: lookups then look on for the
  // lowest id. Cleared when the dictionary is empty.
  bool m_bDuplicates = false;
  std::uint32_t m_nChanges = 0;
  TLess m_less;

 private:
  typedef KvArray<std::uint8_t, KvMemoryAllocator<std::uint8_t>> StateArray;
  // An item's place in the kept order.
  static constexpr std::uint8_t kOutOfOrder = 0;  // free, or not in sortedIds
  static constexpr std::uint8_t kInOrder = 1;     // in sortedIds under its key
  static constexpr std::uint8_t kPending = 2;     // in pendingIds, to be merged in

  // The order from scratch: every live id, sorted.
  void buildOrder()
  {
    const std::uint32_t nItems = m_items.length();
    IdArray ids;
    ids.reserve(nItems);
    StateArray states;
    states.resize(nItems);
    const TItem* pItems = m_items.getPtr();
    for (std::uint32_t i = 0; i < nItems; ++i) {
      if (pItems[i].isLive())
        ids.append(i);
    }
    std::uint32_t* pIds = ids.asArrayPtr();
    if (pIds != nullptr) {
      std::sort(pIds, pIds + ids.length(), [this](std::uint32_t nA, std::uint32_t nB) { return idBefore(nA, nB); });
      std::uint8_t* pStates = states.asArrayPtr();
      for (std::uint32_t i = 0; i < ids.length(); ++i)
        pStates[pIds[i]] = kInOrder;
    }
    m_sortedIds = std::move(ids);
    m_orderState = std::move(states);
    m_pendingIds = IdArray();
    m_nStale = 0;
    m_bOrderKept = true;
  }

  // The kept order brought up to date: ids that left are dropped, the pending ones sorted and
  // merged in from the back.
  void mergePending()
  {
    const std::uint32_t nPending = m_pendingIds.length();
    m_sortedIds.reserve(m_sortedIds.length() + nPending);
    const std::uint32_t nStates = m_orderState.length();
    std::uint8_t* pStates = m_orderState.asArrayPtr();
    auto hasState = [&](std::uint32_t nId, std::uint8_t state) { return nId < nStates && pStates[nId] == state; };
    std::uint32_t nKept = m_sortedIds.length();
    if (m_nStale > 0) {
      std::uint32_t* pIds = m_sortedIds.asArrayPtr();
      std::uint32_t nWrite = 0;
      for (std::uint32_t i = 0; i < nKept; ++i) {
        if (hasState(pIds[i], kInOrder))
          pIds[nWrite++] = pIds[i];
      }
      nKept = nWrite;
      m_nStale = 0;
    }
    // Each pending id once: an id removed and added again is in the list twice.
    std::uint32_t* pPending = m_pendingIds.asArrayPtr();
    std::uint32_t nAdded = 0;
    for (std::uint32_t i = 0; i < nPending; ++i) {
      if (hasState(pPending[i], kPending)) {
        pStates[pPending[i]] = kInOrder;
        pPending[nAdded++] = pPending[i];
      }
    }
    auto before = [this](std::uint32_t nA, std::uint32_t nB) { return idBefore(nA, nB); };
    std::sort(pPending, pPending + nAdded, before);
    m_sortedIds.resize(nKept + nAdded);
    std::uint32_t* pIds = m_sortedIds.asArrayPtr();
    std::uint32_t nFrom = nKept;
    for (std::uint32_t nTo = nKept + nAdded; nAdded > 0;) {
      if (nFrom > 0 && before(pPending[nAdded - 1], pIds[nFrom - 1]))
        pIds[--nTo] = pIds[--nFrom];
      else
        pIds[--nTo] = pPending[--nAdded];
    }
    m_pendingIds.resize(0);
  }

#ifndef NDEBUG
  // One state per item; every id in order is in sortedIds once, every pending id in pendingIds.
  void checkKeptOrder() const
  {
    const std::uint32_t nItems = m_items.length();
    KV_ASSERT(m_orderState.length() == nItems);
    KvArray<std::uint32_t, KvMemoryAllocator<std::uint32_t>> seen;
    seen.resize(nItems, 0);
    std::uint32_t* pSeen = seen.asArrayPtr();
    for (std::uint32_t i = 0; i < m_sortedIds.length(); ++i) {
      const std::uint32_t nId = m_sortedIds.getPtr()[i];
      if (nId < nItems && m_orderState.getPtr()[nId] == kInOrder)
        KV_ASSERT(++pSeen[nId] == 1);
    }
    for (std::uint32_t i = 0; i < m_pendingIds.length(); ++i) {
      const std::uint32_t nId = m_pendingIds.getPtr()[i];
      if (nId < nItems && m_orderState.getPtr()[nId] == kPending)
        pSeen[nId] = 1;
    }
    for (std::uint32_t nId = 0; nId < nItems; ++nId) {
      if (m_orderState.getPtr()[nId] != kOutOfOrder)
        KV_ASSERT(pSeen[nId] == 1);
    }
  }
#endif

  void forgetOrder()
  {
    m_bOrderKept = false;
    m_bSorted = false;
    m_sortedIds = IdArray();
    m_pendingIds = IdArray();
    m_orderState = StateArray();
    m_nStale = 0;
  }

  bool m_bOrderKept = false;
  IdArray m_pendingIds;
  StateArray m_orderState;
  std::uint32_t m_nStale = 0;
};

// An iterator over a dictionary's entries, in one of the three orders. TSource is the dictionary
// implementation; the iterator reads its arrays live, so that it sees the changes its holder makes.
// It holds a reference to the dictionary, and its lock from creation to destruction.
//
// Changes while iterating: in the id orders a position is an id, and ids never move, so only a
// shrinking of the items needs care (a backward iterator above the new end goes on at the new last
// item). In key order positions shift with every insertion and removal, so the iterator remembers
// the entry it stands on: after a change, reading finds that entry again (or the first after it,
// when it is gone), and next() goes on at the first entry ordering after it. Every entry present
// and unchanged throughout a walk is visited exactly once.
template <class TSource, class TLock>
class KvRxDictionaryIteratorImpl : public KvRxDictionaryIterator {
 public:
  KvRxDictionaryIteratorImpl(const TSource* pSource, KvRx::IterationOrder order, TLock* pLock)
      : m_dictionary(pSource),
        m_lock(pLock),
        m_pSource(pSource),
        m_bByKey(order == KvRx::kByKey),
        m_nStep(order == KvRx::kByIdReversed ? -1 : 1)
  {
    if (m_bByKey)
      const_cast<TSource*>(m_pSource)->sortIfNeeded();
    m_nPosition = order == KvRx::kByIdReversed ? m_pSource->items().length() - 1 : 0;
    settle();
  }

  bool done() const override
  {
    follow();
    return m_nPosition >= length();
  }

  bool next() override
  {
    const std::uint32_t nLength = length();
    if (m_bByKey) {
      // After a change positions have shifted: go on at the first entry after the current one.
      if (m_nChanges != m_pSource->changeCount()) {
        m_nPosition = m_bOnEntry ? m_pSource->positionOf(m_currentKey, m_nCurrentId, true) : 0;
        settle();
        return m_nPosition < length();
      }
    } else if (m_nStep < 0 && m_nPosition != kWrapped && m_nPosition >= nLength) {
      // The items shrank below a backward iterator: the new last item is the next one down.
      m_nPosition = nLength - 1;
      settle();
      return m_nPosition < length();
    }
    if (m_nPosition >= nLength)
      return false;
    m_nPosition += std::uint32_t(m_nStep);
    settle();
    return m_nPosition < length();
  }

  KvRxObjectPtr object() const override { return item().value; }
  KvString key() const override { return item().key; }
  std::uint32_t id() const override
  {
    if (m_bByKey) {
      follow();
      return m_pSource->sortedIds().getAt(m_nPosition);
    }
    return m_nPosition;
  }

 private:
  // Where a backward iterator ends up after stepping below 0.
  static constexpr std::uint32_t kWrapped = 0xFFFFFFFFu;

  std::uint32_t length() const { return m_bByKey ? m_pSource->sortedIds().length() : m_pSource->items().length(); }
  std::uint32_t idAt(std::uint32_t nPosition) const
  {
    return m_bByKey ? m_pSource->sortedIds().getPtr()[nPosition] : nPosition;
  }
  const KvRxDictionaryItemImpl& item() const
  {
    if (done())
      throw KvError_InvalidIndex();
    return m_pSource->items().getAt(idAt(m_nPosition));
  }
  // Key order: after a change, finds the current entry again where it has moved to (or, when it
  // is gone, the first entry after it), so that reading the iterator gives what it stood on.
  void follow() const
  {
    if (m_bByKey && m_nChanges != m_pSource->changeCount()) {
      if (m_bOnEntry)
        m_nPosition = m_pSource->positionOf(m_currentKey, m_nCurrentId, false);
      else if (!m_bVisited)
        m_nPosition = 0;
      else
        m_nPosition = m_pSource->positionOf(m_currentKey, m_nCurrentId, true);
      settle();
    }
  }
  // Passes over entries holding no object, then records where the iterator stands.
  void settle() const
  {
    const std::uint32_t nLength = length();
    while (m_nPosition < nLength && m_pSource->items().getPtr()[idAt(m_nPosition)].value.isNull())
      m_nPosition += std::uint32_t(m_nStep);
    if (m_bByKey) {
      m_nChanges = m_pSource->changeCount();
      m_bOnEntry = m_nPosition < nLength;
      if (m_bOnEntry) {
        m_nCurrentId = idAt(m_nPosition);
        m_currentKey = m_pSource->items().getPtr()[m_nCurrentId].key;
        m_bVisited = true;
      }
    }
  }

  // Locks for the life of the iterator. A member, so that a failing constructor still unlocks;
  // after m_dictionary, so that it unlocks before the last reference to the dictionary (and with
  // it the lock) may go.
  class LockHolder {
   public:
    explicit LockHolder(TLock* pLock) : m_pLock(pLock) { m_pLock->lock(); }
    ~LockHolder() { m_pLock->unlock(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

   private:
    TLock* m_pLock;
  };

  KvRxObjectPtr m_dictionary;  // keeps the dictionary alive
  LockHolder m_lock;
  const TSource* m_pSource;
  bool m_bByKey;
  int m_nStep;
  // Mutable: reading an iterator in key order may first have to find its entry again (follow).
  mutable std::uint32_t m_nPosition = 0;
  // Key order only: the entry the iterator stands on, or last stood on (m_bOnEntry false once it
  // has moved past it), and the change count seen then.
  mutable bool m_bVisited = false;
  mutable bool m_bOnEntry = false;
  mutable KvString m_currentKey;
  mutable std::uint32_t m_nCurrentId = 0;
  mutable std::uint32_t m_nChanges = 0;
};

template <class TLess, class TLock>
class KvRxDictionaryImpl : public KvBaseDictionaryImpl<KvString, KvRxObjectPtr, TLess, KvRxDictionaryItemImpl>,
                           public KvRxDictionary {
  typedef KvBaseDictionaryImpl<KvString, KvRxObjectPtr, TLess, KvRxDictionaryItemImpl> Base;
  typedef KvRxDictionaryItemImpl Item;
  typedef KvMutexAutoLock<TLock> Guard;
  typedef KvRxDictionaryIteratorImpl<KvRxDictionaryImpl, TLock> Iterator;

 public:
  using KvRxDictionary::kNoId;

  KvRxDictionaryImpl() = default;

  KvRxObjectPtr getAt(std::uint32_t nId) const override
  {
    Guard guard(m_lock);
    if (nId >= this->m_items.length())
      return KvRxObjectPtr();
    return this->m_items.getPtr()[nId].value;
  }

  KvRxObjectPtr getAt(const KvString& key) const override
  {
    Guard guard(m_lock);
    const std::uint32_t nId = this->findId(key);
    if (nId == kNoId)
      return KvRxObjectPtr();
    return this->m_items.getPtr()[nId].value;
  }

  KvRxObjectPtr setAt(std::uint32_t nId, KvRxObject* pObject) override
  {
    Guard guard(m_lock);
    // A free item is not an entry: storing into it would give an object no key operation finds
    // and no numItems counts.
    if (nId >= this->m_items.length() || !this->m_items.getPtr()[nId].isLive())
      throw KvError(eKeyNotFound);
    KvRxObjectPtr previous = pObject;
    std::swap(previous, this->m_items.at(nId).value);
    return previous;
  }

  KvRxObjectPtr setAt(const KvString& key, KvRxObject* pObject, std::uint32_t* pId) override
  {
    Guard guard(m_lock);
    const std::uint32_t nHash = TLess::hash(key);
    std::uint32_t nId = this->findId(key, nHash);
    KvRxObjectPtr previous;
    if (nId != kNoId) {
      previous = pObject;
      std::swap(previous, this->m_items.at(nId).value);
    } else {
      nId = addEntry(key, nHash, pObject);
    }
    if (pId != nullptr)
      *pId = nId;
    return previous;
  }

  bool setKeyAt(std::uint32_t nId, const KvString& key) override
  {
    Guard guard(m_lock);
    if (nId >= this->m_items.length())
      return false;
    if (!this->m_items.getPtr()[nId].isLive()) {
      // Not in the index nor in the order: only keyOf shows the key until the id is reused.
      this->m_items.at(nId).key = key;
      return true;
    }
    const std::uint32_t nHash = TLess::hash(key);
    this->orderReserve(false);
    Item& item = this->m_items.at(nId);
    const std::uint32_t nOldHash = TLess::hash(item.key);
    item.key = key;
    this->m_index.erase(nOldHash, nId);
    if (this->findId(key, nHash) != kNoId)
      this->m_bDuplicates = true;
    this->m_index.insert(nHash, nId, this->m_items.getPtr()[nId].key.c_str());
    this->orderAdded(nId);
    checkInvariants();
    return true;
  }

  KvRxObjectPtr remove(std::uint32_t nId) override
  {
    Guard guard(m_lock);
    if (nId >= this->m_items.length() || !this->m_items.getPtr()[nId].isLive())
      return KvRxObjectPtr();
    return removeEntry(nId);
  }

  KvRxObjectPtr remove(const KvString& key) override
  {
    Guard guard(m_lock);
    const std::uint32_t nId = this->findId(key);
    if (nId == kNoId)
      return KvRxObjectPtr();
    return removeEntry(nId);
  }

  bool has(std::uint32_t nId) const override
  {
    Guard guard(m_lock);
    return nId < this->m_items.length() && !this->m_items.getPtr()[nId].value.isNull();
  }

  bool has(const KvString& key) const override
  {
    Guard guard(m_lock);
    return this->findId(key) != kNoId;
  }

  std::uint32_t idOf(const KvString& key) const override
  {
    Guard guard(m_lock);
    return this->findId(key);
  }

  KvString keyOf(std::uint32_t nId) const override
  {
    Guard guard(m_lock);
    return this->m_items.getAt(nId).key;
  }

  // Takes no lock, so that it never waits for a thread holding an iterator: the count is one word
  // of its own, written under the lock and read atomically.
  std::uint32_t numItems() const override { return m_nCount.load(std::memory_order_relaxed); }

  KvSmartPtr<KvRxDictionaryIterator> createIterator(KvRx::IterationOrder order) const override
  {
    if (order != KvRx::kByKey && order != KvRx::kById && order != KvRx::kByIdReversed)
      return KvSmartPtr<KvRxDictionaryIterator>();
    return KvRxObjectImpl<Iterator, KvRxDictionaryIterator>::createObject(this, order, &m_lock);
  }

  bool isCaseSensitive() const override { return this->m_less(KvString(u"A"), KvString(u"a")); }

 private:
  // A new entry for a key that is not there: the most recently freed id, or a new item.
  std::uint32_t addEntry(const KvString& key, std::uint32_t nHash, KvRxObject* pObject)
  {
    const bool bNewItem = m_nNumFree == 0;
    this->m_index.reserveOne();
    this->orderReserve(bNewItem);
    std::uint32_t nId = 0;
    if (bNewItem) {
      nId = this->m_items.length();
      // A default item filled in place: a temporary item would count the key and the value up
      // twice and down once more. The key is copied first, as its copy may fail (a locked buffer
      // is copied) and nothing may have changed then.
      KvString keyCopy(key);
      this->m_items.resize(nId + 1);
      Item& item = this->m_items.at(nId);
      item.key = std::move(keyCopy);
      item.value = pObject;
    } else {
      nId = m_nFirstFree;
      Item& item = this->m_items.at(nId);
      item.key = key;
      item.value = pObject;
      m_nFirstFree = item.nextFree;
      item.nextFree = Item::kInUse;
      --m_nNumFree;
    }
    this->m_index.insert(nHash, nId, this->m_items.getPtr()[nId].key.c_str());
    this->orderAdded(nId);
    addToCount(1);
    checkInvariants();
    return nId;
  }

  KvRxObjectPtr removeEntry(std::uint32_t nId)
  {
    const Item& item = this->m_items.getPtr()[nId];
    this->m_index.erase(TLess::hash(item.key), nId);
    KvRxObjectPtr result = item.value;
    const bool bDropped = nId + 1 == this->m_items.length();
    if (bDropped) {
      this->m_items.removeAt(nId);
    } else {
      Item& freed = this->m_items.at(nId);
      freed.value = nullptr;
      freed.nextFree = m_nFirstFree;
      m_nFirstFree = nId;
      ++m_nNumFree;
    }
    this->orderRemoved(nId, bDropped);
    addToCount(-1);
    if (this->m_items.length() == m_nNumFree)
      this->m_bDuplicates = false;
    checkInvariants();
    return result;
  }

  // The counts and the free list, after each change in builds without NDEBUG; then the index and
  // the order.
  void checkInvariants() const
  {
#ifndef NDEBUG
    const std::uint32_t nItems = this->m_items.length();
    const std::uint32_t nCount = m_nCount.load(std::memory_order_relaxed);
    KV_ASSERT(m_nNumFree <= nItems && nItems - m_nNumFree == nCount);
    if ((this->m_nChanges & (this->m_nChanges - 1)) != 0)
      return;
    std::uint32_t nFree = 0;
    for (std::uint32_t nId = m_nFirstFree; nId != kNoFreeItem && nFree <= nItems; ++nFree) {
      const Item* pItem = nId < nItems ? this->m_items.getPtr() + nId : nullptr;
      KV_ASSERT(pItem != nullptr && !pItem->isLive() && pItem->value.isNull());
      if (pItem == nullptr)
        return;
      nId = pItem->nextFree;
    }
    KV_ASSERT(nFree == m_nNumFree);
    this->checkIndexAndOrder(nCount);
#endif
  }

  // Writers are serialised (by the lock, or by the one thread of the unsynchronised variants), so a
  // plain load and store suffice; only the readers of numItems need the atomic.
  void addToCount(int nDelta)
  {
    m_nCount.store(m_nCount.load(std::memory_order_relaxed) + std::uint32_t(nDelta), std::memory_order_relaxed);
  }

  mutable TLock m_lock;
  // m_nFirstFree while the free list is empty: no free item's nextFree reads as kInUse.
  static constexpr std::uint32_t kNoFreeItem = 0xFFFFFFFEu;
  std::uint32_t m_nFirstFree = kNoFreeItem;
  std::uint32_t m_nNumFree = 0;
  std::atomic<std::uint32_t> m_nCount{0};
};
