/*
 * Gives a command stack reactor its default behaviour: the notifications do nothing and the query
 * for an unknown command supplies none. A derived reactor therefore overrides just the events it
 * wants.
 */
#include "ed/KvEdCommandStackReactor.h"

#include "ed/KvEdCommand.h"

KV_RX_DEFINE_ABSTRACT(KvEdCommandStackReactor, KvRxObject, "KvEdCommandStackReactor");

void KvEdCommandStackReactor::commandAdded(const KvEdCommand*) {}
void KvEdCommandStackReactor::commandWillBeRemoved(const KvEdCommand*) {}
void KvEdCommandStackReactor::commandWillStart(const KvEdCommand*, KvEdCommandContext*) {}
void KvEdCommandStackReactor::commandEnded(const KvEdCommand*, KvEdCommandContext*) {}
void KvEdCommandStackReactor::commandCancelled(const KvEdCommand*, KvEdCommandContext*) {}
void KvEdCommandStackReactor::commandFailed(const KvEdCommand*, KvEdCommandContext*) {}

// The null pointer means that this reactor has no command to offer.
KvSmartPtr<KvEdCommand> KvEdCommandStackReactor::unknownCommand(const KvString&, KvEdCommandContext*)
{
  return KvSmartPtr<KvEdCommand>();
}
