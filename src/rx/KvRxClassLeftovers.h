// The class dictionary's leftover finder: the descriptors that a module which is gone still has
// registered. The standard registrations register it with the dynamic linker's leftover finders.
#pragma once

#include <vector>

#include "text/KvString.h"

class KvRxModule;

// Appends u"class \"Name\"" for every descriptor of the class dictionary whose module() is
// pModule, in ignore-case order of the names; nothing without a class dictionary.
void kvrxFindLeftoverClasses(const KvRxModule* pModule, std::vector<KvString>& leftovers);
