/*
 * Keeps narrow text in reference-counted heap blocks: a header with count, length, capacity and
 * code page, then the bytes and a terminator, with the string pointing at the bytes. Copies share
 * a block by raising its count, and a write to shared data first moves the string to a block of
 * its own. A string without a block points at one static block that is neither counted nor freed.
 * On a heap block a negative count means locked, so copying that string copies its bytes. Where
 * new text may come from the old, the old block is released only after the copy.
 */
#include "text/KvAnsiString.h"

#include <climits>
#include <cstddef>
#include <cstring>
#include <new>

#include "alloc/KvAlloc.h"
#include "error/KvError.h"
#include "platform/KvPlatformText.h"
#include "text/KvStringAlgorithms.h"

// The header is reached by stepping back one KvStringDataA from the byte pointer, and that has to
// work for the static block as well.
static_assert(offsetof(KvEmptyStringDataA, zero) == sizeof(KvStringDataA),
              "the empty data's byte lies directly behind its header");

namespace {

KvStringDataA* emptyData() { return &KvAnsiString::kEmptyData.header; }

// The static block carries the same count of -1 as a locked one, so a negative count alone cannot
// tell them apart.
bool isEmptyData(const KvStringDataA* pData) { return pData == emptyData(); }

// Acquire: a count of 1 seen here orders this thread's writes after everything the owners that
// let go of the data did with it.
std::int32_t countOf(const KvStringDataA* pData) { return pData->refCount.load(std::memory_order_acquire); }

void copyBytes(char* pDest, const char* pSource, int nCount)
{
  // Assigning a string a tail of its own text moves bytes within one block, so the ranges may
  // overlap and memcpy would not do.
  if (nCount > 0)
    std::memmove(pDest, pSource, static_cast<std::size_t>(nCount));
}

// The block size for a capacity of nLength bytes: the header, the bytes and the terminator.
std::size_t blockSize(int nLength) { return sizeof(KvStringDataA) + static_cast<std::size_t>(nLength) + 1; }

int checkedSum(int a, int b)
{
  // The sum is formed in a wider type so that it cannot wrap. Stopping at INT_MAX - 1 keeps length
  // plus terminator within int.
  if (static_cast<long long>(a) + b > INT_MAX - 1)
    throw KvError(eOutOfMemory);
  return a + b;
}

// Fresh data (count 1, code page 0) of nLength bytes, terminated.
KvStringDataA* newData(int nLength)
{
  KvStringDataA* pData = static_cast<KvStringDataA*>(kvrxAlloc(blockSize(nLength)));
  if (pData == nullptr)
    throw KvError(eOutOfMemory);
  // The block is raw memory, so the atomic has to be constructed in place. The text bytes stay
  // unset although dataLength already counts them; the caller fills them.
  new (&pData->refCount) std::atomic<std::int32_t>(1);
  pData->dataLength = nLength;
  pData->allocLength = nLength;
  pData->codePage = CP_UNDEFINED;
  pData->data()[nLength] = 0;
  return pData;
}

// New data holding a copy of nLength bytes in codePage; kEmptyData for none.
KvStringDataA* newCopy(const char* pSource, int nLength, KvCodePageId codePage)
{
  if (nLength <= 0)
    return emptyData();
  KvStringDataA* pData = newData(nLength);
  copyBytes(pData->data(), pSource, nLength);
  pData->codePage = codePage;
  return pData;
}

}  // namespace

// The count of -1 sends the copy constructor down its copying branch, where a capacity of 0 yields
// this same block again, so its count stays untouched.
KvEmptyStringDataA KvAnsiString::kEmptyData = {{{-1}, 0, 0, CP_UNDEFINED}, 0};

// Construction ---------------------------------------------------------------------------------

