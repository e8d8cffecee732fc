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
  // The platform's answer counts only when it converts back to the same character: that keeps out
  // the approximations some converters make.
  const std::uint32_t codePage = effectiveCodePage(index);
  unsigned char bytes[2];
  const int count = m_converters.encodeUnit(codePage, ch, bytes);
  KvChar back = 0;
  if (count > 0 && m_converters.decodeBytes(codePage, bytes, count, back) && back == ch) {
    code = static_cast<KvChar>(count == 1 ? bytes[0] : (bytes[0] << 8) | bytes[1]);
    return eOk;
  }
  if (ch < 128) {
    code = ch;
    return eUndefinedCodePage;
  }
  // A table's code is written only when it reads back as the same character: where the platform
  // gives a byte another meaning than an older table edition (mac_roman 0xDB: the currency sign in
  // the table, the euro sign on the platform), the byte would change the text, so the character
  // travels as an escape instead.
  const auto readsBack = [&](KvChar candidate) {
    KvChar back = 0;
    return decode(index, candidate, back) == eOk && back == ch;
  };
  const bool mapTables = mapTablesLoaded(index);
  if (const KvChar* pTable = builtinTable(index)) {
    for (int i = 0; i < 128; ++i) {
      if (pTable[i] == ch && readsBack(static_cast<KvChar>(128 + i))) {
        code = static_cast<KvChar>(128 + i);
        return eOk;
      }
    }
  }
  if (mapTables) {
    const kvcharmap::Tables& tables = m_ids[index].tables;
    for (std::size_t i = 0; i < tables.unicodes.size(); ++i) {
      if (tables.unicodes[i] == ch && readsBack(tables.codes[i])) {
        code = tables.codes[i];
        return eOk;
      }
    }
  }
  return eUndefinedCodePage;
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
  if (mapTables) {
    const kvcharmap::Tables& tables = m_ids[index].tables;
    for (std::size_t i = 0; i < tables.codes.size(); ++i) {
      if (tables.codes[i] == code) {
        ch = tables.unicodes[i];
        return eOk;
      }
    }
  }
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
    if (b == 0 || b == '\\' || isLeadByte(index, byte))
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
  // Tables and caches of the descriptors that convert in the ANSI code page change with it; the
  // map file tables are kept (they do not depend on it) but cost little to read again.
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
