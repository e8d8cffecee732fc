#include "ed/KvEdCommandIndex.h"

#include <algorithm>

#include "ed/GroupHolder.h"
#include "ed/KvEdCommandStack.h"
#include "platform/KvPlatformText.h"

std::uint64_t KvEdCommandIndex::hashOf(const KvString& name)
{
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (const KvChar* p = name.c_str(); *p != 0; ++p) {
    hash ^= kvplatform::foldCase(*p);
    hash *= 1099511628211ull;
  }
  return hash;
}

void KvEdCommandIndex::rebuild(GroupHolder* pNewest)
{
  m_groups.clear();
  // Newest first, so each group goes to the end of its lists.
  for (GroupHolder* pGroup = pNewest; pGroup != nullptr; pGroup = pGroup->m_pNext) {
    const struct {
      const GroupHolder::NameDictionary* pNames;
      std::int32_t flag;
    } dictionaries[] = {{&pGroup->m_globalNames, KvEdCommandStack::kGlobalNames},
                        {&pGroup->m_localNames, KvEdCommandStack::kLocalNames}};
    for (const auto& dictionary : dictionaries) {
      for (const KvRxDictionaryItemImpl& item : dictionary.pNames->items()) {
        if (!item.isLive())
          continue;
        GroupList& groups = m_groups[hashOf(item.key)];
        if (groups.empty() || groups.back().pGroup != pGroup)
          groups.push_back(Entry{pGroup, 0});
        groups.back().names |= dictionary.flag;
      }
    }
  }
}

void KvEdCommandIndex::add(std::uint64_t hash, GroupHolder* pGroup, std::int32_t names)
{
  GroupList& groups = m_groups[hash];
  // Newest first: the first group that is not newer than pGroup is its place.
  auto place = std::find_if(groups.begin(), groups.end(),
                            [pGroup](const Entry& other) { return other.pGroup->m_nSequence <= pGroup->m_nSequence; });
  if (place == groups.end() || place->pGroup != pGroup)
    place = groups.insert(place, Entry{pGroup, 0});
  place->names |= names;
}
