// The iterators of the command stack: over the commands of every group (CmdRxIterator) and over
// the groups (CmdGroupIterator).
#pragma once

#include "dict/KvRxDictionaryIterator.h"
#include "dict/KvRxIterator.h"
#include "ed/GroupHolder.h"
#include "rx/KvSmartPtr.h"

// Group by group, in the id order of the groups dictionary; within a group, in the id order of
// the global names. Groups whose dictionary is empty are passed over.
class CmdRxIterator : public KvRxIterator {
 public:
  // groups: an iterator over the stack's groups dictionary, by id. It keeps the stack alive.
  explicit CmdRxIterator(const KvSmartPtr<KvRxDictionaryIterator>& groups);

  bool done() const override { return m_commands.isNull() || m_commands->done(); }
  bool next() override;
  KvRxObjectPtr object() const override;

 private:
  void startGroup();
  void skipEmptyGroups();

  KvSmartPtr<KvRxDictionaryIterator> m_groups;
  KvSmartPtr<KvRxDictionaryIterator> m_commands;
};

// From the newest group to the oldest. object() is the current group's global-name dictionary.
// next() returns done() as it stands afterwards: true when the walk has ended, the inverse of
// every other iterator. A group removed from the stack meanwhile has no links, so a walk
// standing on it ends after it.
class CmdGroupIterator : public KvRxIterator {
 public:
  // pStack is kept alive, so that the groups the links point to stay valid.
  CmdGroupIterator(const KvRxObject* pStack, GroupHolder* pNewest) : m_stack(pStack), m_group(pNewest) {}

  bool done() const override { return m_group.isNull(); }
  bool next() override;
  KvRxObjectPtr object() const override;

 private:
  KvRxObjectPtr m_stack;
  KvSmartPtr<GroupHolder> m_group;
};
