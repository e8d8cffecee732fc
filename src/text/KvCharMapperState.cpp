#include "text/KvCharMapperState.h"

#include "text/KvCodePageTables.h"

namespace kvcodepage {

MapperState::MapperState() = default;
MapperState::~MapperState() = default;

std::uint32_t MapperState::effectiveCodePage(int index)
{
  const std::uint32_t codePage = platformCodePageOf(index);
  // With glibc every descriptor's code page converts; the ANSI code page stands in for one a
  // platform lacks, so that text in it still converts both ways in one and the same code page.
  return m_converters.isValid(codePage) ? codePage : 3;
}

KvResult MapperState::encode(int index, KvChar ch, KvChar& code)
{
  // Every candidate, the platform's answer and a table's code alike, counts only when a narrow text
  // holding it reads back as ch (readsBackInText): that keeps out the approximations some
  // converters make and every code that would change the text on a round trip.
  unsigned char bytes[2];
  const int count = m_converters.encodeUnit(effectiveCodePage(index), ch, bytes);
  if (count > 0) {
    const KvChar candidate = static_cast<KvChar>(count == 1 ? bytes[0] : (bytes[0] << 8) | bytes[1]);
    if (readsBackInText(index, candidate, ch)) {
      code = candidate;
      return eOk;
    }
  }
  if (ch < 128) {
    code = ch;
    return eUndefinedCodePage;
  }
  const bool mapTables = mapTablesLoaded(index);
  if (const KvChar* pTable = builtinTable(index)) {
    for (int i = 0; i < 128; ++i) {
      if (pTable[i] == ch && readsBackInText(index, static_cast<KvChar>(128 + i), ch)) {
        code = static_cast<KvChar>(128 + i);
        return eOk;
      }
    }
  }
  if (mapTables) {
    const kvcharmap::Tables& tables = m_ids[index].tables;
    const std::uint32_t* pFirst = nullptr;
    const std::uint32_t* pLast = nullptr;
    tables.pairsOf(ch, pFirst, pLast);
    for (; pFirst != pLast; ++pFirst) {
      if (readsBackInText(index, tables.codes[*pFirst], ch)) {
        code = tables.codes[*pFirst];
        return eOk;
      }
    }
  }
  return eUndefinedCodePage;
}

bool MapperState::readsBackInText(int index, KvChar code, KvChar ch)
{
  // What a narrow text gives back for these bytes: a byte below 0x80 is ASCII, a lead byte takes
  // the next byte along, any other byte stands alone. A code counts only when that reading gives
  // the same character; otherwise the character travels as an escape. This keeps out every way a
  // code could change the text: a converter's approximations, a byte below 0x80 given another
  // meaning (dos864 0x25, johab 0x5C), a table edition that differs from the platform (mac_roman
  // 0xDB), and a pair of bytes that is not one double-byte code (a decomposed letter).
  if (code < 0x80)
    return code == ch;
  const unsigned char lead = static_cast<unsigned char>(code >> 8);
  if (code <= 0xFF ? isLeadByte(index, static_cast<unsigned char>(code))
                   : (!isLeadByte(index, lead) || (code & 0xFF) == 0))
    return false;
  KvChar back = 0;
  return decode(index, code, back) == eOk && back == ch;
}

KvResult MapperState::decode(int index, KvChar code, KvChar& ch)
{
  const std::uint32_t codePage = effectiveCodePage(index);
  unsigned char bytes[2] = {static_cast<unsigned char>(code >> 8), static_cast<unsigned char>(code)};
  // A code above 255 is two bytes only when its high byte leads a double-byte code.
  if (code <= 0xFF) {
    if (m_converters.decodeBytes(codePage, bytes + 1, 1, ch))
      return eOk;
  } else if (isLeadByte(index, bytes[0]) && m_converters.decodeBytes(codePage, bytes, 2, ch)) {
    return eOk;
  }
  if (code < 128)
    return eUndefinedCodePage;
  const bool mapTables = mapTablesLoaded(index);
  const KvChar* pTable = builtinTable(index);
  if (pTable != nullptr && code <= 0xFF && pTable[code - 128] != 0) {
    ch = pTable[code - 128];
    return eOk;
  }
  if (mapTables && m_ids[index].tables.findCode(code, ch))
    return eOk;
  return eUndefinedCodePage;
}

std::uint32_t MapperState::fillEntry(Cache& cache, KvChar unit, int index, Algorithm algorithm)
{
  std::unique_ptr<std::uint32_t[]>& page = cache.pages[unit >> 8];
  if (!page)
    page.reset(new std::uint32_t[256]());
  KvChar value = 0;
  const KvResult result = (this->*algorithm)(index, unit, value);
  const std::uint32_t entry = kKnown | (result == eOk ? kConverted : 0u) | value;
  page[unit & 0xFF] = entry;
  return entry;
}

void MapperState::prepareTextCache(Cache& cache)
{
  std::unique_ptr<std::uint32_t[]> page(new std::uint32_t[256]());
  for (unsigned u = 1; u < 128; ++u) {
    if (u != '\\')
      page[u] = kKnown | kConverted | u;
  }
  cache.pages[0] = std::move(page);
}

void MapperState::computeLeadBytes(int index)
{
  PerId& state = m_ids[index];
  const std::uint32_t codePage = effectiveCodePage(index);
  const bool mapTables = mapTablesLoaded(index);
  for (unsigned b = 0; b < 256; ++b) {
    const unsigned char byte = static_cast<unsigned char>(b);
    const std::uint64_t bit = std::uint64_t{1} << (b & 63);
    if (m_converters.isLeadByte(codePage, byte) || (mapTables && (state.tables.leadBytes[b >> 6] & bit) != 0))
      state.leadBytes[b >> 6] |= bit;
  }
  state.leadBytesKnown = true;
}

void MapperState::buildByteTable(int index)
{
  std::unique_ptr<std::uint32_t[]> table(new std::uint32_t[256]);
  for (unsigned b = 0; b < 256; ++b) {
    const unsigned char byte = static_cast<unsigned char>(b);
    KvChar ch = 0;
    if (isLeadByte(index, byte))
      table[b] = kSpecialByte | kLeadByte;
    else if (b == 0 || b == '\\')
      table[b] = kSpecialByte;
    else if (b < 128)
      table[b] = b;
    else if (decodeCached(index, byte, ch) == eOk && ch != 0 && ch != u'?')
      table[b] = ch;
    else
      table[b] = b;  // no character: the byte stands for itself
  }
  m_ids[index].byteTable = std::move(table);
}

bool MapperState::mapTablesLoaded(int index)
{
  PerId& state = m_ids[index];
  if (!state.mapTablesTried) {
    // Tried once per map file: a file without tables for the descriptor is not read again.
    state.mapTablesTried = true;
    if (m_directoryRead && m_directory.offsets[index] != 0) {
      if (std::unique_ptr<kvcharmap::ByteSource> pSource = kvcharmap::openMapFile(m_mapFilePath))
        state.mapTablesRead =
            kvcharmap::readTables(*pSource, m_directory.base, m_directory.offsets[index], state.tables);
    }
  }
  return state.mapTablesRead;
}

void MapperState::clearDerivedState()
{
  for (PerId& state : m_ids)
    state = PerId();
}

KvResult MapperState::readMapFile(const KvString& path)
{
  clearDerivedState();
  m_mapFilePath = path;
  m_directoryRead = false;
  m_directory = kvcharmap::Directory();
  if (path.isEmpty())
    return eMapFileNotFound;
  std::unique_ptr<kvcharmap::ByteSource> pSource = kvcharmap::openMapFile(path);
  if (!pSource || !kvcharmap::readDirectory(*pSource, m_directory))
    return eMapFileNotFound;
  m_directoryRead = true;
  return eOk;
}

bool MapperState::setAnsiCodePage(std::uint32_t codePage)
{
  if (codePage == 0 || codePage == 3 || !m_converters.isValid(codePage))
    return false;
  kvplatform::storeAnsiCodePage(codePage);
  // Tables and caches of the descriptors that convert in the ANSI code page change with it. All
  // derived state of every descriptor goes, the map file tables included: they do not depend on
  // the ANSI code page, but are read again on demand, and one reset leaves nothing stale.
  clearDerivedState();
  return true;
}

namespace {

std::unique_ptr<MapperState>& statePointer()
{
  static std::unique_ptr<MapperState> pState;
  return pState;
}

}  // namespace

KvMutex& mapperLock()
{
  static KvMutex lock;
  return lock;
}

MapperState& mapperState()
{
  std::unique_ptr<MapperState>& pState = statePointer();
  if (!pState)
    pState.reset(new MapperState());
  return *pState;
}

void releaseMapperState() { statePointer().reset(); }

}  // namespace kvcodepage
