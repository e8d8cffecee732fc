// The one implementation of KvEdCommandStack.
//
// The groups dictionary (case-sensitive) maps group names to GroupHolders; it is private, so it
// holds nothing else. The newest group heads the list of groups that lookups walk (through the
// index of names, KvEdCommandIndex). Reactors are notified from the list as it was when the
// notification began, each only while it is still listed.
#pragma once

#include <cstdint>
#include <vector>

#include "dict/KvRxDictionaryFactory.h"
#include "ed/GroupHolder.h"
#include "ed/KvEdCommandIndex.h"
#include "ed/KvEdCommandStack.h"
#include "ed/KvEdMemberRxObject.h"

class KvEdCommandStackImpl : public KvEdCommandStack {
 public:
  KvEdCommandStackImpl() : m_groups(this) {}
  ~KvEdCommandStackImpl() override;

  void addReactor(KvEdCommandStackReactor* pReactor) override;
  void removeReactor(KvEdCommandStackReactor* pReactor) override;
  KvEdCommandStackReactorArray getReactors() const override { return m_reactors; }
  using KvEdCommandStack::addCommand;
  void addCommand(const KvEdCommand* pCommand) override;
  KvSmartPtr<KvRxIterator> newCmdIterator(const KvString& groupName) const override;
  KvSmartPtr<KvRxIterator> newCmdIterator() const override;
  KvSmartPtr<KvRxIterator> newGroupIterator() const override;
  KvSmartPtr<KvEdCommand> lookupCmd(const KvString& commandName, std::int32_t lookupFlags,
                                    const KvString& groupName) const override;
  void executeCommand(const KvString& commandName, KvEdCommandContext* pContext, std::int32_t lookupFlags,
                      const KvString& groupName) override;
  void executeCommand(KvEdCommand* pCommand, KvEdCommandContext* pContext) override;
  void removeCmd(const KvEdCommand* pCommand) override;
  void removeCmd(const KvString& groupName, const KvString& globalName) override;
  void removeGroup(const KvString& groupName) override;

 private:
  typedef KvEdMemberRxObject<KvRxCaseSensitiveDictionary> GroupDictionary;

  GroupHolder* findGroup(const KvString& groupName) const
  {
    return static_cast<GroupHolder*>(kvedPeek(m_groups, groupName));
  }
  // Takes the group out of the dictionary (when it is still there under the name) and out of the
  // list.
  void detachGroup(const KvString& groupName, GroupHolder* pGroup);
  // The index, rebuilt first when a key changed since it was built.
  const KvEdCommandIndex& currentIndex() const;
  bool isListed(const KvEdCommandStackReactor* pReactor) const;
  // Runs the command and sends the events of the run; the caller holds a reference to it.
  void run(KvEdCommand* pCommand, KvEdCommandContext* pContext);
  // Before a change of the reactor list during a notification: keeps the list as it is.
  void holdListWhileNotifying();
  // Calls event on every reactor of a snapshot of the list that is still listed at its turn.
  template <class TEvent>
  void notify(TEvent event);
  void notifyWillBeRemoved(const KvEdCommand* pCommand);

  GroupDictionary m_groups;
  KvEdCommandStackReactorArray m_reactors;
  GroupHolder* m_pNewest = nullptr;
  // Counts every change of a key in the groups' dictionaries, and every group that leaves.
  std::uint64_t m_nGeneration = 0;
  mutable std::uint64_t m_nIndexedGeneration = 0;
  mutable KvEdCommandIndex m_index;
  std::uint64_t m_nGroupsMade = 0;
  // Notifications in progress (nested when a reactor runs a command), and the lists they walk
  // that reactors have changed since they began.
  std::uint32_t m_nNotifying = 0;
  std::vector<KvEdCommandStackReactorArray> m_heldLists;
};
