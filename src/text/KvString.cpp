#include "text/KvString.h"

#include <climits>
#include <cstring>

#include "alloc/KvAlloc.h"
#include "error/KvAssert.h"
#include "error/KvError.h"
#include "platform/KvPlatformText.h"
#include "text/KvStringNarrowHooks.h"

namespace {

// The character that every empty string's c_str() points to. Never written: each operation that
// writes a terminator leaves kEmptyData alone.
KvChar g_zeroChar = 0;

bool isEmptyData(const KvStringData* pData) { return pData == &KvString::kEmptyData; }

// Acquire: a count of 1 seen here orders this thread's writes after everything the owners that
// let go of the header did with it.
std::int32_t countOf(const KvStringData* pData) { return pData->refCount.load(std::memory_order_acquire); }

// The lengths of a header whose wide form is filled lazily are stored by every thread that fills
// it (the same values, before the buffer is published), so they are read atomically. Writes made
// while the header is private need no such care.
std::int32_t lengthOf(const KvStringData* pData) { return __atomic_load_n(&pData->dataLength, __ATOMIC_RELAXED); }
std::int32_t capacityOf(const KvStringData* pData) { return __atomic_load_n(&pData->allocLength, __ATOMIC_RELAXED); }

KvChar* bufferOf(const KvStringData* pData) { return pData->unicodeBuffer.load(std::memory_order_acquire); }

// The header's states, checked after each change in builds without NDEBUG: the shared empty data
// (uncounted, no characters, its buffer the one zero character); narrow-only (no wide buffer,
// both lengths 0, a narrow form); wide (dataLength within 0..allocLength and a zero there), counted
// from 1 up or locked (-1).
void checkHeader(const KvStringData* pData) noexcept
{
#ifndef NDEBUG
  const KvChar* pBuffer = bufferOf(pData);
  const std::int32_t nLength = lengthOf(pData);
  const std::int32_t nCount = pData->refCount.load(std::memory_order_relaxed);
  if (isEmptyData(pData)) {
    KV_ASSERT(nCount == -1 && nLength == 0 && pBuffer == &g_zeroChar && *pBuffer == 0);
  } else if (pBuffer == nullptr) {
    KV_ASSERT(nLength == 0 && capacityOf(pData) == 0 && pData->ansiString.load(std::memory_order_relaxed) != nullptr);
  } else {
    KV_ASSERT(nLength >= 0 && nLength <= capacityOf(pData) && pBuffer[nLength] == 0);
    KV_ASSERT(nCount >= 1 || nCount == -1);
  }
#else
  static_cast<void>(pData);
#endif
}

// Lengths are 32-bit signed in the header; a text that would not fit is refused rather than
// wrapped around.
int checkedSum(int a, int b)
{
  if (static_cast<long long>(a) + b > INT_MAX)
    throw KvError(eOutOfMemory);
  return a + b;
}

void copyChars(KvChar* pDest, const KvChar* pSource, int nCount)
{
  if (nCount > 0)
    std::memmove(pDest, pSource, static_cast<std::size_t>(nCount) * sizeof(KvChar));
}

// A fresh header (count 1, no narrow form) with a buffer of exactly nLength characters plus the
// terminator; nLength 0 gives a header without a buffer (allocBuffer asks for one with bForce, to
// hold narrow-only data).
KvStringData* newData(int nLength)
{
  KvStringData* pData = new KvStringData;
  pData->refCount.store(1, std::memory_order_relaxed);
  pData->dataLength = nLength;
  pData->allocLength = nLength;
  pData->ansiString.store(nullptr, std::memory_order_relaxed);
  KvChar* pBuffer = nullptr;
  if (nLength > 0) {
    pBuffer = static_cast<KvChar*>(kvrxAlloc((static_cast<std::size_t>(nLength) + 1) * sizeof(KvChar)));
    if (pBuffer == nullptr) {
      delete pData;
      throw KvError(eOutOfMemory);
    }
    pBuffer[nLength] = 0;
  }
  pData->unicodeBuffer.store(pBuffer, std::memory_order_relaxed);
  return pData;
}

// New data holding a copy of nLength characters (kEmptyData for none).
KvStringData* newCopy(const KvChar* pSource, int nLength)
{
  if (nLength <= 0)
    return &KvString::kEmptyData;
  KvStringData* pData = newData(nLength);
  copyChars(bufferOf(pData), pSource, nLength);
  return pData;
}

}  // namespace

KvStringData KvString::kEmptyData = {{-1}, 0, 0, {&g_zeroChar}, {nullptr}};
const KvString KvString::kEmpty;

// Construction ---------------------------------------------------------------------------------

KvString::KvString(const KvChar* pText) : m_pData(newCopy(pText, safeStrlen(pText))) {}

