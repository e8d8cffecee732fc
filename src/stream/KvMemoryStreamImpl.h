// The paged implementation of KvMemoryStream.
//
// The stream keeps its bytes in a doubly linked chain of pages. Page k starts at stream position
// k × page size; each page is one allocator block holding its links, its start position and then
// its bytes. The current page is the page whose range holds the position, or null exactly when the
// position is at the end of the chain (capacity = pages × page size): a read or write that ends at
// the end of a page therefore moves on to the next page, or to null when there is none. Every
// operation keeps that invariant, so the byte at the position is always at
// (position − current page start) of the current page.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "alloc/KvAlloc.h"
#include "error/KvError.h"
#include "stream/KvMemoryStream.h"

template <class TBase>
class KvMemoryStreamImpl : public TBase {
 public:
  KvMemoryStreamImpl() = default;
  ~KvMemoryStreamImpl() override { freePagesFrom(m_pFirst); }

  bool isEof() override { return m_nPosition >= m_nLength; }
  std::uint64_t tell() override { return m_nPosition; }
  std::uint64_t length() override { return m_nLength; }

  void truncate() override
  {
    if (m_pCurrent == nullptr)
      return;  // the position is at the end of the chain, so it already equals the length
    freePagesFrom(m_pCurrent->pNext);
    m_pCurrent->pNext = nullptr;
    m_pLast = m_pCurrent;
    m_nPages = m_pCurrent->start / m_nPageSize + 1;
    m_pageIndex.resize(static_cast<std::size_t>(m_nPages));
    m_nLength = m_nPosition;
  }

  void rewind() override { moveToStart(); }

  std::uint64_t seek(std::int64_t nOffset, KvDb::FilerSeekType seekType) override
  {
    // Unsigned arithmetic: a target before the start wraps beyond the length and is refused.
    std::uint64_t nTarget = 0;
    switch (seekType) {
      case KvDb::kSeekFromStart: nTarget = static_cast<std::uint64_t>(nOffset); break;
      case KvDb::kSeekFromCurrent: nTarget = m_nPosition + static_cast<std::uint64_t>(nOffset); break;
      case KvDb::kSeekFromEnd: nTarget = m_nLength + static_cast<std::uint64_t>(nOffset); break;
      default: throw KvError(eInvalidInput);
    }
    if (seekType == KvDb::kSeekFromStart && nOffset == 0) {
      moveToStart();
      return 0;
    }
    if (nTarget == m_nPosition)
      return nTarget;
    if (nTarget > m_nLength)
      throw KvError(eEndOfFile);
    m_pCurrent = pageHolding(nTarget);
    m_nPosition = nTarget;
    return nTarget;
  }

  std::uint8_t getByte() override
  {
    if (m_nPosition >= m_nLength)
      throw KvError(eEndOfFile);
    const std::uint64_t nOffset = m_nPosition - m_pCurrent->start;
    const std::uint8_t value = m_pCurrent->bytes()[nOffset];
    advance(nOffset, 1);
    return value;
  }

  void getBytes(void* pDestination, std::uint32_t nBytes) override
  {
    if (nBytes == 0)
      return;
    if (pDestination == nullptr)
      throw KvError(eInvalidInput);
    if (nBytes > m_nLength - m_nPosition)
      throw KvError(eEndOfFile);
    std::uint8_t* pOut = static_cast<std::uint8_t*>(pDestination);
    std::uint64_t nRemaining = nBytes;
    while (nRemaining != 0) {
      const std::uint64_t nOffset = m_nPosition - m_pCurrent->start;
      const std::uint64_t nChunk = std::min<std::uint64_t>(nRemaining, m_nPageSize - nOffset);
      std::memcpy(pOut, m_pCurrent->bytes() + nOffset, static_cast<std::size_t>(nChunk));
      pOut += nChunk;
      nRemaining -= nChunk;
      advance(nOffset, nChunk);
    }
  }

  void putByte(std::uint8_t value) override
  {
    if (m_pCurrent == nullptr)
      appendPage();
    const std::uint64_t nOffset = m_nPosition - m_pCurrent->start;
    m_pCurrent->bytes()[nOffset] = value;
    advance(nOffset, 1);
    m_nLength = std::max(m_nLength, m_nPosition);
  }

