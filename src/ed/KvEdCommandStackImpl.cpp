#include "ed/KvEdCommandStackImpl.h"

#include "ed/KvEdCommandIterators.h"
#include "ed/KvEdException.h"
#include "error/KvError.h"
#include "rx/KvRxObjectImpl.h"
#include "rx/KvScopeExit.h"

namespace {

// The command under name in one group: local names first when both are searched. An entry that
// is not a command (the global-name dictionaries are handed out by the group iterator) throws
// KvError_NotThatKindOfClass.
KvSmartPtr<KvEdCommand> findInGroup(const GroupHolder& group, const KvString& name, std::int32_t lookupFlags)
{
  KvRxObject* pEntry = nullptr;
  if ((lookupFlags & KvEdCommandStack::kLocalNames) != 0)
    pEntry = kvedPeek(group.m_localNames, name);
  if (pEntry == nullptr && (lookupFlags & KvEdCommandStack::kGlobalNames) != 0)
    pEntry = kvedPeek(group.m_globalNames, name);
  if (pEntry == nullptr)
    return KvSmartPtr<KvEdCommand>();
  return KvSmartPtr<KvEdCommand>(static_cast<const KvRxObject*>(pEntry));
}

// Removes the entry under key only while it still holds pObject: a reactor told that the command
// will be removed may already have removed it, or registered another under the name.
void removeIfHolds(KvRxDictionary& dictionary, const KvString& key, const KvRxObject* pObject)
{
  if (dictionary.getAt(key).get() == pObject)
    dictionary.remove(key);
}

// Attaches first as the previous error of the error a handler threw, unless that would close a
// loop in the chain (the handler threw first, or an error first already leads to).
KvError chainedError(const KvError& handlerError, const KvError& first)
{
  KvError result(handlerError);
  for (const KvErrorContext* pContext = first.context(); pContext != nullptr; pContext = pContext->getPreviousError())
    if (pContext == result.context())
      return result;
  result.attachPreviousError(first);
  return result;
}

}  // namespace

KvEdCommandStackImpl::~KvEdCommandStackImpl()
{
  // Groups kept alive by an iterator of their dictionary must not point at groups, or count in a
  // generation, that go now.
  for (GroupHolder* pGroup = m_pNewest; pGroup != nullptr;) {
    GroupHolder* pNext = pGroup->m_pNext;
    pGroup->m_pPrevious = nullptr;
    pGroup->m_pNext = nullptr;
    pGroup->m_globalNames.watch(nullptr);
    pGroup->m_localNames.watch(nullptr);
    pGroup = pNext;
  }
}

void KvEdCommandStackImpl::addReactor(KvEdCommandStackReactor* pReactor)
{
  // A null entry would be called by the next event.
  if (pReactor == nullptr)
    throw KvError(eNullObjectPointer);
  if (!isListed(pReactor)) {
    holdListWhileNotifying();
    m_reactors.append(KvSmartPtr<KvEdCommandStackReactor>(pReactor));
  }
}

void KvEdCommandStackImpl::removeReactor(KvEdCommandStackReactor* pReactor)
{
  for (KvEdCommandStackReactorArray::size_type i = 0; i < m_reactors.length(); ++i) {
    if (m_reactors.getAt(i).get() == pReactor) {
      holdListWhileNotifying();
      m_reactors.removeAt(i);
      return;
    }
  }
}

bool KvEdCommandStackImpl::isListed(const KvEdCommandStackReactor* pReactor) const
{
  for (const KvSmartPtr<KvEdCommandStackReactor>& reactor : m_reactors)
    if (reactor.get() == pReactor)
      return true;
  return false;
}

void KvEdCommandStackImpl::holdListWhileNotifying()
{
  // Once per storage: a reactor that runs many commands inside an event holds the list once.
  if (m_nNotifying > 0 && (m_heldLists.empty() || m_heldLists.back().getPtr() != m_reactors.getPtr()))
    m_heldLists.push_back(m_reactors);
}

template <class TEvent>
void KvEdCommandStackImpl::notify(TEvent event)
{
  if (m_reactors.isEmpty())
    return;
  // The walk reads the list's storage as it is now. A reactor that changes the list first puts a
  // copy of it in m_heldLists (holdListWhileNotifying), which shares this storage, so the change
  // goes to new storage and this one, with its reactors, stays alive until the outermost
  // notification ends. Unchanged lists cost no copy.
  class Depth {
   public:
    explicit Depth(KvEdCommandStackImpl& stack) : m_stack(stack) { ++m_stack.m_nNotifying; }
    ~Depth()
    {
      if (--m_stack.m_nNotifying == 0 && !m_stack.m_heldLists.empty()) {
        // Released outside the member: a reactor's destructor may call the stack.
        std::vector<KvEdCommandStackReactorArray> held;
        held.swap(m_stack.m_heldLists);
      }
    }
    Depth(const Depth&) = delete;
    Depth& operator=(const Depth&) = delete;

   private:
    KvEdCommandStackImpl& m_stack;
  };
  const Depth depth(*this);
  const KvSmartPtr<KvEdCommandStackReactor>* pReactors = m_reactors.getPtr();
  const KvEdCommandStackReactorArray::size_type nReactors = m_reactors.length();
  for (KvEdCommandStackReactorArray::size_type i = 0; i < nReactors; ++i)
    if (isListed(pReactors[i].get()))
      event(pReactors[i].get());
}