KvString::KvString(const KvChar* pText, int nLength) : m_pData(pText == nullptr ? &kEmptyData : newCopy(pText, nLength))
{
}

KvString::KvString(KvChar ch, int nCount) : m_pData(&kEmptyData)
{
  if (nCount > 0) {
    m_pData = newData(nCount);
    KvChar* pBuffer = bufferOf(m_pData);
    for (int i = 0; i < nCount; ++i)
      pBuffer[i] = ch;
  }
}

void KvString::copyPrivately(const KvString& source)
{
  // A locked source is never shared: its characters are copied.
  m_pData = newCopy(source.wideBuffer(), source.getLength());
}

// Assignment -----------------------------------------------------------------------------------

KvString& KvString::operator=(const KvString& source)
{
  KvStringData* pSource = source.m_pData;
  if (pSource == m_pData)
    return *this;
  const bool bThisLocked = !isEmptyData(m_pData) && countOf(m_pData) < 0;
  if (bThisLocked || countOf(pSource) < 0) {
    assignCopy(source.getLength(), source.wideBuffer());
  } else {
    pSource->refCount.fetch_add(1, std::memory_order_relaxed);
    KvStringData* pOld = m_pData;
    m_pData = pSource;
    release(pOld);
  }
  return *this;
}

KvString& KvString::operator=(KvString&& source) noexcept
{
  if (this == &source || source.m_pData == m_pData)
    return *this;
  if (!isEmptyData(m_pData) && countOf(m_pData) < 0)
    return *this = static_cast<const KvString&>(source);
  KvStringData* pOld = m_pData;
  m_pData = source.m_pData;
  source.m_pData = &kEmptyData;
  release(pOld);
  return *this;
}

KvString& KvString::operator=(const KvChar* pText)
{
  assignCopy(safeStrlen(pText), pText);
  return *this;
}

KvString& KvString::operator=(KvChar ch)
{
  allocBeforeWrite(1);
  freeAnsiString();
  KvChar* pBuffer = bufferOf(m_pData);
  pBuffer[0] = ch;
  pBuffer[1] = 0;
  m_pData->dataLength = 1;
  return *this;
}

void KvString::empty()
{
  if (isEmptyData(m_pData))
    return;
  if (bufferOf(m_pData) != nullptr && lengthOf(m_pData) == 0 && getAnsiString() == nullptr)
    return;
  if (countOf(m_pData) >= 0)
    release();
  else
    clearLockedText();
}

void KvString::clearLockedText()
{
  // A locked buffer stays with its string (and is freed with it): letting go of it would leak the
  // header, which nothing else refers to. Its text becomes empty, as the narrow string does.
  freeAnsiString();
  m_pData->dataLength = 0;
  bufferOf(m_pData)[0] = 0;
}

// Access ---------------------------------------------------------------------------------------

int KvString::getLength() const
{
  wideBuffer();
  return lengthOf(m_pData);
}

bool KvString::isEmpty() const
{
  // A narrow-only header is read without filling its wide form.
  if (bufferOf(m_pData) != nullptr && lengthOf(m_pData) != 0)
    return false;
  std::atomic<char*>* pSlot = getAnsiString();
  return pSlot == nullptr || kvNarrowCacheLength(pSlot->load(std::memory_order_acquire)) == 0;
}

void KvString::setAt(int nIndex, KvChar ch)
{
  copyBeforeWrite();
  bufferOf(m_pData)[nIndex] = ch;
}

const KvChar* KvString::fillWideBuffer() const
{
  if (isUnicodeNotInSync())
    syncUnicode();
  checkHeader(m_pData);
  KvChar* pBuffer = bufferOf(m_pData);
  return pBuffer != nullptr ? pBuffer : &g_zeroChar;
}

// Comparison -----------------------------------------------------------------------------------

int KvString::compare(const KvChar* pText) const
{
  const KvChar* pThis = wideBuffer();
  if (pText == nullptr)
    pText = &g_zeroChar;
  while (*pThis != 0 && *pThis == *pText) {
    ++pThis;
    ++pText;
  }
  return *pThis < *pText ? -1 : (*pThis > *pText ? 1 : 0);
}

int KvString::compare(const KvString& other) const { return compare(other.wideBuffer()); }

int KvString::iCompare(const KvChar* pText) const
{
  return kvplatform::compareIgnoreCase(wideBuffer(), pText != nullptr ? pText : &g_zeroChar);
}

int KvString::iCompare(const KvString& other) const { return iCompare(other.wideBuffer()); }

// Concatenation --------------------------------------------------------------------------------

KvString& KvString::operator+=(const KvString& other)
{
  concatInPlace(other.getLength(), other.wideBuffer());
  return *this;
}

KvString& KvString::operator+=(const KvChar* pText)
{
  concatInPlace(safeStrlen(pText), pText);
  return *this;
}

