/*
 * Defines the abstract runtime classes for the Lisp engine, its reactor and its module, and gives
 * the reactor notifications that do nothing.
 */
#include "ed/KvEdLispEngine.h"

KV_RX_DEFINE_ABSTRACT(KvEdLispEngineReactor, KvRxObject, "KvEdLispEngineReactor");
KV_RX_DEFINE_ABSTRACT(KvEdLispEngine, KvRxObject, "KvEdLispEngine");
KV_RX_DEFINE_ABSTRACT(KvEdLispModule, KvRxModule, "KvEdLispModule");

void KvEdLispEngineReactor::lispWillStart(KvEdCommandContext*, const KvString&) {}
void KvEdLispEngineReactor::lispEnded(KvEdCommandContext*) {}
void KvEdLispEngineReactor::lispCancelled(KvEdCommandContext*) {}