  void putBytes(const void* pSource, std::uint32_t nBytes) override
  {
    if (nBytes == 0)
      return;
    if (pSource == nullptr)
      throw KvError(eInvalidInput);
    // All pages first: when an allocation fails, nothing has been written and the pages that were
    // appended stay as reserved capacity.
    const std::uint64_t nNeeded = m_nPosition + nBytes;
    while (capacity() < nNeeded)
      appendPage();
    const std::uint8_t* pIn = static_cast<const std::uint8_t*>(pSource);
    std::uint64_t nRemaining = nBytes;
    while (nRemaining != 0) {
      const std::uint64_t nOffset = m_nPosition - m_pCurrent->start;
      const std::uint64_t nChunk = std::min<std::uint64_t>(nRemaining, m_nPageSize - nOffset);
      std::memcpy(m_pCurrent->bytes() + nOffset, pIn, static_cast<std::size_t>(nChunk));
      pIn += nChunk;
      nRemaining -= nChunk;
      advance(nOffset, nChunk);
    }
    m_nLength = std::max(m_nLength, m_nPosition);
  }

  std::uint32_t pageSize() override { return m_nPageSize; }

  void setPageSize(std::uint32_t nPageSize) override
  {
    if (nPageSize == 0)
      throw KvError(eInvalidInput);
    // Existing pages were placed with the old size; re-addressing them would scatter their bytes.
    if (m_nPages != 0 && nPageSize != m_nPageSize)
      throw KvError(eNotApplicable);
    m_nPageSize = nPageSize;
  }

  std::uint64_t reserve(std::uint64_t nBytes) override
  {
    while (capacity() < nBytes)
      appendPage();
    return capacity();
  }

 private:
  struct Page {
    Page* pNext;
    Page* pPrevious;
    std::uint64_t start;  // stream position of the page's first byte

    std::uint8_t* bytes() { return reinterpret_cast<std::uint8_t*>(this + 1); }
  };

  std::uint64_t capacity() const { return m_nPages * m_nPageSize; }

  void moveToStart()
  {
    m_nPosition = 0;
    m_pCurrent = m_pFirst;
  }

  // Moves the position on by nBytes within the current page, which held it at nOffset; a move that
  // reaches the end of the page makes the next page current.
  void advance(std::uint64_t nOffset, std::uint64_t nBytes)
  {
    m_nPosition += nBytes;
    if (nOffset + nBytes == m_nPageSize)
      m_pCurrent = m_pCurrent->pNext;
  }

  void appendPage()
  {
    // Room in the index first, so that a failure leaves the chain and the index as they were.
    try {
      if (m_pageIndex.size() == m_pageIndex.capacity())
        m_pageIndex.reserve(std::max<std::size_t>(16, 2 * m_pageIndex.capacity()));
    } catch (const std::bad_alloc&) {
      throw KvError(eOutOfMemory);
    }
    void* pBlock = kvrxAlloc(sizeof(Page) + m_nPageSize);
    if (pBlock == nullptr)
      throw KvError(eOutOfMemory);
    Page* pPage = new (pBlock) Page{nullptr, m_pLast, m_pLast != nullptr ? m_pLast->start + m_nPageSize : 0};
    if (m_pLast != nullptr)
      m_pLast->pNext = pPage;
    else
      m_pFirst = pPage;
    m_pLast = pPage;
    m_pageIndex.push_back(pPage);
    ++m_nPages;
    // No current page means the position is at the end of the chain: the new page holds it.
    if (m_pCurrent == nullptr)
      m_pCurrent = pPage;
  }

  // The page holding nTarget (at most the capacity); null for a target at the end of the chain.
  // The page index makes this one step, where a walk from the nearest known page would cost up to
  // a quarter of the chain.
  Page* pageHolding(std::uint64_t nTarget) const
  {
    const std::uint64_t nIndex = nTarget / m_nPageSize;
    return nIndex < m_nPages ? m_pageIndex[static_cast<std::size_t>(nIndex)] : nullptr;
  }

  static void freePagesFrom(Page* pPage)
  {
    while (pPage != nullptr) {
      Page* pNext = pPage->pNext;
      pPage->~Page();
      kvrxFree(pPage);
      pPage = pNext;
    }
  }

  std::uint64_t m_nPages = 0;
  Page* m_pFirst = nullptr;
  Page* m_pCurrent = nullptr;
  Page* m_pLast = nullptr;
  std::uint64_t m_nPosition = 0;
  std::uint64_t m_nLength = 0;
  std::uint32_t m_nPageSize = 1024;
  std::vector<Page*> m_pageIndex;  // page k at [k], for seeks
};
