/*
 * Keeps reactors for a class, grouped by reactor class. The factory attaches one manager to a
 * class as a protocol extension and returns that same manager on later calls; the manager makes
 * the list for a reactor class when it is first asked for. Lists hold plain pointers to reactors,
 * and iterators hold plain pointers to the list or map they walk. Whoever uses them must therefore
 * keep the reactors, lists and managers alive for as long as something here points at them.
 */
#include "rx/KvRxProtocolReactor.h"

#include <map>

#include "error/KvError.h"
#include "rx/KvArray.h"
#include "rx/KvMemoryAllocator.h"
#include "rx/KvRxObjectImpl.h"

KV_RX_DEFINE_ABSTRACT(KvRxProtocolReactor, KvRxObject, "KvRxProtocolReactor");
KV_RX_DEFINE_ABSTRACT(KvRxProtocolReactorIterator, KvRxObject, "KvRxProtocolReactorIterator");
KV_RX_DEFINE_ABSTRACT(KvRxProtocolReactorList, KvRxObject, "KvRxProtocolReactorList");
KV_RX_DEFINE_ABSTRACT(KvRxProtocolReactorListIterator, KvRxObject, "KvRxProtocolReactorListIterator");
KV_RX_DEFINE_ABSTRACT(KvRxProtocolReactorManager, KvRxObject, "KvRxProtocolReactorManager");
KV_RX_DEFINE_ABSTRACT(KvRxProtocolReactorManagerFactory, KvRxObject, "KvRxProtocolReactorManagerFactory");

namespace {

using ReactorArray = KvArray<KvRxProtocolReactor*, KvMemoryAllocator<KvRxProtocolReactor*>>;

// The iterator needs only the name here; its methods that read the list are defined after the list
// class, where the type is complete.
class KvRxProtocolReactorListImpl;

// Walks by index and asks the list for its array at each call, so an append that moves the array's
// storage does not upset the walk, and a reactor appended before the end is reached is visited
// too.
class KvRxProtocolReactorIteratorImpl : public KvRxProtocolReactorIterator {
 public:
  explicit KvRxProtocolReactorIteratorImpl(KvRxProtocolReactorListImpl* pList) : m_pList(pList) {}
  KvRxClass* reactorClass() const override;
  void start() override { m_position = 0; }
  bool next() override;
  bool done() const override;
  KvRxProtocolReactor* object() const override;

 private:
  KvRxProtocolReactorListImpl* m_pList;  // not counted
  std::uint32_t m_position = 0;
};

// The reactors of one reactor class. Since they are not counted, a reactor has to be removed
// before it is destroyed, or the list would keep a dangling pointer.
class KvRxProtocolReactorListImpl : public KvRxProtocolReactorList {
 public:
  explicit KvRxProtocolReactorListImpl(KvRxClass* pReactorClass) : m_pReactorClass(pReactorClass) {}
  KvRxClass* reactorClass() const override { return m_pReactorClass; }
  bool addReactor(KvRxProtocolReactor* pReactor) override
  {
    // Null is refused before isKindOf is called on it. There is no test for duplicates: a reactor
    // added twice is stored twice, and each removeReactor call takes out one entry.
    if (pReactor == nullptr || !pReactor->isKindOf(m_pReactorClass))
      return false;
    m_reactors.append(pReactor);
    return true;
  }
  void removeReactor(KvRxProtocolReactor* pReactor) override
  {
    // Filled in by find and used only when it reports a match; removing an unknown reactor changes
    // nothing.
    ReactorArray::size_type index = 0;
    if (m_reactors.find(pReactor, index))
      m_reactors.removeAt(index);
  }
  KvSmartPtr<KvRxProtocolReactorIterator> newIterator() override
  {
    return KvRxObjectImpl<KvRxProtocolReactorIteratorImpl, KvRxProtocolReactorIterator>::createObject(this);
  }
  const ReactorArray& reactors() const { return m_reactors; }