KvAnsiString::KvAnsiString(const KvAnsiString& source)
{
  KvStringDataA* pData = source.header();
  // Relaxed order is enough: the source holds a reference of its own, so the block cannot be freed
  // while the count goes up.
  if (pData->refCount.load(std::memory_order_relaxed) >= 0) {
    pData->refCount.fetch_add(1, std::memory_order_relaxed);
    m_pchData = source.m_pchData;
  } else {
    // A locked buffer is never shared; its length may not be up to date while the caller writes
    // into it, so the bytes count up to the first zero byte (within the capacity). The copy keeps
    // the code page.
    int nLength = 0;
    while (nLength < pData->allocLength && source.m_pchData[nLength] != 0)
      ++nLength;
    m_pchData = newCopy(source.m_pchData, nLength, pData->codePage)->data();
  }
}

KvAnsiString::KvAnsiString(const char* pText) : KvAnsiString(pText, safeStrlen(pText), CP_UNDEFINED) {}

KvAnsiString::KvAnsiString(const char* pText, int nLength) : KvAnsiString(pText, nLength, CP_UNDEFINED) {}

KvAnsiString::KvAnsiString(const char* pText, KvCodePageId codePage) : KvAnsiString(pText, safeStrlen(pText), codePage)
{
}

// A null pText counts as length 0 whatever nLength says. Empty text ends up on the static block,
// so the code page passed with it is dropped.
KvAnsiString::KvAnsiString(const char* pText, int nLength, KvCodePageId codePage)
    : m_pchData(newCopy(pText, pText != nullptr ? nLength : 0, codePage)->data())
{
}

KvAnsiString::KvAnsiString(char ch, int nCount) : m_pchData(&kEmptyData.zero)
{
  if (nCount > 0) {
    allocBuffer(nCount);
    std::memset(m_pchData, ch, static_cast<std::size_t>(nCount));
  }
}

KvAnsiString::~KvAnsiString() { release(header()); }

// Assignment -----------------------------------------------------------------------------------

KvAnsiString& KvAnsiString::operator=(const KvAnsiString& source)
{
  KvStringDataA* pSource = source.header();
  if (pSource == header())
    return *this;
  // Sharing would swap out a locked buffer that its holder still writes to, so the bytes are
  // copied into it if they fit. A negative source count, locked or static, also means copying.
  const bool bThisLocked = !isEmptyData(header()) && countOf(header()) < 0;
  if (bThisLocked || countOf(pSource) < 0) {
    assignCopy(pSource->dataLength, source.m_pchData);
  } else {
    pSource->refCount.fetch_add(1, std::memory_order_relaxed);
    KvStringDataA* pOld = header();
    m_pchData = source.m_pchData;
    release(pOld);
  }
  return *this;
}

KvAnsiString& KvAnsiString::operator=(KvAnsiString&& source) noexcept
{
  // When both strings already share one block there is nothing to move, and the source keeps its
  // own reference.
  if (this == &source || source.m_pchData == m_pchData)
    return *this;
  if (!isEmptyData(header()) && countOf(header()) < 0)
    return *this = static_cast<const KvAnsiString&>(source);
  KvStringDataA* pOld = header();
  m_pchData = source.m_pchData;
  source.m_pchData = &kEmptyData.zero;
  release(pOld);
  return *this;
}

KvAnsiString& KvAnsiString::operator=(const char* pText)
{
  assignCopy(safeStrlen(pText), pText);
  return *this;
}

KvAnsiString& KvAnsiString::operator=(char ch)
{
  allocBeforeWrite(1);
  m_pchData[0] = ch;
  m_pchData[1] = 0;
  header()->dataLength = 1;
  return *this;
}

// Concatenation --------------------------------------------------------------------------------

KvAnsiString& KvAnsiString::operator+=(const KvAnsiString& other)
{
  concatInPlace(other.getLength(), other.m_pchData);
  return *this;
}

KvAnsiString& KvAnsiString::operator+=(const char* pText)
{
  concatInPlace(safeStrlen(pText), pText);
  return *this;
}

