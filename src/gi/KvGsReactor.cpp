/*
 * Gives the reactor's three notifications empty bodies that ignore their argument.
 */
#include "gi/KvGsReactor.h"

void KvGsReactor::viewWasCreated(KvGsView*) {}
void KvGsReactor::viewToBeDestroyed(KvGsView*) {}
void KvGsReactor::gsToBeUnloaded(KvGsModule*) {}
