#include "ed/KvEdCommandIndex.h"

#include <algorithm>

#include "ed/GroupHolder.h"
#include "ed/KvEdCommandStack.h"

// The hash of the group dictionaries' own key order (GroupHolder.h).
std::uint32_t KvEdCommandIndex::hashOf(const KvString& name) { return KvRxKeyLessNoCase::hash(name); }

KvRxObject* KvEdCommandIndex::find(const KvString& name, std::int32_t lookupFlags) const
{
  auto it = m_entries.find(hashOf(name));
  if (it == m_entries.end())
    return nullptr;
  // A dictionary whose entry under the name holds null yields nothing: the walk goes on at the
  // next dictionary (further entries of that one can only be duplicates that setKeyAt made).
  const Entry* pEmpty = nullptr;
  for (const Entry& entry : it->second) {
    if ((entry.names & lookupFlags) == 0 || name.iCompare(entry.name) != 0)
      continue;
    if (pEmpty != nullptr && pEmpty->pGroup == entry.pGroup && pEmpty->names == entry.names)
      continue;
    if (entry.pObject != nullptr)
      return entry.pObject;
    pEmpty = &entry;
  }
  return nullptr;
}

void KvEdCommandIndex::rebuild(GroupHolder* pNewest)
{
  m_entries.clear();
  // Newest first, local names before global ones, so each entry goes to the end of its list.
  for (GroupHolder* pGroup = pNewest; pGroup != nullptr; pGroup = pGroup->m_pNext) {
    const struct {
      const GroupHolder::NameDictionary* pNames;
      std::int32_t flag;
    } dictionaries[] = {{&pGroup->m_localNames, KvEdCommandStack::kLocalNames},
                        {&pGroup->m_globalNames, KvEdCommandStack::kGlobalNames}};
    for (const auto& dictionary : dictionaries) {
      for (const KvRxDictionaryItemImpl& item : dictionary.pNames->items()) {
        if (item.isLive())
          m_entries[hashOf(item.key)].push_back(Entry{item.key, item.value.get(), pGroup, dictionary.flag});
      }
    }
  }
}

void KvEdCommandIndex::add(const KvString& name, GroupHolder* pGroup, std::int32_t names, KvRxObject* pObject)
{
  std::vector<Entry>& entries = m_entries[hashOf(name)];
  // The first entry that the walk meets after this one: of an older group, or of the same group's
  // global names when this one is local.
  auto place = std::find_if(entries.begin(), entries.end(), [&](const Entry& other) {
    if (other.pGroup == pGroup)
      return names == KvEdCommandStack::kLocalNames && other.names == KvEdCommandStack::kGlobalNames;
    return other.pGroup->m_nSequence < pGroup->m_nSequence;
  });
  entries.insert(place, Entry{name, pObject, pGroup, names});
}
