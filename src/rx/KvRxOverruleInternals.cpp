/*
 * Attaches overrules to classes and detaches them by editing linked chains held in the class
 * descriptors, one chain per overrule kind. The kind comes from the overrule's class ancestry and
 * selects the chain. Adding and removing walk the class dictionary and edit the chain of every
 * registered descriptor derived from the given class, so a later query about an object looks only
 * at the chains of its own class. A descriptor that is not in the dictionary during such a walk is
 * left unchanged.
 */
#include "rx/KvRxOverruleInternals.h"

#include <new>

#include "dict/KvRxDictionary.h"
#include "dict/KvRxDictionaryIterator.h"
#include "rx/KvRxClass.h"
#include "rx/KvRxOverruleChains.h"
#include "rx/KvRxRuntimeState.h"

namespace {

typedef KvRxOverruleChains::Node Node;

// The class names of the kinds, in the order of OverrulingType.
constexpr const KvChar* kKindNames[KvRxBaseClassImpl::kNumOverruleKinds] = {
    u"KvGiDrawableOverrule", u"KvDbObjectOverrule",    u"KvDbPropertiesOverrule",
    u"KvDbGeometryOverrule", u"KvDbHighlightOverrule", u"KvDbSubentityOverrule",
    u"KvDbGripOverrule",     u"KvDbTransformOverrule", u"KvDbOsnapOverrule"};

// Calls f(chains) for every descriptor in the class dictionary derived from pClass (every one for
// a null pClass), holding the dictionary's lock throughout.
template <class F>
void forEachDescendant(const KvRxClass* pClass, F f)
{
  // Null before the dictionary is created and after it is removed; adding, removing and clearing
  // then do nothing.
  KvRxDictionary* const pDictionary = KvRxRuntimeState::classDictionary();
  if (pDictionary == nullptr)
    return;
  for (KvSmartPtr<KvRxDictionaryIterator> it = pDictionary->createIterator(KvRx::kById); !it->done(); it->next()) {
    KvRxObjectPtr object = it->object();
    KvRxBaseClassImpl* const pChains = KvRxOverruleChains::chainsOf(object.get());
    if (pChains != nullptr && (pClass == nullptr || pChains->isDerivedFrom(pClass)))
      f(pChains);
  }
}

}  // namespace

// Climbs to the ancestor directly below KvRxOverrule and looks its name up in kKindNames, where
// the index is the kind. A class derived from KvDbGeometryOverrule stops at that parent and gives
// 3. KvRxOverrule itself and unrelated classes climb to null and have no kind.
KvRxOverrule::OverrulingType KvRxOverruleInternals::kindOf(const KvRxClass* pOverruleClass)
{
  const KvRxClass* const pOverruleRoot = KvRxOverrule::desc();
  // With a null root, a class without a parent would pass the parent comparison below as if it
  // were an overrule kind.
  if (pOverruleRoot == nullptr)
    return KvRxOverrule::kNotAnOverrulingType;
  for (const KvRxClass* pClass = pOverruleClass; pClass != nullptr; pClass = pClass->myParent()) {
    if (pClass->myParent() != pOverruleRoot)
      continue;
    const KvString name = pClass->name();
    for (int nKind = 0; nKind < KvRxBaseClassImpl::kNumOverruleKinds; ++nKind)
      if (name == KvString(kKindNames[nKind]))
        return static_cast<KvRxOverrule::OverrulingType>(nKind);
    // Only one ancestor can sit directly below the root, so climbing on after an unknown name
    // cannot find another.
    break;
  }
  return KvRxOverrule::kNotAnOverrulingType;
}

KvRxOverrule::OverrulingType KvRxOverruleInternals::kindOf(const KvRxOverrule* pOverrule)
{
  return pOverrule != nullptr ? kindOf(pOverrule->isA()) : KvRxOverrule::kNotAnOverrulingType;
}

