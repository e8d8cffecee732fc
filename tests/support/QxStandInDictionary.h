// A minimal synchronised, case-insensitive KvRxDictionary for the class registration tests, to be
// replaced by the runtime's own dictionaries when they land. Linear lookups, ids are slots, every
// operation and every iterator hold one re-entrant lock.
#pragma once

#include "dict/KvRxDictionary.h"

namespace qxtest {

KvSmartPtr<KvRxDictionary> newStandInDictionary();

}  // namespace qxtest
