/*
 * Makes a case-sensitive, unsynchronised dictionary the one that class KvRxDictionary creates.
 */
#include "dict/KvRxDictionary.h"

#include "dict/KvRxDictionaryFactory.h"

namespace {

KvRxObjectPtr newCaseSensitiveDictionary()
{
  // The detached reference is adopted, not counted again, so the object keeps exactly one.
  return KvRxObjectPtr(kvrxNewRxDictionary(KvRxDictionaryVariant::kCaseSensitive).detach(), kKvRxObjAttach);
}

}  // namespace

KV_RX_DEFINE_CUSTOM(KvRxDictionary, KvRxObject, "KvRxDictionary", newCaseSensitiveDictionary);

void KvRxDictionary::reserve(std::uint32_t) {}
