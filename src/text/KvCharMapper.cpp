#include "text/KvCharMapper.h"

#include <algorithm>
#include <type_traits>

#include "platform/KvPlatformCodePage.h"
#include "text/KvCharMapperState.h"
#include "text/KvCodePageDescriptors.h"

using kvcodepage::MapperState;

KvString KvCharMapper::m_MapFile;

namespace {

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
    (void)codepageIdToDesc(static_cast<KvCodePageId>(i), candidate);  // the name comes either way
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

namespace {

// One unit of a wide text that the bulk run left: a plain unit, an escape already in the text
// (copied as it is), or a character the caches do not yet answer (its code, or its Unicode
// escape). Sets read and written; false when the output has no room.
bool encodeOne(MapperState& state, int index, const KvChar* text, int left, char* out, int room, int& read,
               int& written)
{
  const KvChar ch = text[0];
  read = 1;
  if (isPlain(ch)) {
    out[0] = static_cast<char>(ch);
    written = 1;
    return true;
  }
  if (ch == u'\\') {
    // Escapes already in the text travel unchanged: they convert back to what they stand for.
    int digit = 0;
    KvChar code = 0;
    if (unicodeEscape(text, left) >= 0)
      read = kUnicodeEscapeLength;
    else if (multibyteEscape(text, left, digit, code))
      read = kMultibyteEscapeLength;
    if (read > room)
      return false;
    for (int k = 0; k < read; ++k)
      out[k] = static_cast<char>(text[k]);
    written = read;
    return true;
  }
  KvChar code = 0;
  if (state.encodeCached(index, ch, code) != eOk) {
    if (kUnicodeEscapeLength > room)
      return false;
    writeEscape(out, "\\U+", 3, ch);
    written = kUnicodeEscapeLength;
    return true;
  }
  written = code > 0xFF ? 2 : 1;
  if (written > room)
    return false;
  if (written == 2)
    out[0] = static_cast<char>(code >> 8);
  out[written - 1] = static_cast<char>(code & 0xFF);
  return true;
}

}  // namespace

int KvCharMapper::wideCharToMultiByte(KvCodePageId id, const KvChar* text, int length, char* out, int outSize)
{
  const int room = roomOf(out, outSize);
  int n = 0;
  if (text == nullptr)
    return finish(out, room, n);
  // Text made of plain ASCII alone never takes the mapper's lock.
  int i = copyPlainRun(text, out, std::min(length, room));
  n = i;
  if (i >= length || n >= room || text[i] == 0)
    return finish(out, room, n);
  const int index = kvcodepage::conversionIndex(id);
  StateLock lock(kvcodepage::mapperLock());
  MapperState& state = kvcodepage::mapperState();
  while (i < length && n < room && text[i] != 0) {
    int read = 0;
    int written = 0;
    state.encodeRun(index, text + i, std::min(length - i, (room - n) / 2), out + n, read, written);
    i += read;
    n += written;
    if (i >= length || n >= room || text[i] == 0)
      break;
    if (!encodeOne(state, index, text + i, length - i, out + n, room - n, read, written))
      break;
    i += read;
    n += written;
  }
  return finish(out, room, n);
}

namespace {

// An escape at a backslash of a narrow text: a Unicode escape becomes its character, a
// multibyte escape the character of its code (or stays as it is when there is none), anything
// else is the backslash itself. Sets read and written; false when the output has no room.
bool decodeEscape(MapperState& state, const unsigned char* bytes, int left, KvChar* out, int room, int& read,
                  int& written)
{
  const int escaped = unicodeEscape(bytes, left);
  int digit = 0;
  KvChar code = 0;
  read = 1;
  written = 1;
  if (escaped >= 0) {
    out[0] = static_cast<KvChar>(escaped);
    read = kUnicodeEscapeLength;
  } else if (multibyteEscape(bytes, left, digit, code)) {
    read = kMultibyteEscapeLength;
    KvChar ch = 0;
    const int digitIndex = kvcodepage::conversionIndex(kvcodepage::idOfMarkDigit(digit));
    if (state.decodeCached(digitIndex, code, ch) == eOk) {
      out[0] = ch;
    } else {
      // No character: the escape stays in the text as it is.
      if (kMultibyteEscapeLength > room)
        return false;
      for (int k = 0; k < kMultibyteEscapeLength; ++k)
        out[k] = bytes[k];
      written = kMultibyteEscapeLength;
    }
  } else {
    out[0] = bytes[0];
  }
  return true;
}

// A byte above 127 that the bulk run left: a lead byte takes the next byte along (as the last
// byte of the text it converts on its own). An undefined double-byte code of an East Asian code
// page becomes its multibyte escape, so that its bytes survive; any other code without a
// character is the code itself. Sets read and written; false when the output has no room.
bool decodeCode(MapperState& state, int index, int digitOfId, const unsigned char* bytes, int left, KvChar* out,
                int room, int& read, int& written)
{
  KvChar code = bytes[0];
  read = 1;
  if (left > 1 && bytes[1] != 0) {
    code = static_cast<KvChar>((bytes[0] << 8) | bytes[1]);
    read = 2;
  }
  KvChar ch = 0;
  written = 1;
  if (state.decodeCached(index, code, ch) != eOk || ch == 0 || ch == u'?') {
    if (read == 2 && digitOfId != 0) {
      if (kMultibyteEscapeLength > room)
        return false;
      const char prefix[] = {'\\', 'M', '+', static_cast<char>('0' + digitOfId)};
      writeEscape(out, prefix, 4, code);
      written = kMultibyteEscapeLength;
      return true;
    }
    ch = code;
  }
  out[0] = ch;
  return true;
}

}  // namespace

int KvCharMapper::multiByteToWideChar(KvCodePageId id, const char* text, int length, KvChar* out, int outSize)
{
  const int room = roomOf(out, outSize);
  int n = 0;
  if (text == nullptr)
    return finish(out, room, n);
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
  // Text made of plain ASCII alone never takes the mapper's lock.
  int i = copyPlainRun(bytes, out, std::min(length, room));
  n = i;
  if (i >= length || n >= room || bytes[i] == 0)
    return finish(out, room, n);
  const int index = kvcodepage::conversionIndex(id);
  const int digitOfId = kvcodepage::markDigit(id);
  StateLock lock(kvcodepage::mapperLock());
  MapperState& state = kvcodepage::mapperState();
  const std::uint32_t* pByteTable = state.byteTable(index);
  while (i < length && n < room) {
    int read = 0;
    int written = 0;
    state.decodeRun(index, pByteTable, bytes + i, std::min(length - i, room - n), out + n, read, written);
    i += read;
    n += written;
    if (i >= length || n >= room || bytes[i] == 0)
      break;
    const bool fits =
        bytes[i] == '\\' ? decodeEscape(state, bytes + i, length - i, out + n, room - n, read, written)
                         : decodeCode(state, index, digitOfId, bytes + i, length - i, out + n, room - n, read, written);
    if (!fits)
      break;
    i += read;
    n += written;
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
