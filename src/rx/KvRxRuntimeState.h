// The process-wide state of the runtime that class registration depends on.
//
// The class dictionary is a synchronised, case-insensitive dictionary stored in the system registry
// under kClassDictionaryKey. newKvRxClass and deleteKvRxClass reach it through a cache here rather
// than through the registry: the cache is null before the dictionary is created and after it is
// removed, and descriptors made or deleted meanwhile are simply not entered or removed.
//
// Runtime initialisation creates and removes the dictionary with the two functions below; the test
// support calls them too, through the test build's export of internals.
#pragma once

#include "platform/KvInternalExport.h"
#include "text/KvChar.h"

class KvRxDictionary;

class KV_INTERNAL_API KvRxRuntimeState {
 public:
  // The system registry key of the class dictionary.
  static constexpr const KvChar* kClassDictionaryKey = u"ClassDictionary";

  // The class dictionary while it exists, not counted; null otherwise.
  static KvRxDictionary* classDictionary() noexcept;

  // Stores pClassDictionary (a new, empty, synchronised case-insensitive dictionary) in
  // pSysRegistry under kClassDictionaryKey and makes it the class dictionary. Code 5
  // (eInvalidInput) for a null argument; code 313 (eGeneralError) while a class dictionary exists.
  static void createClassDictionary(KvRxDictionary* pSysRegistry, KvRxDictionary* pClassDictionary);
  // Forgets the class dictionary and removes it from pSysRegistry; the dictionary goes when nobody
  // else holds it, releasing the descriptors still in it. Nothing when there is none.
  static void removeClassDictionary(KvRxDictionary* pSysRegistry);
};
