#include "text/KvCharMapper.h"

#include <algorithm>
#include <type_traits>

#include "platform/KvPlatformCodePage.h"
#include "text/KvCharMapperState.h"
#include "text/KvCodePageDescriptors.h"

using kvcodepage::MapperState;

KvString KvCharMapper::m_MapFile;

namespace {

// Holds the mapper's lock from the first call of state() to the end of the scope, so that texts
// made of ASCII alone never take it.
class LazyStateLock {
 public:
  LazyStateLock() = default;
  ~LazyStateLock()
  {
    if (m_pState != nullptr)
      kvcodepage::mapperLock().unlock();
  }
  LazyStateLock(const LazyStateLock&) = delete;
  LazyStateLock& operator=(const LazyStateLock&) = delete;

  MapperState& state()
  {
    if (m_pState == nullptr) {
      kvcodepage::mapperLock().lock();
      m_pState = &kvcodepage::mapperState();
    }
    return *m_pState;
  }

 private:
  MapperState* m_pState = nullptr;
};

typedef KvMutexAutoLock<KvMutex> StateLock;

// Names and file names compare ignoring case; the directory part of a big font name is dropped
// (backslash as in drawings, and the platform's slash) and ".shx" assumed when it has no dot.
KvString bigFontKey(const KvString& fileName)
{
  const KvChar* p = fileName.c_str();
  const int length = fileName.getLength();
  int start = 0;
  for (int i = 0; i < length && p[i] != 0; ++i) {
    if (p[i] == u'\\' || p[i] == u'/')
      start = i + 1;
  }
  KvString key(p + start);
  bool hasDot = false;
  for (const KvChar* q = key.c_str(); *q != 0; ++q)
    hasDot = hasDot || *q == u'.';
  if (!hasDot)
    key += u".shx";
  return key;
}

int hexValue(unsigned unit)
{
  if (unit >= '0' && unit <= '9')
    return static_cast<int>(unit - '0');
  if (unit >= 'A' && unit <= 'F')
    return static_cast<int>(unit - 'A' + 10);
  if (unit >= 'a' && unit <= 'f')
    return static_cast<int>(unit - 'a' + 10);
  return -1;
}

// The four hexadecimal digits at p, or -1.
template <class TUnit>
int hex4(const TUnit* p)
{
  int value = 0;
  for (int i = 0; i < 4; ++i) {
    const int digit = hexValue(static_cast<unsigned>(static_cast<std::make_unsigned_t<TUnit>>(p[i])));
    if (digit < 0)
      return -1;
    value = value * 16 + digit;
  }
  return value;
}

template <class TUnit>
unsigned unitAt(const TUnit* p, int i)
{
  return static_cast<std::make_unsigned_t<TUnit>>(p[i]);
}

constexpr int kUnicodeEscapeLength = 7;    // \U+XXXX
constexpr int kMultibyteEscapeLength = 8;  // \M+NXXXX

// The character of a Unicode escape at p (available units: left), or -1.
template <class TUnit>
int unicodeEscape(const TUnit* p, int left)
{
  if (left < kUnicodeEscapeLength || unitAt(p, 0) != '\\' || (unitAt(p, 1) != 'U' && unitAt(p, 1) != 'u') ||
      unitAt(p, 2) != '+')
    return -1;
  return hex4(p + 3);
}

// The digit and code of a multibyte escape at p, or false.
template <class TUnit>
bool multibyteEscape(const TUnit* p, int left, int& digit, KvChar& code)
{
  if (left < kMultibyteEscapeLength || unitAt(p, 0) != '\\' || (unitAt(p, 1) != 'M' && unitAt(p, 1) != 'm') ||
      unitAt(p, 2) != '+' || unitAt(p, 3) < '1' || unitAt(p, 3) > '5')
    return false;
  const int value = hex4(p + 4);
  if (value < 0)
    return false;
  digit = static_cast<int>(unitAt(p, 3) - '0');
  code = static_cast<KvChar>(value);
  return true;
}

// Writes the escape's prefix and the four upper-case digits of value at p.
template <class TUnit>
void writeEscape(TUnit* p, const char* prefix, int prefixLength, unsigned value)
{
  static const char kDigits[] = "0123456789ABCDEF";
  for (int i = 0; i < prefixLength; ++i)
    p[i] = static_cast<TUnit>(prefix[i]);
  for (int i = 0; i < 4; ++i)
    p[prefixLength + i] = static_cast<TUnit>(kDigits[(value >> (12 - 4 * i)) & 0xF]);
}

// The room an output buffer of size units has before its terminator; -1 when there is none.
template <class TUnit>
int roomOf(const TUnit* out, int size)
{
  return out != nullptr && size > 0 ? size - 1 : -1;
}

// Writes the terminator after count units.
template <class TUnit>
int finish(TUnit* out, int room, int count)
{
  if (room < 0)
    return 0;
  out[count] = 0;
  return count;
}

// Whether a unit is plain ASCII text: it stands for itself and starts no escape.
inline bool isPlain(unsigned unit) { return unit - 1u < 127u && unit != '\\'; }

// The bulk of most texts: a run of plain units copied as they are. The units copied; it stops
// before the first other unit or when count units are done.
template <class TIn, class TOut>
int copyPlainRun(const TIn* in, TOut* out, int count)
{
  int k = 0;
  while (k < count && isPlain(static_cast<std::make_unsigned_t<TIn>>(in[k]))) {
    out[k] = static_cast<TOut>(in[k]);
    ++k;
  }
  return k;
}

// A run of single bytes through a code page's byte table, up to the first byte that needs more.
int mapByteRun(const unsigned char* in, KvChar* out, int count, const std::uint32_t* pTable)
{
  int k = 0;
  for (; k < count; ++k) {
    const std::uint32_t entry = pTable[in[k]];
    if ((entry & MapperState::kSpecialByte) != 0)
      break;
    out[k] = static_cast<KvChar>(entry);
  }
  return k;
}

}  // namespace

