/*
 * Gives the linker's load and unload events empty default handlers, so that a derived reactor
 * overrides just those it needs.
 */
#include "module/KvRxDLinkerReactor.h"

KV_RX_DEFINE_ABSTRACT(KvRxDLinkerReactor, KvRxObject, "KvRxDLinkerReactor");

void KvRxDLinkerReactor::rxAppWillBeLoaded(const KvString&) {}
void KvRxDLinkerReactor::rxAppLoaded(KvRxModule*) {}
void KvRxDLinkerReactor::rxAppLoadAborted(const KvString&) {}
void KvRxDLinkerReactor::rxAppWillBeUnloaded(KvRxModule*) {}
void KvRxDLinkerReactor::rxAppUnloaded(const KvString&) {}
void KvRxDLinkerReactor::rxAppUnloadAborted(KvRxModule*) {}
