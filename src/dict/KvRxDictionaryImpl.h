// The one implementation of KvRxDictionary and of its iterators, a template over the key order and
// the lock type. Its three variants are named in KvRxDictionaryFactory.h.
//
// Storage. items[i] is the entry with id i; a removed entry stays in items as a free place (value
// null, key kept) on a free list threaded through nextFree, unless it was the last item, which is
// dropped. sortedIds holds the id of every live entry, ordered by key (ties, which only setKeyAt
// can make, by id); setKeyAt marks it unsorted and the next key operation sorts it again.
//
// sortedKeys runs beside sortedIds and holds, at each position, the characters of that entry's
// key, so that a binary search reads one contiguous array instead of going through the items for
// every comparison. The characters belong to the item's KvString and stay where they are for as
// long as the item holds that key (copies of a KvString share its characters; the item's key is
// never changed in place), so the pointer is renewed exactly where an item's key is assigned:
// when an entry is added and when sortIfNeeded runs after setKeyAt.
//
// Invariants: numItems == items.length - numFree == count; sortedIds holds each live id once; the free list
// from firstFree holds numFree ids of items whose value is null and whose nextFree is not kInUse.
// A live item's nextFree is kInUse, whatever its value (a live entry may hold null).
//
// Every operation that may fail makes its allocations before it changes anything, so a thrown
// error leaves the dictionary as it was. Objects leave the dictionary through the returned smart
// pointers, so their destructors run after the operation is complete (and, for the synchronised
// variant, normally outside the lock).
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>

#include "dict/KvRxDictionary.h"
#include "error/KvError.h"
#include "rx/KvArray.h"
#include "rx/KvMutex.h"
#include "rx/KvRxObjectImpl.h"
#include "rx/KvSmartPtr.h"
#include "text/KvString.h"

// Key orders. compare is three-way, against the characters of a stored key (what the KvString
// comparisons do with their second operand anyway); operator() is the strict order.
//
// Case-sensitive variant: ordinal comparison of UTF-16 code units.
struct KvRxKeyLess {
  static int compare(const KvString& a, const KvChar* pB) { return a.compare(pB); }
  bool operator()(const KvString& a, const KvString& b) const { return a.compare(b) < 0; }
};

// Case-insensitive variants.
struct KvRxKeyLessNoCase {
  static int compare(const KvString& a, const KvChar* pB) { return a.iCompare(pB); }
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
  typedef KvArray<const KvChar*, KvMemoryAllocator<const KvChar*>> KeyArray;

  virtual ~KvBaseDictionaryImpl() = default;

  // Puts sortedIds back in key order after setKeyAt.
  virtual void sortIfNeeded()
  {
    if (m_bSorted)
      return;
    std::uint32_t* pIds = m_sortedIds.asArrayPtr();
    if (pIds != nullptr) {
      std::sort(pIds, pIds + m_sortedIds.length(), [this](std::uint32_t a, std::uint32_t b) { return idBefore(a, b); });
      const KvChar** pKeys = m_sortedKeys.asArrayPtr();
      for (std::uint32_t i = 0; i < m_sortedIds.length(); ++i)
        pKeys[i] = m_items.getPtr()[pIds[i]].key.c_str();
    }
    m_bSorted = true;
  }

  const ItemArray& items() const { return m_items; }
  const IdArray& sortedIds() const { return m_sortedIds; }
  // Counts the changes of sortedIds and of the keys, so that an iterator in key order can tell
  // that its position no longer means what it did.
  std::uint32_t changeCount() const { return m_nChanges; }

  // The first position of sortedIds whose entry does not order before key (lower bound), and
  // whether the key is there.
  bool findKey(const TKey& key, std::uint32_t& nPosition) const
  {
    const_cast<KvBaseDictionaryImpl*>(this)->sortIfNeeded();
    const KvChar* const* pKeys = m_sortedKeys.getPtr();
    const std::uint32_t nLength = m_sortedKeys.length();
    std::uint32_t nLow = 0;
    std::uint32_t nCount = nLength;
    while (nCount > 0) {
      const std::uint32_t nHalf = nCount / 2;
      if (TLess::compare(key, pKeys[nLow + nHalf]) > 0) {
        nLow += nHalf + 1;
        nCount -= nHalf + 1;
      } else {
        nCount = nHalf;
      }
    }
    nPosition = nLow;
    return nLow < nLength && TLess::compare(key, pKeys[nLow]) >= 0;
  }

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

  // The order of sortedIds: by key, ties by id.
  bool idBefore(std::uint32_t a, std::uint32_t b) const
  {
    const TKey& keyA = m_items.getPtr()[a].key;
    const TKey& keyB = m_items.getPtr()[b].key;
    if (m_less(keyA, keyB))
      return true;
    return !m_less(keyB, keyA) && a < b;
  }

