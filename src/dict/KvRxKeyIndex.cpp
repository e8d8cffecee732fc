#include "dict/KvRxKeyIndex.h"

#include <cstring>

#include "error/KvError.h"
#include "platform/KvPlatformMemory.h"

KvRxKeyIndex::~KvRxKeyIndex() { kvplatform::freeTable(m_pSlots); }

void KvRxKeyIndex::grow()
{
  const std::uint64_t nSlots = m_pSlots ? (std::uint64_t(m_nMask) + 1) * 2 : 8;
  const std::uint64_t nBytes = nSlots * (sizeof(Slot) + 1);
  if (nSlots > (std::uint64_t(1) << 32) || nBytes > SIZE_MAX)
    throw KvError(eOutOfMemory);
  Slot* pSlots = static_cast<Slot*>(kvplatform::allocateTable(std::size_t(nBytes)));
  if (!pSlots)
    throw KvError(eOutOfMemory);
  std::uint8_t* pTags = reinterpret_cast<std::uint8_t*>(pSlots + nSlots);
  std::memset(pTags, kEmpty, std::size_t(nSlots));
  Slot* pOld = m_pSlots;
  const std::uint8_t* pOldTags = m_pTags;
  const std::uint32_t nOldSlots = pOld ? m_nMask + 1 : 0;
  m_pSlots = pSlots;
  m_pTags = pTags;
  m_nMask = std::uint32_t(nSlots - 1);
  m_nBits = pOld ? m_nBits + 1 : 3;
  for (std::uint32_t i = 0; i < nOldSlots; ++i) {
    if (pOldTags[i] != kEmpty)
      place(pOld[i]);
  }
  kvplatform::freeTable(pOld);
}