int KvCharMapper::numValidCodepages() { return kvcodepage::kDescriptorCount; }

KvResult KvCharMapper::codepageIdToDesc(KvCodePageId id, KvString& name)
{
  const kvcodepage::Descriptor& d = kvcodepage::descriptor(kvcodepage::descriptorIndex(id));
  KvString text;
  for (const char* p = d.name; *p != 0; ++p)
    text += static_cast<KvChar>(*p);
  name = text;
  return d.id == CP_UNDEFINED ? eUndefinedCodePage : eOk;
}

KvResult KvCharMapper::codepageDescToId(const KvString& name, KvCodePageId& id)
{
  id = CP_UNDEFINED;
  for (int i = kvcodepage::kDescriptorCount - 1; i >= 0; --i) {
    KvString candidate;
    codepageIdToDesc(static_cast<KvCodePageId>(i), candidate);
    if (candidate.iCompare(name) == 0) {
      id = kvcodepage::descriptor(i).id;
      break;
    }
  }
  return id == CP_UNDEFINED ? eUndefinedCodePage : eOk;
}

KvCodePageId KvCharMapper::ansiCpToDwgCp(std::uint32_t platformCodePage)
{
  for (int i = kvcodepage::kDescriptorCount - 1; i >= 0; --i) {
    if (kvcodepage::descriptor(i).platformCodePage == platformCodePage)
      return kvcodepage::descriptor(i).id;
  }
  return CP_UNDEFINED;
}

std::uint32_t KvCharMapper::dwgCpToAnsiCp(KvCodePageId id)
{
  return kvcodepage::platformCodePageOf(kvcodepage::conversionIndex(id));
}

KvCodePageId KvCharMapper::getCodepageByCharset(int charset) { return kvcodepage::idOfCharset(charset); }

