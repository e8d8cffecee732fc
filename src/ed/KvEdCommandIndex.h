// KvEdCommandIndex: which groups of a command stack hold a command name.
//
// A lookup across all groups walks them from the newest to the oldest and stops at the first that
// has the name. With many groups that walk searches two dictionaries in every group older than
// the one that answers; the index instead maps the hash of each case-folded name, global or
// local, to the groups holding a key with that hash, newest first, with the dictionaries (global
// names, local names) that hold it. The lookup searches those groups and dictionaries only, in
// the walk's order, so results never depend on the index.
//
// The stack rebuilds the index whenever its generation moved since it was built (a key of any of
// its groups' dictionaries changed, or a group left), and keeps it up to date itself when it adds
// a command to a current index.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "text/KvString.h"

class GroupHolder;

class KvEdCommandIndex {
 public:
  struct Entry {
    GroupHolder* pGroup;
    // The lookupFlags bits of the dictionaries holding a key with the hash.
    std::int32_t names;
  };
  typedef std::vector<Entry> GroupList;

  // Equal for names that compare equal without regard to case: the hash runs over the folded
  // code units that the case-insensitive dictionaries compare.
  static std::uint64_t hashOf(const KvString& name);

  // The groups, newest first, holding a key with the hash; null when there are none.
  const GroupList* groupsFor(std::uint64_t hash) const
  {
    auto it = m_groups.find(hash);
    return it != m_groups.end() ? &it->second : nullptr;
  }
  // Enters every key of every group of the list that starts at pNewest.
  void rebuild(GroupHolder* pNewest);
  // Enters pGroup for the hash and the dictionaries (lookupFlags bits), in its place by creation
  // order.
  void add(std::uint64_t hash, GroupHolder* pGroup, std::int32_t names);

 private:
  std::unordered_map<std::uint64_t, GroupList> m_groups;
};