 private:
  KvRxClass* m_pReactorClass;  // not counted
  ReactorArray m_reactors;     // not counted, in the order of addition
};

KvRxClass* KvRxProtocolReactorIteratorImpl::reactorClass() const { return m_pList->reactorClass(); }
bool KvRxProtocolReactorIteratorImpl::next()
{
  // The result tells whether the new position holds a reactor. With two reactors, the first call
  // moves to 1 and returns true, the second moves to 2 and returns false.
  ++m_position;
  return m_position < m_pList->reactors().length();
}
bool KvRxProtocolReactorIteratorImpl::done() const { return m_position == m_pList->reactors().length(); }
KvRxProtocolReactor* KvRxProtocolReactorIteratorImpl::object() const
{
  const ReactorArray& reactors = m_pList->reactors();
  // Null at or past the end, so an empty list gives null right after start.
  return m_position < reactors.length() ? reactors[m_position] : nullptr;
}

// Lists by reactor class, ordered by the descriptors' addresses.
using ListMap = std::map<const KvRxClass*, KvSmartPtr<KvRxProtocolReactorList>>;

// Walks the manager's map directly. Inserting into a std::map leaves its iterators valid, so a
// list created during the walk does not break it, though it is visited only if its key sorts after
// the current one. Address order can differ from run to run.
class KvRxProtocolReactorListIteratorImpl : public KvRxProtocolReactorListIterator {
 public:
  explicit KvRxProtocolReactorListIteratorImpl(const ListMap* pMap) : m_pMap(pMap), m_position(pMap->begin()) {}
  void start() override { m_position = m_pMap->begin(); }
  bool next() override
  {
    // Incrementing the end iterator is undefined, so next stays at the end and keeps returning
    // false.
    if (m_position != m_pMap->end())
      ++m_position;
    return m_position != m_pMap->end();
  }
  bool done() const override { return m_position == m_pMap->end(); }
  KvRxProtocolReactorList* object() const override
  {
    return m_position == m_pMap->end() ? nullptr : m_position->second.get();
  }

 private:
  const ListMap* m_pMap;  // not counted
  ListMap::const_iterator m_position;
};

class KvRxProtocolReactorManagerImpl : public KvRxProtocolReactorManager {
 public:
  KvRxProtocolReactorList* getReactorList(KvRxClass* pReactorClass) override
  {
    // The subscript inserts an empty pointer for a reactor class not seen before, and the
    // reference lets the new list be stored straight into the map. The map keeps the list; the
    // caller gets an uncounted pointer.
    KvSmartPtr<KvRxProtocolReactorList>& list = m_lists[pReactorClass];
    if (list.isNull())
      list = KvRxObjectImpl<KvRxProtocolReactorListImpl, KvRxProtocolReactorList>::createObject(pReactorClass);
    return list.get();
  }
  KvSmartPtr<KvRxProtocolReactorListIterator> newListIterator() override
  {
    return KvRxObjectImpl<KvRxProtocolReactorListIteratorImpl, KvRxProtocolReactorListIterator>::createObject(&m_lists);
  }

 private:
  ListMap m_lists;
};

class KvRxProtocolReactorManagerFactoryImpl : public KvRxProtocolReactorManagerFactory {
 public:
  // Despite its name, returns the manager already attached to the class when there is one, so
  // reactors added through earlier calls are still found.
  KvRxProtocolReactorManager* createReactorManager(KvRxClass* pClass) override
  {
    if (pClass == nullptr)
      throw KvError(eInvalidInput);
    KvRxClass* pProtocol = KvRxProtocolReactorManager::desc();
    KvRxObjectPtr extension = pClass->getX(pProtocol);
    if (!extension.isNull()) {
      // The extension list keeps the manager; the counted conversion only checks its kind.
      KvSmartPtr<KvRxProtocolReactorManager> manager = extension;
      return manager.get();
    }
    KvSmartPtr<KvRxProtocolReactorManager> manager =
        KvRxObjectImpl<KvRxProtocolReactorManagerImpl, KvRxProtocolReactorManager>::createObject();
    // The extension list has to hold the manager before this function returns, because the local
    // smart pointer lets go of it then and the caller receives only a plain pointer.
    pClass->addX(pProtocol, manager.get());
    return manager.get();
  }
};

}  // namespace

KvSmartPtr<KvRxProtocolReactorManagerFactory> kvrxCreateProtocolReactorManagerFactory()
{
  return KvRxObjectImpl<KvRxProtocolReactorManagerFactoryImpl, KvRxProtocolReactorManagerFactory>::createObject();
}
