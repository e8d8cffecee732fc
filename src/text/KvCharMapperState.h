// The process-wide state of the code page mapper and the per-character conversion algorithms.
//
// One object holds everything that changes: the platform's converters, the map file directory and
// the tables read from it, the added big fonts, and the conversion caches. Every member is used
// with mapperLock() held; mapperState() builds the object on first use, releaseMapperState()
// destroys it (kvCleanupCodepageMapper).
//
// Caches. Whole-text conversion must not cost a platform round trip per character, so the answers
// of the per-character algorithms are cached per descriptor and code unit (in pages of 256 units,
// allocated when a unit of the page is first asked for). A cached answer is the algorithm's answer
// for the same input: the caches are dropped whenever something the algorithms read changes (the
// map file, the ANSI code page).
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "error/KvResult.h"
#include "platform/KvPlatformCodePage.h"
#include "rx/KvMutex.h"
#include "text/KvCharMapFile.h"
#include "text/KvCodePageDescriptors.h"
#include "text/KvString.h"

namespace kvcodepage {

class MapperState {
 public:
  MapperState();
  ~MapperState();
  MapperState(const MapperState&) = delete;
  MapperState& operator=(const MapperState&) = delete;

  // The per-character algorithms, for a descriptor index (conversionIndex of the id).
  KvResult encode(int index, KvChar ch, KvChar& code);
  KvResult decode(int index, KvChar code, KvChar& ch);
  // The same answers through the caches (encodeCached: as a narrow text writes them).
  KvResult encodeCached(int index, KvChar ch, KvChar& code)
  {
    const std::uint32_t entry = cachedEntry(textCache(index), ch, index, &MapperState::encode);
    code = static_cast<KvChar>(entry);
    return (entry & kConverted) != 0 ? eOk : eUndefinedCodePage;
  }
  KvResult decodeCached(int index, KvChar code, KvChar& ch)
  {
    const std::uint32_t entry = cachedEntry(m_ids[index].decoded, code, index, &MapperState::decode);
    ch = static_cast<KvChar>(entry);
    return (entry & kConverted) != 0 ? eOk : eUndefinedCodePage;
  }
  // The platform's lead-byte test for the descriptor's code page, or the map file's lead bytes.
  bool isLeadByte(int index, unsigned char byte)
  {
    PerId& state = m_ids[index];
    if (!state.leadBytesKnown)
      computeLeadBytes(index);
    return ((state.leadBytes[byte >> 6] >> (byte & 63)) & 1u) != 0;
  }
  // The text conversion of each single byte: the character it gives in a narrow text (the byte
  // itself when it has none), or kSpecialByte for the bytes that need more than a look-up: the
  // zero byte, the backslash (escapes) and lead bytes (which also carry kLeadByte). Built on
  // first use.
  static constexpr std::uint32_t kSpecialByte = 1u << 16;
  static constexpr std::uint32_t kLeadByte = 1u << 17;
  const std::uint32_t* byteTable(int index)
  {
    PerId& state = m_ids[index];
    if (!state.byteTable)
      buildByteTable(index);
    return state.byteTable.get();
  }
  // The bulk of whole-text conversion: the units converted while each has a cached answer that is
  // a code (encodeRun) or a character (decodeRun), stopping at the first unit that needs more
  // (an escape, a zero, a unit not yet cached, one without a code). The caller guarantees room
  // for two bytes per unit (encodeRun) or one character per byte (decodeRun); nIn and nOut get
  // what was read and written.
  void encodeRun(int index, const KvChar* __restrict pIn, int count, char* __restrict pOut, int& nIn, int& nOut)
  {
    // Branch-free on the common path, which keeps mixed text (kana, kanji and ASCII in no order)
    // free of mispredictions: plain ASCII has cached answers of its own (prepareTextCache), and
    // both bytes are stored whatever the code's length. The output does not alias the caches
    // (__restrict), so their pointers stay in registers across the stores.
    const Cache& cache = textCache(index);
    int i = 0;
    int n = 0;
    for (; i < count; ++i) {
      const unsigned ch = pIn[i];
      const std::uint32_t* pPage = cache.pages[ch >> 8].get();
      const std::uint32_t entry = pPage != nullptr ? pPage[ch & 0xFF] : 0;
      if ((entry & (kKnown | kConverted)) != (kKnown | kConverted))
        break;
      const unsigned code = entry & 0xFFFF;
      const unsigned two = static_cast<unsigned>(code > 0xFF);
      pOut[n] = static_cast<char>(code >> (8 * two));  // the high byte first, when there are two
      pOut[n + 1] = static_cast<char>(code);
      n += 1 + static_cast<int>(two);
    }
    nIn = i;
    nOut = n;
  }
  void decodeRun(int index, const std::uint32_t* pByteTable, const unsigned char* __restrict pIn, int count,
                 KvChar* __restrict pOut, int& nIn, int& nOut)
  {
    const Cache& cache = m_ids[index].decoded;
    int i = 0;
    int n = 0;
    while (i < count) {
      const std::uint32_t byteEntry = pByteTable[pIn[i]];
      if ((byteEntry & kSpecialByte) == 0) {
        pOut[n++] = static_cast<KvChar>(byteEntry);
        ++i;
        continue;
      }
      if ((byteEntry & kLeadByte) == 0 || i + 1 >= count || pIn[i + 1] == 0)
        break;
      const unsigned code = (unsigned{pIn[i]} << 8) | pIn[i + 1];
      const std::uint32_t* pPage = cache.pages[code >> 8].get();
      const std::uint32_t entry = pPage != nullptr ? pPage[code & 0xFF] : 0;
      const KvChar ch = static_cast<KvChar>(entry);
      if ((entry & (kKnown | kConverted)) != (kKnown | kConverted) || ch == 0 || ch == u'?')
        break;
      pOut[n++] = ch;
      i += 2;
    }
    nIn = i;
    nOut = n;
  }
  // Whether the platform converts the descriptor's code page.
  bool platformKnows(int index) { return m_converters.isValid(platformCodePageOf(index)); }
  // Loads the descriptor's map file tables when not yet tried; whether they are loaded.
  bool mapTablesLoaded(int index);

