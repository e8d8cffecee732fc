// The class dictionary's leftover finder: the descriptors that a module which is gone still has
// registered. The standard registrations register it with the dynamic linker's leftover finders.
#pragma once

#include <vector>

#include "text/KvString.h"

class KvRxModule;

// Records that newKvRxClass made a descriptor for pModule (while its initialisation ran), before
// it makes it: the finder walks the class dictionary only for modules that made any. Throws
// KvError code 9 (eOutOfMemory) when the record cannot be kept.
void kvrxNoteModuleClass(const KvRxModule* pModule);

// Appends u"class \"Name\"" for every descriptor of the class dictionary whose module() is
// pModule, in ignore-case order of the names; nothing without a class dictionary, and nothing,
// without a walk, for a module that made no descriptor. The module's record goes: it is gone.
void kvrxFindLeftoverClasses(const KvRxModule* pModule, std::vector<KvString>& leftovers);
