// KvEdMemberRxObject<T>: a KvRxObject held by value inside another counted object, whose
// reference count is its owner's.
//
// The command stack and its groups embed their dictionaries. Dictionary iterators, and callers
// given such a dictionary, hold it by a counted reference; counting the owner makes that
// reference keep the owner, and so the dictionary, alive (a group iterated while its last command
// is removed, say).
#pragma once

#include <cstdint>

#include "rx/KvRxObject.h"
#include "text/KvString.h"

template <class T>
class KvEdMemberRxObject : public T {
 public:
  // pOwner is the object this one is a member of; it is not called before it is complete.
  explicit KvEdMemberRxObject(KvRxObject* pOwner) : m_pOwner(pOwner) {}

  void addRef() override { m_pOwner->addRef(); }
  void release() override { m_pOwner->release(); }
  std::int32_t numRefs() const override { return m_pOwner->numRefs(); }

 private:
  KvRxObject* m_pOwner;
};

// The object stored under key in one of the unsynchronised dictionaries, without counting; null
// when the key is absent. The caller owns the dictionary, so nothing can change it meanwhile.
template <class TDictionary>
KvRxObject* kvedPeek(const TDictionary& dictionary, const KvString& key)
{
  const std::uint32_t nId = dictionary.findId(key);
  if (nId == TDictionary::kNoId)
    return nullptr;
  return dictionary.items().getPtr()[nId].value.get();
}
