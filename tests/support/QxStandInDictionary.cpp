/*
 * Provides the class definitions for the dictionary and its iterators, and a small dictionary that
 * keeps its entries in a vector. Slots are never erased, so an id stays tied to its slot after a
 * removal. Calls by key first turn the key into an id with find, then work on that slot. An
 * iterator keeps the mutex locked from init until its destruction, so other threads wait while its
 * own thread can go on using the dictionary.
 */
#include "QxStandInDictionary.h"

#include <mutex>
#include <vector>

#include "error/KvError.h"
#include "rx/KvRxObjectImpl.h"

KV_RX_DEFINE_ABSTRACT(KvRxIterator, KvRxObject, "KvRxIterator");
KV_RX_DEFINE_ABSTRACT(KvRxDictionaryIterator, KvRxIterator, "KvRxDictionaryIterator");
KV_RX_DEFINE_CUSTOM(KvRxDictionary, KvRxObject, "KvRxDictionary", qxtest::newStandInDictionary);

void KvRxDictionary::reserve(std::uint32_t) {}

namespace qxtest {
namespace {

class StandIn : public KvRxDictionary {
 public:
  struct Item {
    KvString key;
    KvRxObjectPtr value;
    bool used;
  };

  class Iterator : public KvRxDictionaryIterator {
   public:
    // Must run before any other use of the iterator, its destructor included, which unlocks
    // through m_pOwner. The counted m_owner keeps the dictionary and its mutex alive until after
    // that unlock. The iterator has to be destroyed on the thread that called init, because a
    // recursive mutex belongs to the thread that locked it.
    void init(const StandIn* pOwner) {
      m_owner = pOwner;
      m_pOwner = pOwner;
      m_pOwner->m_mutex.lock();
      skip();
    }
    ~Iterator() override { m_pOwner->m_mutex.unlock(); }
    bool done() const override { return m_n >= m_pOwner->m_items.size(); }
    bool next() override {
      ++m_n;
      skip();
      return !done();
    }
    KvRxObjectPtr object() const override { return m_pOwner->m_items.at(m_n).value; }
    KvString key() const override { return m_pOwner->m_items.at(m_n).key; }
    std::uint32_t id() const override { return static_cast<std::uint32_t>(m_n); }

   private:
    void skip() {
      // Tests the object and not the used flag, so a live key holding null is passed over just
      // like a removed slot.
      while (!done() && !m_pOwner->m_items[m_n].value)
        ++m_n;
    }
    KvRxObjectPtr m_owner;
    const StandIn* m_pOwner = nullptr;
    std::size_t m_n = 0;
  };

  KvRxObjectPtr getAt(std::uint32_t nId) const override {
    Lock lock(m_mutex);
    return nId < m_items.size() ? m_items[nId].value : KvRxObjectPtr();
  }
  KvRxObjectPtr getAt(const KvString& key) const override {
    Lock lock(m_mutex);
    const std::uint32_t nId = find(key);
    return nId == kNoId ? KvRxObjectPtr() : m_items[nId].value;
  }
  KvRxObjectPtr setAt(std::uint32_t nId, KvRxObject* pObject) override {
    Lock lock(m_mutex);
    if (nId >= m_items.size() || !m_items[nId].used)
      throw KvError(eKeyNotFound);
    KvRxObjectPtr old = m_items[nId].value;
    m_items[nId].value = pObject;
    return old;
  }
  KvRxObjectPtr setAt(const KvString& key, KvRxObject* pObject, std::uint32_t* pId) override {
    Lock lock(m_mutex);
    std::uint32_t nId = find(key);
    KvRxObjectPtr old;
    if (nId == kNoId) {
      // A removed slot is not reused: adding a key, removing it and adding it again gives id 0,
      // then id 1.
      nId = static_cast<std::uint32_t>(m_items.size());
      m_items.push_back(Item{key, KvRxObjectPtr(), true});
    } else {
      old = m_items[nId].value;
    }
    m_items[nId].value = pObject;
    if (pId != nullptr)
      *pId = nId;
    return old;
  }
  bool setKeyAt(std::uint32_t nId, const KvString& key) override {
    Lock lock(m_mutex);
    // Only the range is checked, so a removed slot can be renamed too. If two live slots end up
    // with the same key, find returns the lower id.
    if (nId >= m_items.size())
      return false;
    m_items[nId].key = key;
    return true;
  }
  KvRxObjectPtr remove(std::uint32_t nId) override {
    Lock lock(m_mutex);
    if (nId >= m_items.size() || !m_items[nId].used)
      return KvRxObjectPtr();
    m_items[nId].used = false;
    return std::move(m_items[nId].value);
  }
  KvRxObjectPtr remove(const KvString& key) override { return remove(idOf(key)); }
  // By id, only a stored object counts; by key, the key alone is enough. A key set to null gives
  // false here and true in the next overload.
  bool has(std::uint32_t nId) const override { return !getAt(nId).isNull(); }
  bool has(const KvString& key) const override { return idOf(key) != kNoId; }
  std::uint32_t idOf(const KvString& key) const override {
    Lock lock(m_mutex);
    return find(key);
  }
  KvString keyOf(std::uint32_t nId) const override {
    Lock lock(m_mutex);
    return m_items.at(nId).key;
  }
  std::uint32_t numItems() const override {
    Lock lock(m_mutex);
    std::uint32_t n = 0;
    for (const Item& item : m_items)
      n += item.used ? 1 : 0;
    return n;
  }
  KvSmartPtr<KvRxDictionaryIterator> createIterator(KvRx::IterationOrder) const override {
    KvSmartPtr<Iterator> pIterator = KvRxObjectImpl<Iterator>::createObject();
    pIterator->init(this);
    // Hands the one reference over: detach gives it up and kKvRxObjAttach takes it on without
    // counting again.
    return KvSmartPtr<KvRxDictionaryIterator>(pIterator.detach(), kKvRxObjAttach);
  }
  bool isCaseSensitive() const override { return false; }

 private:
  using Lock = std::lock_guard<std::recursive_mutex>;
  // Takes no lock itself, so callers must already hold m_mutex.
  std::uint32_t find(const KvString& key) const {
    for (std::size_t n = 0; n < m_items.size(); ++n) {
      if (m_items[n].used && m_items[n].key.iCompare(key) == 0)
        return static_cast<std::uint32_t>(n);
    }
    return kNoId;
  }
  // Recursive, so that a thread holding an iterator can still call the dictionary.
  mutable std::recursive_mutex m_mutex;
  std::vector<Item> m_items;
};

}  // namespace

KvSmartPtr<KvRxDictionary> newStandInDictionary()
{
  return KvSmartPtr<KvRxDictionary>(KvRxObjectImpl<StandIn>::createObject().detach(), kKvRxObjAttach);
}

}  // namespace qxtest