  // Makes path the map file: reads its directory and forgets all tables read before.
  KvResult readMapFile(const KvString& path);
  // Sets the platform's ANSI code page; false (nothing changed) when the platform lacks it.
  bool setAnsiCodePage(std::uint32_t codePage);

  std::vector<std::pair<KvString, int>>& addedBigFonts() { return m_addedBigFonts; }

 private:
  static constexpr std::uint32_t kKnown = 1u << 17;
  static constexpr std::uint32_t kConverted = 1u << 16;

  // 65536 cached answers: bits 0-15 the value, kConverted, kKnown; pages allocated on demand.
  struct Cache {
    std::unique_ptr<std::uint32_t[]> pages[256];
  };
  struct PerId {
    bool mapTablesTried = false;
    bool mapTablesRead = false;
    kvcharmap::Tables tables;
    bool leadBytesKnown = false;
    std::uint64_t leadBytes[4] = {};
    Cache encoded;
    Cache decoded;
    std::unique_ptr<std::uint32_t[]> byteTable;
  };

  typedef KvResult (MapperState::*Algorithm)(int, KvChar, KvChar&);
  std::uint32_t cachedEntry(Cache& cache, KvChar unit, int index, Algorithm algorithm)
  {
    const std::uint32_t* pPage = cache.pages[unit >> 8].get();
    if (pPage != nullptr && (pPage[unit & 0xFF] & kKnown) != 0)
      return pPage[unit & 0xFF];
    return fillEntry(cache, unit, index, algorithm);
  }
  std::uint32_t fillEntry(Cache& cache, KvChar unit, int index, Algorithm algorithm);
  // The cache of text encoding: encode's answers, except that plain ASCII (every unit from 1 to
  // 127 but the backslash) is always its own byte, as a narrow text writes it.
  Cache& textCache(int index)
  {
    PerId& state = m_ids[index];
    if (!state.encoded.pages[0])
      prepareTextCache(state.encoded);
    return state.encoded;
  }
  static void prepareTextCache(Cache& cache);
  // Whether a narrow text holding code reads back as ch: the one test every code must pass.
  bool readsBackInText(int index, KvChar code, KvChar ch);
  void computeLeadBytes(int index);
  void buildByteTable(int index);
  // The code page the platform converts the descriptor's text in: its own, or the ANSI code page
  // when the platform lacks it.
  std::uint32_t effectiveCodePage(int index);
  void clearDerivedState();

  kvplatform::CodePageConverters m_converters;
  KvString m_mapFilePath;
  bool m_directoryRead = false;
  kvcharmap::Directory m_directory;
  PerId m_ids[kDescriptorCount];
  std::vector<std::pair<KvString, int>> m_addedBigFonts;
};

// The mapper's lock, guarding the state below.
KvMutex& mapperLock();
// The state, built on first use. Call with mapperLock() held.
MapperState& mapperState();
// Destroys the state (it is built again on next use). Call with mapperLock() held.
void releaseMapperState();

}  // namespace kvcodepage