int KvCharMapper::getCpIndexByBigFont(const KvString& fileName)
{
  const KvString key = bigFontKey(fileName);
  const int digit = kvcodepage::builtinBigFontDigit(key.c_str());
  if (digit >= 0)
    return digit;
  StateLock lock(kvcodepage::mapperLock());
  for (const auto& font : kvcodepage::mapperState().addedBigFonts()) {
    if (font.first.iCompare(key) == 0)
      return font.second;
  }
  return -1;
}

KvCodePageId KvCharMapper::getCpByBigFont(const KvString& fileName)
{
  return kvcodepage::idOfMarkDigit(getCpIndexByBigFont(fileName));
}

void KvCharMapper::addBigFontWithIndex(const KvString& fileName, int digit)
{
  StateLock lock(kvcodepage::mapperLock());
  kvcodepage::mapperState().addedBigFonts().emplace_back(bigFontKey(fileName), digit);
}

void KvCharMapper::addBigFontWithCodepage(const KvString& fileName, KvCodePageId id)
{
  const int digit = kvcodepage::markDigit(id);
  if (digit != 0)
    addBigFontWithIndex(fileName, digit);
}

KvResult KvCharMapper::initialize(const KvString& mapFile)
{
  StateLock lock(kvcodepage::mapperLock());
  m_MapFile = mapFile;
  return kvcodepage::mapperState().readMapFile(mapFile);
}

KvString KvCharMapper::mapFile()
{
  StateLock lock(kvcodepage::mapperLock());
  return m_MapFile;
}

bool KvCharMapper::isConversionSupported(KvCodePageId id)
{
  const int index = kvcodepage::conversionIndex(id);
  StateLock lock(kvcodepage::mapperLock());
  MapperState& state = kvcodepage::mapperState();
  return state.platformKnows(index) || index == CP_ASCII || state.mapTablesLoaded(index);
}

bool KvCharMapper::isLeadByte(unsigned char byte, KvCodePageId id)
{
  const int index = kvcodepage::conversionIndex(id);
  StateLock lock(kvcodepage::mapperLock());
  return kvcodepage::mapperState().isLeadByte(index, byte);
}

KvResult KvCharMapper::unicodeToCodepage(KvChar ch, KvCodePageId id, KvChar& code)
{
  const int index = kvcodepage::conversionIndex(id);
  StateLock lock(kvcodepage::mapperLock());
  return kvcodepage::mapperState().encode(index, ch, code);
}

KvResult KvCharMapper::codepageToUnicode(KvChar code, KvCodePageId id, KvChar& ch)
{
  const int index = kvcodepage::conversionIndex(id);
  StateLock lock(kvcodepage::mapperLock());
  return kvcodepage::mapperState().decode(index, code, ch);
}

int KvCharMapper::wideCharToMultiByte(KvCodePageId id, const KvChar* text, int length, char* out, int outSize)
{
  const int room = roomOf(out, outSize);
  int n = 0;
  if (text == nullptr)
    return finish(out, room, n);
  const int index = kvcodepage::conversionIndex(id);
  LazyStateLock lock;
  for (int i = 0; i < length;) {
    const int run = copyPlainRun(text + i, out + n, std::min(length - i, room - n));
    i += run;
    n += run;
    if (i >= length || n >= room)
      break;
    const KvChar ch = text[i];
    if (ch == 0)
      break;
    if (ch == u'\\') {
      // Escapes already in the text travel unchanged: they convert back to what they stand for.
      int digit = 0;
      KvChar code = 0;
      int count = 1;
      if (unicodeEscape(text + i, length - i) >= 0)
        count = kUnicodeEscapeLength;
      else if (multibyteEscape(text + i, length - i, digit, code))
        count = kMultibyteEscapeLength;
      if (n + count > room)
        break;
      for (int k = 0; k < count; ++k)
        out[n++] = static_cast<char>(text[i + k]);
      i += count;
      continue;
    }
    KvChar code = 0;
    if (lock.state().encodeCached(index, ch, code) == eOk) {
      const int count = code > 0xFF ? 2 : 1;
      if (n + count > room)
        break;
      if (count == 2)
        out[n++] = static_cast<char>(code >> 8);
      out[n++] = static_cast<char>(code & 0xFF);
    } else {
      if (n + kUnicodeEscapeLength > room)
        break;
      writeEscape(out + n, "\\U+", 3, ch);
      n += kUnicodeEscapeLength;
    }
    ++i;
  }
  return finish(out, room, n);
}