void KvEdCommandStackImpl::notifyWillBeRemoved(const KvEdCommand* pCommand)
{
  notify([pCommand](KvEdCommandStackReactor* pReactor) { pReactor->commandWillBeRemoved(pCommand); });
}

void KvEdCommandStackImpl::addCommand(const KvEdCommand* pCommand)
{
  if (pCommand == nullptr)
    throw KvError(eNullObjectPointer);
  KvEdCommand* const pEntry = const_cast<KvEdCommand*>(pCommand);
  const KvString groupName = pCommand->groupName();
  const KvString globalName = pCommand->globalName();
  const KvString localName = pCommand->localName();

  KvSmartPtr<GroupHolder> group = findGroup(groupName);
  const bool bNewGroup = group.isNull();
  if (bNewGroup) {
    group = KvRxObjectImpl<GroupHolder>::createObject();
    group->m_nSequence = ++m_nGroupsMade;
    group->m_globalNames.watch(&m_nGeneration);
    group->m_localNames.watch(&m_nGeneration);
  }
  const bool bIndexCurrent = m_nIndexedGeneration == m_nGeneration;
  // Both names are checked before either is stored, so a clash leaves the group as it was.
  if (kvedPeek(group->m_globalNames, globalName) != nullptr || kvedPeek(group->m_localNames, localName) != nullptr)
    throw KvError(eDuplicateName);
  group->m_globalNames.setAt(globalName, pEntry, nullptr);
  // On failure a group that was there loses the name again; a new one is dropped as a whole.
  auto undoGlobalName = kvrxScopeExit([&] {
    if (!bNewGroup)
      group->m_globalNames.remove(globalName);
  });
  group->m_localNames.setAt(localName, pEntry, nullptr);
  // A new group is entered only once it holds its command, so that a failure leaves no empty
  // group behind.
  if (bNewGroup)
    m_groups.setAt(groupName, group.get(), nullptr);
  undoGlobalName.release();
  if (bNewGroup) {
    group->m_pNext = m_pNewest;
    if (m_pNewest != nullptr)
      m_pNewest->m_pPrevious = group.get();
    m_pNewest = group.get();
  }
  if (bIndexCurrent) {
    m_index.add(globalName, group.get(), kGlobalNames, pEntry);
    m_index.add(localName, group.get(), kLocalNames, pEntry);
    m_nIndexedGeneration = m_nGeneration;
  }
  notify([pCommand](KvEdCommandStackReactor* pReactor) { pReactor->commandAdded(pCommand); });
}

KvSmartPtr<KvRxIterator> KvEdCommandStackImpl::newCmdIterator(const KvString& groupName) const
{
  const GroupHolder* pGroup = findGroup(groupName);
  if (pGroup == nullptr)
    throw KvError(eInvalidKey);
  return KvSmartPtr<KvRxIterator>(pGroup->m_globalNames.createIterator(KvRx::kById).get());
}

KvSmartPtr<KvRxIterator> KvEdCommandStackImpl::newCmdIterator() const
{
  return KvRxObjectImpl<CmdRxIterator, KvRxIterator>::createObject(m_groups.createIterator(KvRx::kById));
}

KvSmartPtr<KvRxIterator> KvEdCommandStackImpl::newGroupIterator() const
{
  return KvRxObjectImpl<CmdGroupIterator, KvRxIterator>::createObject(this, m_pNewest);
}

KvSmartPtr<KvEdCommand> KvEdCommandStackImpl::lookupCmd(const KvString& commandName, std::int32_t lookupFlags,
                                                        const KvString& groupName) const
{
  if (!groupName.isEmpty()) {
    const GroupHolder* pGroup = findGroup(groupName);
    return pGroup != nullptr ? findInGroup(*pGroup, commandName, lookupFlags) : KvSmartPtr<KvEdCommand>();
  }
  // The walk along the groups, newest first, through the index of their entries.
  const KvRxObject* pEntry = currentIndex().find(commandName, lookupFlags);
  return pEntry != nullptr ? KvSmartPtr<KvEdCommand>(pEntry) : KvSmartPtr<KvEdCommand>();
}

const KvEdCommandIndex& KvEdCommandStackImpl::currentIndex() const
{
  if (m_nIndexedGeneration != m_nGeneration) {
    m_index.rebuild(m_pNewest);
    m_nIndexedGeneration = m_nGeneration;
  }
  return m_index;
}

void KvEdCommandStackImpl::executeCommand(const KvString& commandName, KvEdCommandContext* pContext,
                                          std::int32_t lookupFlags, const KvString& groupName)
{
  KvSmartPtr<KvEdCommand> command = lookupCmd(commandName, lookupFlags, groupName);
  if (command.isNull())
    command = kvedFireUnknownCommand(this, commandName, pContext);
  if (!command.isNull())
    run(command.get(), pContext);
}

