// KvRxKeyIndex: the hash index of a dictionary's keys. For each live entry it holds the key's hash,
// the entry's id and the address of the key's characters, so that a lookup reads the slot and then
// the key's characters and the item at once, instead of one after the other (at 100k entries,
// without the address, lookups measured 1.3 times slower).
//
// Open addressing with linear probing in a power-of-two number of slots, at most half of them used.
// Beside the slots, one tag byte per slot says whether it is used and holds seven more bits of the
// hash. Probes walk the tags and read a slot only where its tag matches, so that adding a key reads
// only the small tag array (2 MiB at a million entries) instead of the slot array (32 MiB).
//
// The newest entry waits outside the slots until the next insert: at a million entries the slot it
// goes to is not in cache, and a store that misses holds up every atomic reference count update
// after it (x86 keeps them in order), which the insert that follows does at once. By then the slot's
// line, fetched when the key was looked for, has arrived.
//
// Slots and tags share one block from the platform's table memory (large pages where it can).
//
// Removal moves the slots that follow back into the gap instead of leaving markers, so a probe ends
// at the first empty tag. Keys that compare equal have equal hashes and so one home slot: the probe
// from it meets every one of them before it meets an empty tag.
#pragma once

#include <cstdint>

#include "rx/KvRootExport.h"
#include "text/KvChar.h"

class KvRxKeyIndex {
 public:
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

  KvRxKeyIndex() = default;
  KvRxKeyIndex(const KvRxKeyIndex&) = delete;
  KvRxKeyIndex& operator=(const KvRxKeyIndex&) = delete;
  // Out of line and exported, with grow: code built outside the library that instantiates the
  // dictionaries (tests, benchmarks) reaches the table memory through them.
  KVROOT_API ~KvRxKeyIndex();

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
    if (m_newest.nId != kNone)
      place(m_newest);
    m_newest = Slot{nHash, nId, pKey};
    ++m_nCount;
  }

  // Takes entry nId, entered under nHash, out; nothing when it is not there.
  void erase(std::uint32_t nHash, std::uint32_t nId) noexcept
  {
    if (m_newest.nId == nId) {
      m_newest.nId = kNone;
      --m_nCount;
      return;
    }
    if (!m_pSlots)
      return;
    const std::uint8_t nTag = tagOf(nHash);
    std::uint32_t i = homeOf(nHash);
    for (; m_pTags[i] != nTag || m_pSlots[i].nId != nId; i = (i + 1) & m_nMask) {
      if (m_pTags[i] == kEmpty)
        return;
    }
    // Moves back every following slot of the run whose home lies outside the stretch from the gap
    // to it, so that no probe meets the gap before its entry.
    std::uint32_t nGap = i;
    for (std::uint32_t j = (i + 1) & m_nMask; m_pTags[j] != kEmpty; j = (j + 1) & m_nMask) {
      const std::uint32_t nHome = homeOf(m_pSlots[j].nHash);
      if (((j - nHome) & m_nMask) >= ((j - nGap) & m_nMask)) {
        m_pTags[nGap] = m_pTags[j];
        m_pSlots[nGap] = m_pSlots[j];
        nGap = j;
      }
    }
    m_pTags[nGap] = kEmpty;
    --m_nCount;
  }

  // An entry entered under nHash whose key matches (matches(pKey, nId)); kNone when there is none.
  // With bLowest, the lowest id of all the entries that match; without, any one of them (callers
  // that know there is at most one).
  template <class TMatches>
  std::uint32_t find(std::uint32_t nHash, TMatches matches, bool bLowest) const
  {
    std::uint32_t nFound = kNone;
    if (m_newest.nId != kNone && m_newest.nHash == nHash && matches(m_newest.pKey, m_newest.nId)) {
      nFound = m_newest.nId;
      if (!bLowest)
        return nFound;
    }
    if (!m_pSlots)
      return nFound;
    const std::uint8_t nTag = tagOf(nHash);
    // The home slot is where the entry most likely is, or where a new key's entry will most likely
    // go: its fetch overlaps the tag's.
    __builtin_prefetch(&m_pSlots[homeOf(nHash)]);
    for (std::uint32_t i = homeOf(nHash);; i = (i + 1) & m_nMask) {
      const std::uint8_t nSlotTag = m_pTags[i];
      if (nSlotTag == kEmpty)
        return nFound;
      if (nSlotTag != nTag)
        continue;
      const Slot& slot = m_pSlots[i];
      if (slot.nHash == nHash && (slot.nId < nFound) && matches(slot.pKey, slot.nId)) {
        nFound = slot.nId;
        if (!bLowest)
          return nFound;
      }
    }
  }

 private:
  // A slot is left unset while its tag says it is empty.
  struct Slot {
    std::uint32_t nHash;
    std::uint32_t nId;
    const KvChar* pKey;
  };

  static constexpr std::uint8_t kEmpty = 0;
  // The hash's low seven bits (the home slot comes from the high ones) and the bit that marks a
  // used slot.
  static std::uint8_t tagOf(std::uint32_t nHash) noexcept { return std::uint8_t(0x80u | (nHash & 0x7Fu)); }
  // The home slot comes from the hash's high bits, so that the slots keep the order of the hashes
  // and doubling them moves each entry to about twice its place: growing reads and writes in order.
  std::uint32_t homeOf(std::uint32_t nHash) const noexcept
  {
    return std::uint32_t((std::uint64_t(nHash) << m_nBits) >> 32);
  }

  void place(const Slot& entry) noexcept
  {
    std::uint32_t i = homeOf(entry.nHash);
    while (m_pTags[i] != kEmpty)
      i = (i + 1) & m_nMask;
    m_pTags[i] = tagOf(entry.nHash);
    m_pSlots[i] = entry;
  }

  // Doubles the slots (8 at first) and places every entry again from its stored hash. Throws code
  // 9 (eOutOfMemory) and changes nothing when memory runs out.
  KVROOT_API void grow();

  Slot* m_pSlots = nullptr;  // the block: the slots, then the tags
  std::uint8_t* m_pTags = nullptr;
  std::uint32_t m_nMask = 0;
  std::uint32_t m_nBits = 0;   // log2 of the slots
  std::uint32_t m_nCount = 0;  // with the newest entry
  Slot m_newest{0, kNone, nullptr};
};
