#include "ed/KvEdCommandIterators.h"

#include "error/KvError.h"

CmdRxIterator::CmdRxIterator(const KvSmartPtr<KvRxDictionaryIterator>& groups) : m_groups(groups)
{
  // With no groups at all m_commands stays null, which done() reads as the end.
  if (!m_groups->done()) {
    startGroup();
    skipEmptyGroups();
  }
}

void CmdRxIterator::startGroup()
{
  const GroupHolder* pGroup = static_cast<const GroupHolder*>(m_groups->object().get());
  m_commands = pGroup->m_globalNames.createIterator(KvRx::kById);
}

void CmdRxIterator::skipEmptyGroups()
{
  // When no group is left, the exhausted m_commands stays in place, so done() remains true.
  while (m_commands->done() && m_groups->next())
    startGroup();
}

bool CmdRxIterator::next()
{
  if (done())
    return false;
  m_commands->next();
  skipEmptyGroups();
  return !done();
}

KvRxObjectPtr CmdRxIterator::object() const
{
  if (done())
    throw KvError_InvalidIndex();
  return m_commands->object();
}

// Answers whether the walk has ended, unlike the other iterators (see the class).
bool CmdGroupIterator::next()
{
  if (!m_group.isNull())
    m_group = m_group->m_pNext;
  return done();
}

KvRxObjectPtr CmdGroupIterator::object() const
{
  if (done())
    throw KvError_InvalidIndex();
  return KvRxObjectPtr(static_cast<const KvRxDictionary*>(&m_group->m_globalNames));
}
