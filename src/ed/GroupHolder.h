// GroupHolder: one group of the command stack.
//
// Two case-insensitive dictionaries map the global and the local names to the commands. The
// groups form a doubly linked list from the newest to the oldest, which the stack keeps; the
// links are not counted (the stack's groups dictionary holds the references), and a group taken
// out of the list has both links null.
#pragma once

#include <cstdint>

#include "dict/KvRxDictionaryFactory.h"
#include "ed/KvEdMemberRxObject.h"
#include "rx/KvRxClassMembers.h"
#include "rx/KvRxObject.h"

// A group's name dictionary, which counts every change of its keys and values in the generation of
// the stack that holds the group (KvEdCommandIndex). Changes made through the dictionary that the
// group iterator hands out count as well.
class KvEdGroupNameDictionary : public KvEdMemberRxObject<KvRxCaseInsensitiveDictionary> {
  typedef KvEdMemberRxObject<KvRxCaseInsensitiveDictionary> Base;

 public:
  explicit KvEdGroupNameDictionary(KvRxObject* pOwner) : Base(pOwner) {}

  // Null stops the counting: the group has left its stack.
  void watch(std::uint64_t* pGeneration) { m_pGeneration = pGeneration; }

  KvRxObjectPtr setAt(std::uint32_t nId, KvRxObject* pObject) override
  {
    changed();
    return Base::setAt(nId, pObject);
  }
  KvRxObjectPtr setAt(const KvString& key, KvRxObject* pObject, std::uint32_t* pId) override
  {
    changed();
    return Base::setAt(key, pObject, pId);
  }
  bool setKeyAt(std::uint32_t nId, const KvString& key) override
  {
    changed();
    return Base::setKeyAt(nId, key);
  }
  KvRxObjectPtr remove(std::uint32_t nId) override
  {
    changed();
    return Base::remove(nId);
  }
  KvRxObjectPtr remove(const KvString& key) override
  {
    changed();
    return Base::remove(key);
  }

 private:
  void changed()
  {
    if (m_pGeneration != nullptr)
      ++*m_pGeneration;
  }

  std::uint64_t* m_pGeneration = nullptr;
};

class GroupHolder : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(GroupHolder);

  typedef KvEdGroupNameDictionary NameDictionary;

  GroupHolder() : m_globalNames(this), m_localNames(this) {}

  NameDictionary m_globalNames;
  NameDictionary m_localNames;
  GroupHolder* m_pPrevious = nullptr;  // the next newer group
  GroupHolder* m_pNext = nullptr;      // the next older group
  // Creation order within the stack: a newer group has a greater number.
  std::uint64_t m_nSequence = 0;
};
