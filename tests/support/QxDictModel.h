// A plain model of KvRxDictionary, for differential tests: entries in a vector indexed by id, a
// stack of freed ids, and an ordered map from each key to the live ids holding it (so that the model
// keeps up with a dictionary of a million entries). check() compares a dictionary with it through
// the public interface only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "dict/KvRxDictionary.h"
#include "text/KvString.h"

namespace qxtest {

class DictModel {
 public:
  struct Entry {
    KvString key;
    const KvRxObject* value;
    bool live;
  };

  explicit DictModel(bool bCaseSensitive) : m_bCaseSensitive(bCaseSensitive), m_live(Less{bCaseSensitive}) {}

  bool less(const KvString& a, const KvString& b) const
  {
    return (m_bCaseSensitive ? a.compare(b) : a.iCompare(b)) < 0;
  }
  bool same(const KvString& a, const KvString& b) const { return !less(a, b) && !less(b, a); }

  // The live entry with the key; the lowest id when setKeyAt made several.
  std::uint32_t find(const KvString& key) const
  {
    auto it = m_live.find(key);
    return it == m_live.end() ? KvRxDictionary::kNoId : *it->second.begin();
  }

  // Returns the previous value (null for a new key) and the entry's id.
  const KvRxObject* setAt(const KvString& key, const KvRxObject* pValue, std::uint32_t& nId)
  {
    nId = find(key);
    if (nId != KvRxDictionary::kNoId) {
      const KvRxObject* pOld = m_entries[nId].value;
      m_entries[nId].value = pValue;
      return pOld;
    }
    if (!m_free.empty()) {
      nId = m_free.back();
      m_free.pop_back();
      m_entries[nId] = Entry{key, pValue, true};
    } else {
      nId = std::uint32_t(m_entries.size());
      m_entries.push_back(Entry{key, pValue, true});
    }
    m_live[key].insert(nId);
    return nullptr;
  }
  // False when the id is not a live entry (the dictionary throws code 26).
  bool setAt(std::uint32_t nId, const KvRxObject* pValue, const KvRxObject*& pOld)
  {
    if (nId >= m_entries.size() || !m_entries[nId].live)
      return false;
    pOld = m_entries[nId].value;
    m_entries[nId].value = pValue;
    return true;
  }
  bool setKeyAt(std::uint32_t nId, const KvString& key)
  {
    if (nId >= m_entries.size())
      return false;
    if (m_entries[nId].live) {
      unlist(nId);
      m_live[key].insert(nId);
    }
    m_entries[nId].key = key;
    return true;
  }
  const KvRxObject* remove(std::uint32_t nId)
  {
    if (nId >= m_entries.size() || !m_entries[nId].live)
      return nullptr;
    const KvRxObject* pOld = m_entries[nId].value;
    unlist(nId);
    if (nId + 1 == m_entries.size()) {
      m_entries.pop_back();
    } else {
      m_entries[nId].value = nullptr;
      m_entries[nId].live = false;
      m_free.push_back(nId);
    }
    return pOld;
  }
  const KvRxObject* remove(const KvString& key) { return remove(find(key)); }

  const std::vector<Entry>& entries() const { return m_entries; }
  std::uint32_t numItems() const { return std::uint32_t(m_entries.size() - m_free.size()); }

  // The ids an iterator of the order must yield: live entries holding an object.
  std::vector<std::uint32_t> expectedOrder(KvRx::IterationOrder order) const
  {
    std::vector<std::uint32_t> ids;
    for (std::uint32_t i = 0; i < m_entries.size(); ++i) {
      if (m_entries[i].live && m_entries[i].value != nullptr)
        ids.push_back(i);
    }
    if (order == KvRx::kByIdReversed)
      std::reverse(ids.begin(), ids.end());
    if (order == KvRx::kByKey) {
      std::sort(ids.begin(), ids.end(), [this](std::uint32_t a, std::uint32_t b) {
        return less(m_entries[a].key, m_entries[b].key) || (same(m_entries[a].key, m_entries[b].key) && a < b);
      });
    }
    return ids;
  }

  // Compares everything the interface shows; reports the first difference through fail and
  // returns false.
  bool check(const KvRxDictionary& dict, const std::function<void(const char*)>& fail) const
  {
    if (dict.numItems() != numItems())
      return fail("numItems"), false;
    if (dict.isCaseSensitive() != m_bCaseSensitive)
      return fail("isCaseSensitive"), false;
    for (std::uint32_t i = 0; i < m_entries.size(); ++i) {
      const Entry& e = m_entries[i];
      if (dict.getAt(i).get() != e.value || dict.has(i) != (e.value != nullptr))
        return fail("value by id"), false;
      if (dict.keyOf(i).compare(e.key) != 0)
        return fail("keyOf"), false;
      if (e.live && (dict.idOf(e.key) != find(e.key) || !dict.has(e.key) ||
                     dict.getAt(e.key).get() != m_entries[find(e.key)].value))
        return fail("lookup by key"), false;
    }
    for (KvRx::IterationOrder order : {KvRx::kByKey, KvRx::kById, KvRx::kByIdReversed}) {
      std::vector<std::uint32_t> ids;
      for (KvSmartPtr<KvRxDictionaryIterator> it = dict.createIterator(order); !it->done(); it->next()) {
        if (it->object().get() != m_entries[it->id()].value || it->key().compare(m_entries[it->id()].key) != 0)
          return fail("iterator entry"), false;
        ids.push_back(it->id());
      }
      if (ids != expectedOrder(order))
        return fail("iteration order"), false;
    }
    return true;
  }

 private:
  struct Less {
    bool bCaseSensitive;
    bool operator()(const KvString& a, const KvString& b) const
    {
      return (bCaseSensitive ? a.compare(b) : a.iCompare(b)) < 0;
    }
  };

  // Takes live entry nId out of the map under its key.
  void unlist(std::uint32_t nId)
  {
    auto it = m_live.find(m_entries[nId].key);
    it->second.erase(nId);
    if (it->second.empty())
      m_live.erase(it);
  }

  bool m_bCaseSensitive;
  std::vector<Entry> m_entries;
  std::vector<std::uint32_t> m_free;                         // the most recently freed last
  std::map<KvString, std::set<std::uint32_t>, Less> m_live;  // by key, the live ids holding it
};

}  // namespace qxtest