KvAnsiString& KvAnsiString::operator+=(char ch)
{
  if (ch == 0)
    return *this;
  // Growing by one byte copies the string's own text, so the code page comes along.
  const KvCodePageId codePage = codepage();
  // If the block has to grow, concatCopy builds one with code page 0, hence the saved value. Since
  // one byte is added, header() is a heap block afterwards and may be written.
  concatInPlace(1, &ch);
  header()->codePage = codePage;
  return *this;
}

KvAnsiString operator+(const KvAnsiString& a, const KvAnsiString& b)
{
  // The result starts on the static block, so concatCopy can replace its pointer without releasing
  // anything. The joined text has code page 0, whatever the operands carry.
  KvAnsiString result;
  result.concatCopy(a.getLength(), a.c_str(), b.getLength(), b.c_str());
  return result;
}

KvAnsiString operator+(const KvAnsiString& a, const char* b)
{
  KvAnsiString result;
  result.concatCopy(a.getLength(), a.c_str(), KvAnsiString::safeStrlen(b), b);
  return result;
}

KvAnsiString operator+(const char* a, const KvAnsiString& b)
{
  KvAnsiString result;
  result.concatCopy(KvAnsiString::safeStrlen(a), a, b.getLength(), b.c_str());
  return result;
}

KvAnsiString operator+(const KvAnsiString& a, char ch)
{
  KvAnsiString result;
  result.concatCopy(a.getLength(), a.c_str(), 1, &ch);
  return result;
}

KvAnsiString operator+(char ch, const KvAnsiString& a)
{
  KvAnsiString result;
  result.concatCopy(1, &ch, a.getLength(), a.c_str());
  return result;
}

// Access and comparison ------------------------------------------------------------------------

void KvAnsiString::setAt(int nIndex, char ch)
{
  // Other owners of the block must not see the change. nIndex has to lie inside the text.
  copyBeforeWrite();
  m_pchData[nIndex] = ch;
}

void KvAnsiString::setCodepage(KvCodePageId codePage)
{
  // The code page says how the bytes decode: changing it under the other owners of shared data (a
  // KvString whose narrow form this is, among them) would change their text.
  if (countOf(header()) > 1)
    copyBeforeWrite();
  // The static block serves many strings and cannot hold a code page for one, so an empty string
  // gets a one-byte block of length 0. This test comes after copyBeforeWrite, which may itself put
  // the string on the static block.
  if (isEmptyData(header())) {
    allocBuffer(1);
    header()->dataLength = 0;
    m_pchData[0] = 0;
  }
  header()->codePage = codePage;
}

int KvAnsiString::compare(const char* pText) const
{
  return kvtext::compareUnits<char>(m_pchData, pText != nullptr ? pText : &kEmptyData.zero);
}

int KvAnsiString::iCompare(const char* pText) const
{
  return kvplatform::compareIgnoreCaseAscii(m_pchData, pText != nullptr ? pText : &kEmptyData.zero);
}

// Buffer access --------------------------------------------------------------------------------

char* KvAnsiString::getBuffer(int nMinLength)
{
  if (nMinLength < 0)
    nMinLength = 0;
  KvStringDataA* pOld = header();
  // A sole owner or a locked string keeps its buffer if it is large enough. With nMinLength 0 this
  // can return the static block's byte, which is not for writing.
  if (countOf(pOld) <= 1 && pOld->allocLength >= nMinLength)
    return m_pchData;
  const int nLength = pOld->dataLength;
  // The existing text is kept even if less was asked for: a shared text of 5 bytes with nMinLength
  // 3 gets a capacity of 5.
  const int nCapacity = nMinLength > nLength ? nMinLength : nLength;
  if (nCapacity == 0) {
    m_pchData = &kEmptyData.zero;
  } else {
    KvStringDataA* pNew = newData(nCapacity);
    copyBytes(pNew->data(), m_pchData, nLength + 1);
    pNew->dataLength = nLength;
    pNew->codePage = pOld->codePage;
    m_pchData = pNew->data();
  }
  release(pOld);
  return m_pchData;
}

