// KvEdCommandIndex: where a command stack's names lead, for lookups across all groups.
//
// A lookup across all groups walks them from the newest to the oldest and, in each, searches the
// local names and then the global names, and stops at the first entry that holds a command. The
// index holds every such entry, under the hash of its name, in the walk's order: the entry's name,
// the object it holds and which of the two dictionaries it is in. A lookup hashes the name once and
// confirms each candidate with one comparison of the names, so results never depend on the index.
//
// The stack rebuilds the index whenever its generation moved since it was built (a key or a value
// of any of its groups' dictionaries changed, or a group left), and keeps it up to date itself when
// it adds a command to a current index. Until then the objects are not counted here: the
// dictionaries hold them.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "rx/KvRxObject.h"
#include "text/KvString.h"

class GroupHolder;

class KvEdCommandIndex {
 public:
  // The hash of the names that compare equal to name ignoring case (the names' dictionaries'
  // comparison).
  static std::uint32_t hashOf(const KvString& name);

  // The object of the first entry, in the walk's order, whose name compares equal to name in one
  // of the dictionaries of lookupFlags (KvEdCommandStack's lookupFlags bits); null when there is
  // none.
  KvRxObject* find(const KvString& name, std::int32_t lookupFlags) const;
  // Enters every entry of every group of the list that starts at pNewest.
  void rebuild(GroupHolder* pNewest);
  // Enters the entry of a command just stored in pGroup under name, in the dictionary names (one
  // lookupFlags bit), in its place in the walk's order.
  void add(const KvString& name, GroupHolder* pGroup, std::int32_t names, KvRxObject* pObject);

 private:
  struct Entry {
    KvString name;
    KvRxObject* pObject;
    GroupHolder* pGroup;
    std::int32_t names;  // the lookupFlags bit of its dictionary
  };

  std::unordered_map<std::uint32_t, std::vector<Entry>> m_entries;
};