KvString& KvString::operator+=(KvChar ch)
{
  if (ch != 0)
    concatInPlace(1, &ch);
  return *this;
}

KvString operator+(const KvString& a, const KvString& b)
{
  KvString result;
  result.concatCopy(a.getLength(), a.wideBuffer(), b.getLength(), b.wideBuffer());
  return result;
}

KvString operator+(const KvString& a, const KvChar* pB)
{
  KvString result;
  result.concatCopy(a.getLength(), a.wideBuffer(), KvString::safeStrlen(pB), pB);
  return result;
}

KvString operator+(const KvChar* pA, const KvString& b)
{
  KvString result;
  result.concatCopy(KvString::safeStrlen(pA), pA, b.getLength(), b.wideBuffer());
  return result;
}

KvString operator+(const KvString& a, KvChar ch)
{
  KvString result;
  result.concatCopy(a.getLength(), a.wideBuffer(), 1, &ch);
  return result;
}

KvString operator+(KvChar ch, const KvString& a)
{
  KvString result;
  result.concatCopy(1, &ch, a.getLength(), a.wideBuffer());
  return result;
}

// Buffer access --------------------------------------------------------------------------------

KvChar* KvString::getBuffer(int nMinLength)
{
  wideBuffer();
  freeAnsiString();
  if (nMinLength < 0)
    nMinLength = 0;
  if (countOf(m_pData) <= 1 && capacityOf(m_pData) >= nMinLength)
    return const_cast<KvChar*>(wideBuffer());
  const int nLength = lengthOf(m_pData);
  const int nCapacity = nMinLength > nLength ? nMinLength : nLength;
  KvStringData* pOld = m_pData;
  if (nCapacity == 0) {
    m_pData = &kEmptyData;
  } else {
    KvStringData* pNew = newData(nCapacity);
    copyChars(bufferOf(pNew), bufferOf(pOld), nLength + 1);
    pNew->dataLength = nLength;
    m_pData = pNew;
  }
  release(pOld);
  return bufferOf(m_pData);
}

void KvString::releaseBuffer(int nNewLength)
{
  copyBeforeWrite();
  if (isEmptyData(m_pData))
    return;
  KvChar* pBuffer = bufferOf(m_pData);
  const int nCapacity = capacityOf(m_pData);
  if (nNewLength < 0) {
    // The terminator the caller wrote; a buffer filled to the brim without one keeps its capacity.
    nNewLength = 0;
    while (nNewLength < nCapacity && pBuffer[nNewLength] != 0)
      ++nNewLength;
  } else if (nNewLength > nCapacity) {
    nNewLength = nCapacity;
  }
  m_pData->dataLength = nNewLength;
  pBuffer[nNewLength] = 0;
  checkHeader(m_pData);
}

KvChar* KvString::getBufferSetLength(int nNewLength)
{
  if (nNewLength < 0)
    nNewLength = 0;
  KvChar* pBuffer = getBuffer(nNewLength);
  if (!isEmptyData(m_pData)) {
    m_pData->dataLength = nNewLength;
    pBuffer[nNewLength] = 0;
  }
  return pBuffer;
}

void KvString::freeExtra()
{
  wideBuffer();
  freeAnsiString();
  if (lengthOf(m_pData) == capacityOf(m_pData))
    return;
  KvStringData* pOld = m_pData;
  m_pData = newCopy(bufferOf(pOld), lengthOf(pOld));
  release(pOld);
  checkHeader(m_pData);
}

KvChar* KvString::lockBuffer()
{
  KvChar* pBuffer = getBuffer(0);
  if (!isEmptyData(m_pData))
    m_pData->refCount.exchange(-1, std::memory_order_acq_rel);
  return pBuffer;
}

void KvString::unlockBuffer()
{
  // Only a locked header changes: forcing the count of a shared header to 1 would make its other
  // owners free it twice.
  std::int32_t nLocked = -1;
  if (!isEmptyData(m_pData))
    m_pData->refCount.compare_exchange_strong(nLocked, 1, std::memory_order_acq_rel);
}

// Protected operations -------------------------------------------------------------------------

int KvString::safeStrlen(const KvChar* pText)
{
  if (pText == nullptr)
    return 0;
  const KvChar* p = pText;
  while (*p != 0)
    ++p;
  const std::ptrdiff_t nLength = p - pText;
  if (nLength > INT_MAX)
    throw KvError(eOutOfMemory);
  return static_cast<int>(nLength);
}

void KvString::allocBuffer(int nLength, bool bForce)
{
  if (nLength > 0 || bForce)
    m_pData = newData(nLength > 0 ? nLength : 0);
  else
    m_pData = &kEmptyData;
}

KvStringData* KvString::prepareOverwrite(int nLength)
{
  if (countOf(m_pData) <= 1 && capacityOf(m_pData) >= nLength && bufferOf(m_pData) != nullptr &&
      !(isEmptyData(m_pData) && nLength > 0))
    return nullptr;
  KvStringData* pOld = m_pData;
  allocBuffer(nLength);
  return pOld;
}