  // Both sorted arrays, for one more entry than they hold, so that the insertion that follows
  // cannot fail half way.
  void reserveSorted()
  {
    m_sortedIds.reserve(m_sortedIds.length() + 1);
    m_sortedKeys.reserve(m_sortedKeys.length() + 1);
  }
  void insertSorted(std::uint32_t nPosition, std::uint32_t nId)
  {
    m_sortedIds.insertAt(nPosition, nId);
    m_sortedKeys.insertAt(nPosition, m_items.getPtr()[nId].key.c_str());
    ++m_nChanges;
  }
  void removeSorted(std::uint32_t nPosition)
  {
    m_sortedIds.removeAt(nPosition);
    m_sortedKeys.removeAt(nPosition);
    ++m_nChanges;
  }

  bool m_bSorted = true;
  ItemArray m_items;
  IdArray m_sortedIds;
  KeyArray m_sortedKeys;
  std::uint32_t m_nChanges = 0;
  TLess m_less;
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
    std::uint32_t nPosition = 0;
    if (!this->findKey(key, nPosition))
      return KvRxObjectPtr();
    return itemAtPosition(nPosition).value;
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
    std::uint32_t nPosition = 0;
    std::uint32_t nId = 0;
    KvRxObjectPtr previous;
    if (this->findKey(key, nPosition)) {
      nId = this->m_sortedIds.getPtr()[nPosition];
      previous = pObject;
      std::swap(previous, this->m_items.at(nId).value);
    } else {
      this->reserveSorted();
      if (m_nNumFree > 0) {
        nId = m_nFirstFree;
        Item& item = this->m_items.at(nId);
        item.key = key;
        item.value = pObject;
        m_nFirstFree = item.nextFree;
        item.nextFree = Item::kInUse;
        --m_nNumFree;
      } else {
        nId = this->m_items.length();
        this->m_items.append(Item(key, pObject));
      }
      this->insertSorted(nPosition, nId);
      addToCount(1);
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
    this->m_items.at(nId).key = key;
    this->m_bSorted = false;
    ++this->m_nChanges;
    return true;
  }

  KvRxObjectPtr remove(std::uint32_t nId) override
  {
    Guard guard(m_lock);
    if (nId >= this->m_items.length() || !this->m_items.getPtr()[nId].isLive())
      return KvRxObjectPtr();
    // The entry's own position, even when setKeyAt gave another entry the same key.
    const Item& item = this->m_items.getPtr()[nId];
    return removeAtPosition(this->positionOf(item.key, nId, false));
  }

  KvRxObjectPtr remove(const KvString& key) override
  {
    Guard guard(m_lock);
    std::uint32_t nPosition = 0;
    if (!this->findKey(key, nPosition))
      return KvRxObjectPtr();
    return removeAtPosition(nPosition);
  }

  bool has(std::uint32_t nId) const override
  {
    Guard guard(m_lock);
    return nId < this->m_items.length() && !this->m_items.getPtr()[nId].value.isNull();
  }

  bool has(const KvString& key) const override
  {
    Guard guard(m_lock);
    std::uint32_t nPosition = 0;
    return this->findKey(key, nPosition);
  }

  std::uint32_t idOf(const KvString& key) const override
  {
    Guard guard(m_lock);
    std::uint32_t nPosition = 0;
    return this->findKey(key, nPosition) ? this->m_sortedIds.getPtr()[nPosition] : kNoId;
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
  const Item& itemAtPosition(std::uint32_t nPosition) const
  {
    return this->m_items.getPtr()[this->m_sortedIds.getPtr()[nPosition]];
  }

  KvRxObjectPtr removeAtPosition(std::uint32_t nPosition)
  {
    const std::uint32_t nId = this->m_sortedIds.getPtr()[nPosition];
    KvRxObjectPtr result = this->m_items.getPtr()[nId].value;
    if (nId + 1 == this->m_items.length()) {
      this->m_items.removeAt(nId);
    } else {
      Item& item = this->m_items.at(nId);
      item.value = nullptr;
      item.nextFree = m_nFirstFree;
      m_nFirstFree = nId;
      ++m_nNumFree;
    }
    this->removeSorted(nPosition);
    addToCount(-1);
    return result;
  }

  // Writers are serialised (by the lock, or by the one thread of the unsynchronised variants), so a
  // plain load and store suffice; only the readers of numItems need the atomic.
  void addToCount(int nDelta)
  {
    m_nCount.store(m_nCount.load(std::memory_order_relaxed) + std::uint32_t(nDelta), std::memory_order_relaxed);
  }

  mutable TLock m_lock;
  // 0xFFFFFFFE while the free list is empty, so that no free item's nextFree reads as kInUse.
  std::uint32_t m_nFirstFree = std::uint32_t(-2);
  std::uint32_t m_nNumFree = 0;
  std::atomic<std::uint32_t> m_nCount{0};
};
