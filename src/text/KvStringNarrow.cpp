// The members of KvString that take or give narrow text, and the narrow form's access to KvString.
#include <climits>
#include <cstring>
#include <memory>

#include "alloc/KvAlloc.h"
#include "error/KvError.h"
#include "text/KvAnsiString.h"
#include "text/KvCharMapper.h"
#include "text/KvNarrowForm.h"
#include "text/KvStringAlgorithms.h"

namespace {

struct FreeWide {
  void operator()(KvChar* p) const { kvrxFree(p); }
};
typedef std::unique_ptr<KvChar, FreeWide> WideBlock;

// The narrow text every empty string gives.
const char* emptyNarrow() { return &KvAnsiString::kEmptyData.zero; }

}  // namespace

// KvString internals ---------------------------------------------------------------------------

namespace kvtext {

const char* NarrowForm::cacheOf(const KvString& s) { return s.m_pData->ansiString.load(std::memory_order_acquire); }

void NarrowForm::adopt(KvString& dest, KvAnsiString&& s)
{
  if (s.isEmpty())
    return;
  dest.allocBuffer(0, true);  // a header without a wide buffer
  dest.m_pData->ansiString.store(detach(s), std::memory_order_relaxed);
}

KvChar* NarrowForm::toWide(KvCodePageId id, const char* pBytes, int nLength, int& rWideLength)
{
  const std::size_t nBound = KvCharMapper::multiByteToWideCharBound(nLength);
  if (nBound > static_cast<std::size_t>(INT_MAX))
    throw KvError(eOutOfMemory);
  WideBlock wide(static_cast<KvChar*>(kvrxAlloc(nBound * sizeof(KvChar))));
  if (!wide)
    throw KvError(eOutOfMemory);
  const int nWritten = KvCharMapper::multiByteToWideChar(id, pBytes, nLength, wide.get(), static_cast<int>(nBound));
  // Exactly the characters and the terminator.
  KvChar* pExact = static_cast<KvChar*>(
      kvrxRealloc(wide.get(), (static_cast<std::size_t>(nWritten) + 1) * sizeof(KvChar), nBound * sizeof(KvChar)));
  wide.release();
  rWideLength = nWritten;
  return pExact;
}

void NarrowForm::appendToWide(const char* pBytes, int nLength, std::u16string& rOut)
{
  // Zero bytes travel as they are; the mapper stops at them.
  for (int i = 0; i < nLength;) {
    if (pBytes[i] == 0) {
      rOut.push_back(0);
      ++i;
      continue;
    }
    int nSegment = 0;
    while (i + nSegment < nLength && pBytes[i + nSegment] != 0)
      ++nSegment;
    int nWide = 0;
    const WideBlock wide(toWide(CP_CNT, pBytes + i, nSegment, nWide));
    rOut.append(wide.get(), static_cast<std::size_t>(nWide));
    i += nSegment;
  }
}

}  // namespace kvtext

// Construction and assignment ------------------------------------------------------------------

KvString::KvString(const char* pText, KvCodePageId codePage) : m_pData(&kEmptyData)
{
  kvtext::NarrowForm::adopt(*this, KvAnsiString(pText, codePage));
}

KvString::KvString(const char* pText, int nLength, KvCodePageId codePage) : m_pData(&kEmptyData)
{
  kvtext::NarrowForm::adopt(*this, KvAnsiString(pText, nLength, codePage));
}

KvString::KvString(const KvAnsiString& text) : m_pData(&kEmptyData)
{
  kvtext::NarrowForm::adopt(*this, KvAnsiString(text));
}

KvString& KvString::operator=(const char* pText) { return *this = KvString(pText, CP_CNT); }

KvString& KvString::operator=(const KvAnsiString& text) { return *this = KvString(text); }

KvString& KvString::operator+=(const char* pText)
{
  // Converted before anything changes: the text may be this string's own narrow form.
  int nLength = 0;
  const int nBytes = pText != nullptr ? kvtext::checkedLength(static_cast<long long>(std::strlen(pText))) : 0;
  if (nBytes == 0)
    return *this;
  const WideBlock wide(kvtext::NarrowForm::toWide(CP_CNT, pText, nBytes, nLength));
  concatInPlace(nLength, wide.get());
  return *this;
}

// The narrow form ------------------------------------------------------------------------------

// Created in a const operation, possibly by several threads reading copies of one header at
// once: each converts on its own and publishes with one compare-exchange; a thread that loses
// drops its copy and uses the one published.
KvString::operator const char*() const
{
  KvStringData* pData = m_pData;
  if (pData == &kEmptyData)
    return emptyNarrow();
  if (const char* pCache = pData->ansiString.load(std::memory_order_acquire))
    return pCache;
  if (getLength() == 0)
    return emptyNarrow();
  KvAnsiString narrow(*this, CP_CNT);
  char* pNew = kvtext::NarrowForm::detach(narrow);
  char* pPublished = nullptr;
  if (pData->ansiString.compare_exchange_strong(pPublished, pNew, std::memory_order_acq_rel, std::memory_order_acquire))
    return pNew;
  kvtext::NarrowForm::release(pNew);
  return pPublished;
}

int KvString::getLengthA() const { return kvtext::NarrowForm::length(static_cast<const char*>(*this)); }

int KvString::compare(const char* pText) const
{
  return kvtext::compareUnits(static_cast<const char*>(*this), pText != nullptr ? pText : emptyNarrow());
}
