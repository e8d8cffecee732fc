// GroupHolder: one group of the command stack.
//
// Two case-insensitive dictionaries map the global and the local names to the commands. The
// groups form a doubly linked list from the newest to the oldest, which the stack keeps; the
// links are not counted (the stack's groups dictionary holds the references), and a group taken
// out of the list has both links null.
#pragma once

#include "dict/KvRxDictionaryFactory.h"
#include "ed/KvEdMemberRxObject.h"
#include "rx/KvRxClassMembers.h"
#include "rx/KvRxObject.h"

class GroupHolder : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(GroupHolder);

  typedef KvEdMemberRxObject<KvRxCaseInsensitiveDictionary> NameDictionary;

  GroupHolder() : m_globalNames(this), m_localNames(this) {}

  NameDictionary m_globalNames;
  NameDictionary m_localNames;
  GroupHolder* m_pPrevious = nullptr;  // the next newer group
  GroupHolder* m_pNext = nullptr;      // the next older group
};