void KvEdCommandStackImpl::executeCommand(KvEdCommand* pCommand, KvEdCommandContext* pContext)
{
  if (pCommand == nullptr)
    throw KvError(eNullObjectPointer);
  // The command may remove itself: it stays alive until the events of this run are sent.
  const KvSmartPtr<KvEdCommand> command(pCommand);
  run(pCommand, pContext);
}

void KvEdCommandStackImpl::run(KvEdCommand* pCommand, KvEdCommandContext* pContext)
{
  // A reactor may drop the stack's last reference: it stays alive until the events are sent.
  const KvRxObjectPtr self(this);
  CFxRootExtension* const pExtension = GetFxRootExtension();
  if (pExtension != nullptr) {
    // The extension may change the list in place, also from inside a reactor's event.
    holdListWhileNotifying();
    pExtension->onCommandStart(&m_reactors);
  }
  notify([&](KvEdCommandStackReactor* pReactor) { pReactor->commandWillStart(pCommand, pContext); });
  const auto cancelled = [&](KvEdCommandStackReactor* pReactor) { pReactor->commandCancelled(pCommand, pContext); };
  const auto failed = [&](KvEdCommandStackReactor* pReactor) { pReactor->commandFailed(pCommand, pContext); };
  if (pExtension != nullptr && pExtension->cancelCommand(&m_reactors)) {
    notify(cancelled);
    return;
  }
  try {
    pCommand->execute(pContext);
    notify([&](KvEdCommandStackReactor* pReactor) { pReactor->commandEnded(pCommand, pContext); });
  } catch (const KvEdCancel& cancel) {
    try {
      notify(cancelled);
    } catch (const KvError& handlerError) {
      throw chainedError(handlerError, cancel);
    }
    throw cancel;
  } catch (const KvError& error) {
    try {
      notify(failed);
    } catch (const KvError& handlerError) {
      throw chainedError(handlerError, error);
    }
    throw KvError(error);
  } catch (...) {
    notify(failed);
    throw;
  }
}

void KvEdCommandStackImpl::removeCmd(const KvEdCommand* pCommand)
{
  if (pCommand == nullptr)
    throw KvError(eNullObjectPointer);
  removeCmd(pCommand->groupName(), pCommand->globalName());
}

void KvEdCommandStackImpl::removeCmd(const KvString& groupName, const KvString& globalName)
{
  const KvSmartPtr<GroupHolder> group = findGroup(groupName);
  if (group.isNull())
    throw KvError(eInvalidInput);
  KvRxObject* const pEntry = kvedPeek(group->m_globalNames, globalName);
  if (pEntry == nullptr)
    throw KvError(eInvalidInput);
  const KvSmartPtr<KvEdCommand> command(static_cast<const KvRxObject*>(pEntry));
  const KvString localName = command->localName();
  // The local entry must be this command's: removing another command's would leave that one
  // half registered.
  if (kvedPeek(group->m_localNames, localName) != pEntry)
    throw KvError(eInvalidInput);
  notifyWillBeRemoved(command.get());
  removeIfHolds(group->m_globalNames, globalName, pEntry);
  removeIfHolds(group->m_localNames, localName, pEntry);
  if (group->m_globalNames.numItems() == 0)
    detachGroup(groupName, group.get());
}

void KvEdCommandStackImpl::removeGroup(const KvString& groupName)
{
  const KvSmartPtr<GroupHolder> group = findGroup(groupName);
  if (group.isNull())
    return;
  if (!m_reactors.isEmpty() && group->m_globalNames.numItems() > 0) {
    // The commands are collected first: reactors may change the group while they are told.
    KvArray<KvSmartPtr<KvEdCommand>> commands;
    for (KvSmartPtr<KvRxDictionaryIterator> it = group->m_globalNames.createIterator(KvRx::kById); !it->done();
         it->next()) {
      KvSmartPtr<KvEdCommand> command = KvEdCommand::cast(it->object().get());
      if (!command.isNull())
        commands.append(command);
    }
    for (const KvSmartPtr<KvEdCommand>& command : commands)
      notifyWillBeRemoved(command.get());
  }
  detachGroup(groupName, group.get());
}

void KvEdCommandStackImpl::detachGroup(const KvString& groupName, GroupHolder* pGroup)
{
  const KvSmartPtr<GroupHolder> keep(pGroup);
  if (findGroup(groupName) == pGroup)
    m_groups.remove(groupName);
  const bool bLinked = m_pNewest == pGroup || pGroup->m_pPrevious != nullptr;
  if (!bLinked)
    return;
  pGroup->m_globalNames.watch(nullptr);
  pGroup->m_localNames.watch(nullptr);
  ++m_nGeneration;
  if (pGroup->m_pPrevious != nullptr)
    pGroup->m_pPrevious->m_pNext = pGroup->m_pNext;
  else
    m_pNewest = pGroup->m_pNext;
  if (pGroup->m_pNext != nullptr)
    pGroup->m_pNext->m_pPrevious = pGroup->m_pPrevious;
  pGroup->m_pPrevious = nullptr;
  pGroup->m_pNext = nullptr;
}