void KvString::allocBeforeWrite(int nLength) { release(prepareOverwrite(nLength)); }

void KvString::assignCopy(int nLength, const KvChar* pSource)
{
  if (nLength <= 0) {
    if (countOf(m_pData) >= 0)
      release();
    else if (!isEmptyData(m_pData))
      clearLockedText();
    return;
  }
  KvStringData* pOld = prepareOverwrite(nLength);
  freeAnsiString();
  KvChar* pBuffer = bufferOf(m_pData);
  copyChars(pBuffer, pSource, nLength);  // the source may lie in the old text
  m_pData->dataLength = nLength;
  pBuffer[nLength] = 0;
  release(pOld);
  checkHeader(m_pData);
}

void KvString::copyBeforeWrite()
{
  wideBuffer();
  if (countOf(m_pData) >= 2) {
    KvStringData* pOld = m_pData;
    m_pData = newCopy(bufferOf(pOld), lengthOf(pOld));
    release(pOld);
  } else {
    freeAnsiString();
  }
}

void KvString::allocCopy(KvString& dest, int nCopyLength, int nCopyIndex, int nExtraLength) const
{
  const KvChar* pSource = wideBuffer();
  const int nNewLength = checkedSum(nCopyLength, nExtraLength);
  if (nNewLength <= 0) {
    dest.m_pData = &kEmptyData;
    return;
  }
  KvStringData* pNew = newData(nNewLength);
  copyChars(bufferOf(pNew), pSource + nCopyIndex, nCopyLength);
  dest.m_pData = pNew;
}

void KvString::concatCopy(int nLength1, const KvChar* pText1, int nLength2, const KvChar* pText2)
{
  const int nNewLength = checkedSum(nLength1, nLength2);
  if (nNewLength == 0)
    return;
  KvStringData* pNew = newData(nNewLength);
  KvChar* pBuffer = bufferOf(pNew);
  copyChars(pBuffer, pText1, nLength1);
  copyChars(pBuffer + nLength1, pText2, nLength2);
  m_pData = pNew;
}

void KvString::concatInPlace(int nLength, const KvChar* pText)
{
  if (nLength <= 0)
    return;
  wideBuffer();
  freeAnsiString();
  KvStringData* pData = m_pData;
  const int nOldLength = lengthOf(pData);
  const int nNewLength = checkedSum(nOldLength, nLength);
  if (!isEmptyData(pData) && countOf(pData) <= 1 && capacityOf(pData) >= nNewLength) {
    KvChar* pBuffer = bufferOf(pData);
    copyChars(pBuffer + nOldLength, pText, nLength);
    pData->dataLength = nNewLength;
    pBuffer[nNewLength] = 0;
  } else {
    concatCopy(nOldLength, bufferOf(pData), nLength, pText);
    release(pData);  // after the copy: pText may lie in the old text
  }
  checkHeader(m_pData);
}

void KvString::release()
{
  KvStringData* pData = m_pData;
  m_pData = &kEmptyData;
  release(pData);
}

void KvString::release(KvStringData* pData)
{
  if (pData != nullptr && !isEmptyData(pData) && pData->refCount.fetch_sub(1, std::memory_order_acq_rel) <= 1)
    freeData(pData);
}

void KvString::freeData(KvStringData* pData)
{
  char* pNarrow = pData->ansiString.load(std::memory_order_acquire);
  if (pNarrow != nullptr)
    kvReleaseNarrowCache(pNarrow);
  kvrxFree(pData->unicodeBuffer.load(std::memory_order_relaxed));
  delete pData;
}

// Narrow-form hooks ----------------------------------------------------------------------------

void KvString::syncUnicode() const { kvSyncWideFromNarrow(m_pData); }

void KvString::freeAnsiString()
{
  KvStringData* pData = m_pData;
  if (isEmptyData(pData) || countOf(pData) > 1)
    return;
  // Read before the exchange: most strings never had a narrow form, and the exchange is a locked
  // instruction. No other thread may change the form of an unshared string meanwhile.
  if (pData->ansiString.load(std::memory_order_acquire) == nullptr)
    return;
  char* pNarrow = pData->ansiString.exchange(nullptr, std::memory_order_acq_rel);
  if (pNarrow != nullptr)
    kvReleaseNarrowCache(pNarrow);
}

bool KvString::isUnicodeNotInSync() const
{
  return bufferOf(m_pData) == nullptr && m_pData->ansiString.load(std::memory_order_acquire) != nullptr;
}

std::atomic<char*>* KvString::getAnsiString() const
{
  return m_pData->ansiString.load(std::memory_order_acquire) != nullptr ? &m_pData->ansiString : nullptr;
}
