// The three variants of the dictionary implementation, and the one function that makes counted
// dictionaries of them. Objects that embed a dictionary use a KvStaticRxObject of a variant.
#pragma once

#include "dict/KvRxDictionaryImpl.h"
#include "rx/KvMutex.h"

// Case-sensitive, unsynchronised: KvRxDictionary::createObject, the command stack.
typedef KvRxDictionaryImpl<KvRxKeyLess, KvMutexDummy> KvRxCaseSensitiveDictionary;
// Case-insensitive, unsynchronised: command groups.
typedef KvRxDictionaryImpl<KvRxKeyLessNoCase, KvMutexDummy> KvRxCaseInsensitiveDictionary;
// Case-insensitive, synchronised: the system registry, the class and service dictionaries.
typedef KvRxDictionaryImpl<KvRxKeyLessNoCase, KvMutex> KvRxSyncDictionary;

// Compiled once, in KvRxDictionary.cpp, for the library's own sources. Code built outside the
// library (tests, benchmarks) instantiates its own hidden copies.
#ifdef QX_BUILDING_ROOT
extern template class KvRxDictionaryImpl<KvRxKeyLess, KvMutexDummy>;
extern template class KvRxDictionaryImpl<KvRxKeyLessNoCase, KvMutexDummy>;
extern template class KvRxDictionaryImpl<KvRxKeyLessNoCase, KvMutex>;
#endif

enum class KvRxDictionaryVariant { kCaseSensitive, kCaseInsensitive, kSynchronised };

// A new, empty, counted dictionary holding its one reference.
inline KvSmartPtr<KvRxDictionary> kvrxNewRxDictionary(KvRxDictionaryVariant variant)
{
  switch (variant) {
    case KvRxDictionaryVariant::kCaseInsensitive:
      return KvRxObjectImpl<KvRxCaseInsensitiveDictionary, KvRxDictionary>::createObject();
    case KvRxDictionaryVariant::kSynchronised:
      return KvRxObjectImpl<KvRxSyncDictionary, KvRxDictionary>::createObject();
    case KvRxDictionaryVariant::kCaseSensitive: break;
  }
  return KvRxObjectImpl<KvRxCaseSensitiveDictionary, KvRxDictionary>::createObject();
}