void KvAnsiString::releaseBuffer(int nNewLength)
{
  copyBeforeWrite();
  KvStringDataA* pData = header();
  if (isEmptyData(pData))
    return;
  const int nCapacity = pData->allocLength;
  if (nNewLength < 0) {
    // The terminator the caller wrote; a buffer filled to the brim without one keeps its capacity.
    nNewLength = 0;
    while (nNewLength < nCapacity && m_pchData[nNewLength] != 0)
      ++nNewLength;
  } else if (nNewLength > nCapacity) {
    // A length beyond the capacity is cut to it, so the terminator below lands at most in the
    // extra byte that blockSize adds.
    nNewLength = nCapacity;
  }
  pData->dataLength = nNewLength;
  m_pchData[nNewLength] = 0;
}

char* KvAnsiString::getBufferSetLength(int nNewLength)
{
  if (nNewLength < 0)
    nNewLength = 0;
  char* pBuffer = getBuffer(nNewLength);
  if (!isEmptyData(header())) {
    // The length is set before the caller has filled the buffer: growing from 2 to 6 leaves bytes
    // 2 to 5 for the caller to write.
    header()->dataLength = nNewLength;
    pBuffer[nNewLength] = 0;
  }
  return pBuffer;
}

void KvAnsiString::freeExtra()
{
  KvStringDataA* pOld = header();
  if (pOld->dataLength == pOld->allocLength)
    return;
  // The copy has a capacity of exactly dataLength. For length 0 it is the static block, and a code
  // page set on the empty string is lost.
  m_pchData = newCopy(m_pchData, pOld->dataLength, pOld->codePage)->data();
  release(pOld);
}

char* KvAnsiString::lockBuffer()
{
  // getBuffer(0) first leaves shared data, so the count replaced by -1 below belongs to this
  // string alone.
  char* pBuffer = getBuffer(0);
  if (!isEmptyData(header()))
    header()->refCount.exchange(-1, std::memory_order_acq_rel);
  return pBuffer;
}

void KvAnsiString::unlockBuffer()
{
  // Only a locked buffer changes: forcing the count of shared data to 1 would make its other
  // owners free it twice.
  std::int32_t nLocked = -1;
  if (!isEmptyData(header()))
    header()->refCount.compare_exchange_strong(nLocked, 1, std::memory_order_acq_rel);
}

void KvAnsiString::empty()
{
  KvStringDataA* pData = header();
  if (pData->dataLength == 0)
    return;
  // The static block has length 0 and has already returned above, so a negative count here can
  // only mean a locked buffer.
  if (countOf(pData) >= 0)
    release();
  else
    clearLockedText();
}

void KvAnsiString::clearLockedText()
{
  // The locked buffer stays with its string (and is freed with it): nothing else refers to it.
  header()->dataLength = 0;
  m_pchData[0] = 0;
}

// Protected operations -------------------------------------------------------------------------

int KvAnsiString::safeStrlen(const char* pText)
{
  if (pText == nullptr)
    return 0;
  const std::size_t nLength = std::strlen(pText);
  if (nLength > static_cast<std::size_t>(INT_MAX - 1))
    throw KvError(eOutOfMemory);
  return static_cast<int>(nLength);
}

// Overwrites the pointer without releasing the old block: the caller must have kept it or know
// there is none.
void KvAnsiString::allocBuffer(int nLength) { m_pchData = nLength > 0 ? newData(nLength)->data() : &kEmptyData.zero; }

// Returns the old block if a new one was attached, or null if the present buffer can be
// overwritten. The caller releases the result once it no longer needs the old text. A kept buffer
// keeps its code page, a new one has 0.
KvStringDataA* KvAnsiString::prepareOverwrite(int nLength)
{
  KvStringDataA* pData = header();
  if (countOf(pData) <= 1 && pData->allocLength >= nLength && !(isEmptyData(pData) && nLength > 0))
    return nullptr;
  allocBuffer(nLength);
  return pData;
}

void KvAnsiString::allocBeforeWrite(int nLength) { release(prepareOverwrite(nLength)); }