// Does not look for duplicates: an overrule added twice to a chain has two nodes and needs two
// removals.
void KvRxOverruleInternals::addOverruleDirect(KvRxBaseClassImpl* pClass, KvRxOverrule* pOverrule, bool addAtLast,
                                              KvRxOverrule::OverrulingType nKind)
{
  Node*& rHead = pClass->overruleHead(nKind);
  // A node that cannot be allocated leaves this chain without the overrule; the others still get it.
  Node* const pNode = new (std::nothrow) Node{pOverrule, nullptr};
  if (pNode == nullptr)
    return;
  // An empty chain takes this path even for addAtLast, so the walk to the tail below can start
  // from a node that exists.
  if (!addAtLast || rHead == nullptr) {
    pNode->pNext = rHead;
    rHead = pNode;
    return;
  }
  Node* pLast = rHead;
  while (pLast->pNext != nullptr)
    pLast = pLast->pNext;
  pLast->pNext = pNode;
}

// Walks the links rather than the nodes, so unhooking the head needs no special case. Only the
// first matching node goes.
bool KvRxOverruleInternals::removeOverruleDirect(KvRxBaseClassImpl* pClass, KvRxOverrule* pOverrule,
                                                 KvRxOverrule::OverrulingType nKind)
{
  for (Node** ppLink = &pClass->overruleHead(nKind); *ppLink != nullptr; ppLink = &(*ppLink)->pNext) {
    Node* const pNode = *ppLink;
    if (pNode->pOverrule == pOverrule) {
      *ppLink = pNode->pNext;
      delete pNode;
      return true;
    }
  }
  return false;
}

void KvRxOverruleInternals::addOverrule(KvRxClass* pClass, KvRxOverrule* pOverrule, bool addAtLast)
{
  const KvRxOverrule::OverrulingType nKind = kindOf(pOverrule);
  if (pClass == nullptr || !KvRxOverruleChains::isKind(nKind))
    return;
  forEachDescendant(pClass,
                    [&](KvRxBaseClassImpl* pChains) { addOverruleDirect(pChains, pOverrule, addAtLast, nKind); });
}

bool KvRxOverruleInternals::removeOverrule(KvRxClass* pClass, KvRxOverrule* pOverrule)
{
  const KvRxOverrule::OverrulingType nKind = kindOf(pOverrule);
  if (pClass == nullptr || !KvRxOverruleChains::isKind(nKind))
    return false;
  bool bRemoved = false;
  forEachDescendant(pClass, [&](KvRxBaseClassImpl* pChains) {
    // The removal stands left of the || so that it still runs for the remaining descriptors after
    // one has succeeded.
    bRemoved = removeOverruleDirect(pChains, pOverrule, nKind) || bRemoved;
  });
  return bRemoved;
}

// Answers for the whole kind, not for the exact class given: any overrule in the chain of that
// kind counts.
bool KvRxOverruleInternals::hasOverrule(const KvRxObject* pObject, KvRxClass* pOverruleClass)
{
  const KvRxOverrule::OverrulingType nKind = kindOf(pOverruleClass);
  if (pObject == nullptr || !KvRxOverruleChains::isKind(nKind))
    return false;
  KvRxBaseClassImpl* const pChains = KvRxOverruleChains::chainsOf(pObject->isA());
  return pChains != nullptr && pChains->overruleHead(nKind) != nullptr;
}

KvRxOverrule* KvRxOverruleInternals::getFirstOverrule(const KvRxObject* pObject, KvRxOverrule::OverrulingType nKind)
{
  return KvRxOverruleChains::isKind(nKind) ? KvRxOverruleChains::first(pObject, nKind) : nullptr;
}

KvRxOverrule* KvRxOverruleInternals::getNextOverrule(KvRxOverrule* pOverrule)
{
  return pOverrule != nullptr ? KvRxOverruleChains::next(pOverrule) : nullptr;
}

void KvRxOverruleInternals::clear(KvRxBaseClassImpl* pClass)
{
  if (pClass != nullptr)
    pClass->clearOverrules();
}

void KvRxOverruleInternals::clear()
{
  forEachDescendant(nullptr, [](KvRxBaseClassImpl* pChains) { pChains->clearOverrules(); });
}