int KvCharMapper::multiByteToWideChar(KvCodePageId id, const char* text, int length, KvChar* out, int outSize)
{
  const int room = roomOf(out, outSize);
  int n = 0;
  if (text == nullptr)
    return finish(out, room, n);
  const int index = kvcodepage::conversionIndex(id);
  const int digitOfId = kvcodepage::markDigit(id);
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
  LazyStateLock lock;
  const std::uint32_t* pByteTable = nullptr;  // taken with the lock, at the first byte above 127
  for (int i = 0; i < length;) {
    const int run = pByteTable != nullptr ? mapByteRun(bytes + i, out + n, std::min(length - i, room - n), pByteTable)
                                          : copyPlainRun(bytes + i, out + n, std::min(length - i, room - n));
    i += run;
    n += run;
    if (i >= length || n >= room)
      break;
    const unsigned char byte = bytes[i];
    if (byte == 0)
      break;
    if (byte == '\\') {
      const int escaped = unicodeEscape(bytes + i, length - i);
      int digit = 0;
      KvChar code = 0;
      if (escaped >= 0) {
        if (n >= room)
          break;
        out[n++] = static_cast<KvChar>(escaped);
        i += kUnicodeEscapeLength;
      } else if (multibyteEscape(bytes + i, length - i, digit, code)) {
        KvChar ch = 0;
        const int digitIndex = kvcodepage::conversionIndex(kvcodepage::idOfMarkDigit(digit));
        if (lock.state().decodeCached(digitIndex, code, ch) == eOk) {
          if (n >= room)
            break;
          out[n++] = ch;
        } else {
          // No character: the escape stays in the text as it is.
          if (n + kMultibyteEscapeLength > room)
            break;
          for (int k = 0; k < kMultibyteEscapeLength; ++k)
            out[n++] = bytes[i + k];
        }
        i += kMultibyteEscapeLength;
      } else {
        if (n >= room)
          break;
        out[n++] = byte;
        ++i;
      }
      continue;
    }
    MapperState& state = lock.state();
    if (pByteTable == nullptr) {
      pByteTable = state.byteTable(index);
      continue;  // the run goes on through the table
    }
    // A lead byte takes the next byte along; as the last byte of the text it converts on its own.
    KvChar code = byte;
    int used = 1;
    if (i + 1 < length && bytes[i + 1] != 0) {
      code = static_cast<KvChar>((byte << 8) | bytes[i + 1]);
      used = 2;
    }
    KvChar ch = 0;
    if (state.decodeCached(index, code, ch) != eOk || ch == 0 || ch == u'?') {
      if (used == 2 && digitOfId != 0) {
        if (n + kMultibyteEscapeLength > room)
          break;
        const char prefix[] = {'\\', 'M', '+', static_cast<char>('0' + digitOfId)};
        writeEscape(out + n, prefix, 4, code);
        n += kMultibyteEscapeLength;
        i += used;
        continue;
      }
      ch = code;
    }
    if (n >= room)
      break;
    out[n++] = ch;
    i += used;
  }
  return finish(out, room, n);
}

void kvInitCodepageMapper()
{
  StateLock lock(kvcodepage::mapperLock());
  kvcodepage::mapperState();
}

void kvCleanupCodepageMapper()
{
  StateLock lock(kvcodepage::mapperLock());
  kvcodepage::releaseMapperState();
  KvCharMapper::m_MapFile = KvString();
}

std::uint32_t kvAnsiCodePage() { return kvplatform::ansiCodePage(); }

bool kvSetAnsiCodePage(std::uint32_t platformCodePage)
{
  StateLock lock(kvcodepage::mapperLock());
  return kvcodepage::mapperState().setAnsiCodePage(platformCodePage);
}
