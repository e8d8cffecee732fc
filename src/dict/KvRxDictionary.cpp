#include "dict/KvRxDictionary.h"

#include <cstddef>

#include "dict/KvRxDictionaryFactory.h"
#include "platform/KvPlatformText.h"

template class KvRxDictionaryImpl<KvRxKeyLess, KvMutexDummy>;
template class KvRxDictionaryImpl<KvRxKeyLessNoCase, KvMutexDummy>;
template class KvRxDictionaryImpl<KvRxKeyLessNoCase, KvMutex>;

namespace {

// Bound by reference (EXPECT_EQ, std::max), the constant needs a home: taking its address here makes
// the runtime emit it, and on Windows export it.
[[maybe_unused]] const std::uint32_t* const g_pNoId = &KvRxDictionary::kNoId;

KvRxObjectPtr newCaseSensitiveDictionary()
{
  // The detached reference is adopted, not counted again, so the object keeps exactly one.
  return KvRxObjectPtr(kvrxNewRxDictionary(KvRxDictionaryVariant::kCaseSensitive).detach(), kKvRxObjAttach);
}

}  // namespace

KV_RX_DEFINE_CUSTOM(KvRxDictionary, KvRxObject, "KvRxDictionary", newCaseSensitiveDictionary);

void KvRxDictionary::reserve(std::uint32_t) {}

std::uint32_t KvRxKeyLess::hash(const KvString& key)
{
  const KvChar* pText = key.c_str();
  return std::uint32_t(kvplatform::hashOrdinal(pText, std::size_t(key.getLength())));
}

std::uint32_t KvRxKeyLessNoCase::hash(const KvString& key)
{
  const KvChar* pText = key.c_str();
  return std::uint32_t(kvplatform::hashIgnoreCase(pText, std::size_t(key.getLength())));
}
