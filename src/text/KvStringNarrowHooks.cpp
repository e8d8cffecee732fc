#include "text/KvStringNarrowHooks.h"

#include "alloc/KvAlloc.h"
#include "text/KvNarrowForm.h"

// The wide form of a narrow-only header is filled inside const operations, possibly by several
// threads reading copies of one header at once. No lock: each filling thread converts into a
// buffer of its own and publishes it with one compare-exchange; the threads that lose free theirs.
// The lengths are stored before the publication by every filling thread (all store the same
// values), so they are written and read atomically.
void kvSyncWideFromNarrow(KvStringData* pData)
{
  if (pData->unicodeBuffer.load(std::memory_order_acquire) != nullptr)
    return;
  const char* pBytes = pData->ansiString.load(std::memory_order_acquire);
  if (pBytes == nullptr)
    return;
  int nLength = 0;
  KvChar* pWide = kvtext::NarrowForm::toWide(kvtext::NarrowForm::codePage(pBytes), pBytes,
                                             kvtext::NarrowForm::length(pBytes), nLength);
  __atomic_store_n(&pData->dataLength, nLength, __ATOMIC_RELAXED);
  __atomic_store_n(&pData->allocLength, nLength, __ATOMIC_RELAXED);
  KvChar* pExpected = nullptr;
  if (!pData->unicodeBuffer.compare_exchange_strong(pExpected, pWide, std::memory_order_acq_rel,
                                                    std::memory_order_acquire))
    kvrxFree(pWide);
}

void kvReleaseNarrowCache(char* pNarrowBytes) { kvtext::NarrowForm::release(pNarrowBytes); }

int kvNarrowCacheLength(const char* pNarrowBytes) { return kvtext::NarrowForm::length(pNarrowBytes); }
