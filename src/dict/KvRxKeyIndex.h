// KvRxKeyIndex: the hash index of a dictionary's keys. For each live entry it holds the key's hash,
// the entry's id and the address of the key's characters, so that a lookup reads the slot and then
// the key's characters and the item at once, instead of one after the other (measured: 100k-entry
// lookups 0.6 to 0.9 times an unordered_map with the address, 0.8 to 1.0 without it).
//
// Open addressing with linear probing in a power-of-two number of slots, at most half of them used.
// Removal moves the slots that follow back into the gap instead of leaving markers, so a probe ends
// at the first empty slot. Keys that compare equal have equal hashes and so one home slot: the probe
// from it meets every one of them before it meets an empty slot.
#pragma once

#include <cstdint>
#include <memory>
#include <new>

#include "error/KvError.h"
#include "text/KvChar.h"

class KvRxKeyIndex {
 public:
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

  KvRxKeyIndex() = default;
  KvRxKeyIndex(const KvRxKeyIndex&) = delete;
  KvRxKeyIndex& operator=(const KvRxKeyIndex&) = delete;

  // The entries entered.
  std::uint32_t size() const noexcept { return m_nCount; }

  // Room for one more entry, so that the insert that follows cannot fail. Throws code 9
  // (eOutOfMemory) and changes nothing when memory runs out.
  void reserveOne()
  {
    if (!m_pSlots || std::uint64_t(m_nCount + 1) * 2 > std::uint64_t(m_nMask) + 1)
      grow();
  }

  // Enters entry nId, whose key's characters are at pKey; reserveOne first.
  void insert(std::uint32_t nHash, std::uint32_t nId, const KvChar* pKey) noexcept
  {
    std::uint32_t i = nHash & m_nMask;
    while (m_pSlots[i].nId != kNone)
      i = (i + 1) & m_nMask;
    m_pSlots[i] = Slot{nHash, nId, pKey};
    ++m_nCount;
  }

  // Takes entry nId, entered under nHash, out; nothing when it is not there.
  void erase(std::uint32_t nHash, std::uint32_t nId) noexcept
  {
    if (!m_pSlots)
      return;
    std::uint32_t i = nHash & m_nMask;
    for (; m_pSlots[i].nId != nId; i = (i + 1) & m_nMask) {
      if (m_pSlots[i].nId == kNone)
        return;
    }
    // Moves back every following slot of the run whose home lies outside the stretch from the gap
    // to it, so that no probe meets the gap before its entry.
    std::uint32_t nGap = i;
    for (std::uint32_t j = (i + 1) & m_nMask; m_pSlots[j].nId != kNone; j = (j + 1) & m_nMask) {
      const std::uint32_t nHome = m_pSlots[j].nHash & m_nMask;
      if (((j - nHome) & m_nMask) >= ((j - nGap) & m_nMask)) {
        m_pSlots[nGap] = m_pSlots[j];
        nGap = j;
      }
    }
    m_pSlots[nGap].nId = kNone;
    --m_nCount;
  }

  // The first entry, in probe order, entered under nHash whose key matches (matches(pKey, nId));
  // kNone when there is none. With bLowest, the lowest id of all the entries that match.
  template <class TMatches>
  std::uint32_t find(std::uint32_t nHash, TMatches matches, bool bLowest) const
  {
    std::uint32_t nFound = kNone;
    if (!m_pSlots)
      return nFound;
    for (std::uint32_t i = nHash & m_nMask;; i = (i + 1) & m_nMask) {
      const Slot& slot = m_pSlots[i];
      if (slot.nId == kNone)
        return nFound;
      if (slot.nHash == nHash && (slot.nId < nFound) && matches(slot.pKey, slot.nId)) {
        nFound = slot.nId;
        if (!bLowest)
          return nFound;
      }
    }
  }

 private:
  struct Slot {
    std::uint32_t nHash;
    std::uint32_t nId;  // kNone in an empty slot
    const KvChar* pKey;
  };

  // Doubles the slots (8 at first) and enters every entry again from its stored hash.
  void grow()
  {
    const std::uint64_t nSlots = m_pSlots ? (std::uint64_t(m_nMask) + 1) * 2 : 8;
    if (nSlots > (std::uint64_t(1) << 32))
      throw KvError(eOutOfMemory);
    std::unique_ptr<Slot[]> pSlots(new (std::nothrow) Slot[nSlots]);
    if (!pSlots)
      throw KvError(eOutOfMemory);
    for (std::uint64_t i = 0; i < nSlots; ++i)
      pSlots[i].nId = kNone;
    const std::uint32_t nOldSlots = m_pSlots ? m_nMask + 1 : 0;
    std::unique_ptr<Slot[]> pOld = std::move(m_pSlots);
    m_pSlots = std::move(pSlots);
    m_nMask = std::uint32_t(nSlots - 1);
    m_nCount = 0;
    for (std::uint32_t i = 0; i < nOldSlots; ++i) {
      if (pOld[i].nId != kNone)
        insert(pOld[i].nHash, pOld[i].nId, pOld[i].pKey);
    }
  }

  std::unique_ptr<Slot[]> m_pSlots;
  std::uint32_t m_nMask = 0;
  std::uint32_t m_nCount = 0;
};