void KvAnsiString::assignCopy(int nLength, const char* pSource)
{
  if (nLength <= 0) {
    // A shared or plain block is let go, a locked one is emptied in place, and the static block is
    // left alone because it must not be written.
    if (countOf(header()) >= 0)
      release();
    else if (!isEmptyData(header()))
      clearLockedText();
    return;
  }
  KvStringDataA* pOld = prepareOverwrite(nLength);
  copyBytes(m_pchData, pSource, nLength);  // the source may lie in the old text
  header()->dataLength = nLength;
  m_pchData[nLength] = 0;
  release(pOld);
}

void KvAnsiString::concatCopy(int nLength1, const char* pText1, int nLength2, const char* pText2)
{
  const int nNewLength = checkedSum(nLength1, nLength2);
  if (nNewLength <= 0)
    return;
  KvStringDataA* pNew = newData(nNewLength);
  copyBytes(pNew->data(), pText1, nLength1);
  copyBytes(pNew->data() + nLength1, pText2, nLength2);
  m_pchData = pNew->data();
}

void KvAnsiString::concatInPlace(int nLength, const char* pText)
{
  if (nLength <= 0)
    return;
  KvStringDataA* pData = header();
  const int nOldLength = pData->dataLength;
  const int nNewLength = checkedSum(nOldLength, nLength);
  // With length 5 and capacity 8, adding 3 bytes stays in place and keeps the code page; adding 4
  // moves to a new block of capacity 9 with code page 0.
  if (!isEmptyData(pData) && countOf(pData) <= 1 && pData->allocLength >= nNewLength) {
    copyBytes(m_pchData + nOldLength, pText, nLength);
    pData->dataLength = nNewLength;
    m_pchData[nNewLength] = 0;
  } else {
    concatCopy(nOldLength, m_pchData, nLength, pText);
    release(pData);  // after the copy: pText may lie in the old text
  }
}

// The pointer in dest is replaced without a release, so dest must own no block. The nExtraLength
// bytes are counted in the length but left for the caller to fill.
void KvAnsiString::allocCopy(KvAnsiString& dest, int nCopyLength, int nCopyIndex, int nExtraLength) const
{
  const int nNewLength = checkedSum(nCopyLength, nExtraLength);
  if (nNewLength <= 0) {
    dest.m_pchData = &kEmptyData.zero;
    return;
  }
  KvStringDataA* pNew = newData(nNewLength);
  copyBytes(pNew->data(), m_pchData + nCopyIndex, nCopyLength);
  dest.m_pchData = pNew->data();
}

void KvAnsiString::copyBeforeWrite()
{
  KvStringDataA* pData = header();
  if (countOf(pData) >= 2) {
    m_pchData = newCopy(m_pchData, pData->dataLength, pData->codePage)->data();
    release(pData);
  }
}

void KvAnsiString::release()
{
  KvStringDataA* pData = header();
  m_pchData = &kEmptyData.zero;
  release(pData);
}

void KvAnsiString::release(KvStringDataA* pData)
{
  // The count before the subtraction is 1 for the last owner and -1 for a locked block, and both
  // are freed. The static block would pass that test too, so it is ruled out first. Null is
  // accepted because prepareOverwrite may return it.
  if (pData != nullptr && !isEmptyData(pData) && pData->refCount.fetch_sub(1, std::memory_order_acq_rel) <= 1)
    freeData(pData);
}

void KvAnsiString::freeData(KvStringDataA* pData) { kvrxFree(pData); }

// For a sole owner only, since the block may move and other owners would keep the old address.
// dataLength stays as it is, so nLength must not be below it.
void KvAnsiString::fitCapacity(int nLength)
{
  KvStringDataA* pData = header();
  if (isEmptyData(pData) || pData->allocLength == nLength)
    return;
  const std::size_t nOldSize = blockSize(pData->allocLength);
  pData = static_cast<KvStringDataA*>(kvrxRealloc(pData, blockSize(nLength), nOldSize));
  pData->allocLength = nLength;
  m_pchData = pData->data();
}
