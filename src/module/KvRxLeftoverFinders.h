// Finders of what an unloaded module left registered, which the dynamic linker reports as warnings.
//
// Each finder appends one description per leftover entry whose module() is pModule (for example
// u"class \"FooThing\""). The subsystems that keep such entries register theirs through the
// standard registrations while the runtime initialises, and remove them after the last modules
// unloaded; the linker runs them in registration order, under its lock.
#pragma once

#include <vector>

#include "text/KvString.h"

class KvRxModule;

typedef void (*KvRxLeftoverFinder)(const KvRxModule* pModule, std::vector<KvString>& leftovers);
// A finder registered twice runs once; a null one is ignored.
void kvrxAddLeftoverFinder(KvRxLeftoverFinder pFinder);
void kvrxRemoveLeftoverFinder(KvRxLeftoverFinder pFinder);
