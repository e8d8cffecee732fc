#include "QxTextConverter.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "QxToolText.h"
#include "QxUtf8.h"
#include "text/KvCharMapper.h"

namespace qxtool {
namespace {

// The longest escape the mapper writes or reads: \M+NXXXX.
constexpr std::size_t kLongestEscape = 8;

bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Whether the bytes at p start a Unicode escape (\U+XXXX) or a multibyte escape (\M+NXXXX), in
// either letter case: the shapes a conversion to or from a code page reads as escapes.
bool isEscapeAt(const char* p, std::size_t left)
{
  if (left < 7 || p[0] != '\\' || p[2] != '+')
    return false;
  if (p[1] == 'U' || p[1] == 'u')
    return isHex(p[3]) && isHex(p[4]) && isHex(p[5]) && isHex(p[6]);
  return (p[1] == 'M' || p[1] == 'm') && left >= 8 && p[3] >= '1' && p[3] <= '5' && isHex(p[4]) && isHex(p[5]) &&
         isHex(p[6]) && isHex(p[7]);
}

// The offset of the first escape-shaped sequence that starts a character, or npos.
std::size_t findEscape(const char* pBytes, std::size_t size, const TextEncoding& encoding)
{
  for (std::size_t i = 0; i < size;) {
    if (encoding.isDoubleByte()) {
      if (pBytes[i] == '\\' && isEscapeAt(pBytes + i, size - i))
        return i;
      i += encoding.isLeadByte(static_cast<unsigned char>(pBytes[i])) ? 2 : 1;
      continue;
    }
    const void* pFound = std::memchr(pBytes + i, '\\', size - i);
    if (pFound == nullptr)
      break;
    i = static_cast<std::size_t>(static_cast<const char*>(pFound) - pBytes);
    if (isEscapeAt(pBytes + i, size - i))
      return i;
    ++i;
  }
  return std::string::npos;
}

// The mapper's conversions stop at a zero unit, so the text goes in runs between zeros, each zero
// passed through. convert(run, length, out) converts one run; out needs the mapper's bound for the
// whole text.
template <class In, class Out, class Convert>
std::size_t byZeroRuns(const In* pText, std::size_t count, Out* pOut, Convert convert)
{
  std::size_t n = 0;
  for (std::size_t start = 0; start <= count;) {
    const auto end = static_cast<std::size_t>(std::find(pText + start, pText + count, In(0)) - pText);
    if (end > start)
      n += static_cast<std::size_t>(convert(pText + start, static_cast<int>(end - start), pOut + n));
    if (end == count)
      break;
    pOut[n++] = 0;
    start = end + 1;
  }
  return n;
}

std::size_t narrowToWide(int codePage, const char* pBytes, std::size_t size, KvChar* pOut)
{
  return byZeroRuns(pBytes, size, pOut, [codePage](const char* pRun, int length, KvChar* pInto) {
    return KvCharMapper::multiByteToWideChar(static_cast<KvCodePageId>(codePage), pRun, length, pInto,
                                             static_cast<int>(KvCharMapper::multiByteToWideCharBound(length)));
  });
}

std::size_t wideToNarrow(int codePage, const KvChar* pUnits, std::size_t count, char* pOut)
{
  return byZeroRuns(pUnits, count, pOut, [codePage](const KvChar* pRun, int length, char* pInto) {
    return KvCharMapper::wideCharToMultiByte(static_cast<KvCodePageId>(codePage), pRun, length, pInto,
                                             static_cast<int>(KvCharMapper::wideCharToMultiByteBound(length)));
  });
}

std::string lowerCase(std::string text)
{
  for (char& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

TextEncoding::TextEncoding(int codePage, std::string name) : m_codePage(codePage), m_name(std::move(name))
{
  if (codePage == kUtf8)
    return;
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    m_leadBytes[byte] = KvCharMapper::isLeadByte(static_cast<unsigned char>(byte), static_cast<KvCodePageId>(codePage));
    m_doubleByte = m_doubleByte || m_leadBytes[byte];
  }
}

TextEncoding TextEncoding::named(const std::string& name)
{
  const std::string lower = lowerCase(name);
  if (lower == "utf-8" || lower == "utf8")
    return utf8();
  const int count = KvCharMapper::numValidCodepages();
  if (!lower.empty() && lower.find_first_not_of("0123456789") == std::string::npos && lower.size() < 4 &&
      std::stoi(lower) < count)
    return TextEncoding(std::stoi(lower), "code page " + lower);
  // Searched as the list shows the names; the "undefined" descriptors stand for the ANSI code page.
  for (int id = 0; id < count; ++id) {
    KvString descriptor;
    (void)KvCharMapper::codepageIdToDesc(static_cast<KvCodePageId>(id), descriptor);  // "undefined" is named too
    if (lowerCase(toUtf8(descriptor)) == lower)
      return TextEncoding(id, toUtf8(descriptor));
  }
  throw UsageError{"--from, --to: unknown code page '" + name + "' ('qxroot text codepages' lists them)"};
}

struct TextConverter::Buffers {
  std::unique_ptr<KvChar[]> wide;
  std::unique_ptr<char[]> out;
  Utf8Encoder encoder;
  // For a single-byte target: the mapper's own byte for each character it converts to one byte,
  // 0 for the others. Asked once per character of the code page instead of once per character of
  // the text, where every call of the mapper takes its lock.
  std::unique_ptr<unsigned char[]> singleBytes;
};

namespace {

std::unique_ptr<unsigned char[]> singleByteTable(int codePage)
{
  std::unique_ptr<unsigned char[]> table(new unsigned char[0x10000]());
  for (int byte = 1; byte <= 0xFF; ++byte) {
    const char narrow = static_cast<char>(byte);
    KvChar wide[KvCharMapper::multiByteToWideCharBound(1)];
    if (narrowToWide(codePage, &narrow, 1, wide) != 1 || wide[0] == u'\\')
      continue;  // escapes start with a backslash: the mapper sees every one
    const KvChar ch = wide[0];
    char back[KvCharMapper::wideCharToMultiByteBound(1)];
    if (wideToNarrow(codePage, &ch, 1, back) == 1 && back[0] == narrow)
      table[ch] = static_cast<unsigned char>(byte);
  }
  return table;
}

// The characters from start on that the table does not hold, never ending inside what may be an
// escape: the mapper converts these.
std::size_t unmappedRun(const KvChar* pUnits, std::size_t start, std::size_t count, const unsigned char* pTable)
{
  std::size_t escapeEnd = 0;
  std::size_t end = start;
  for (; end < count && (end < escapeEnd || (pUnits[end] != 0 && pTable[pUnits[end]] == 0)); ++end) {
    if (pUnits[end] == u'\\')
      escapeEnd = end + kLongestEscape;
  }
  return end;
}

}  // namespace

TextConverter::TextConverter(const TextEncoding& from, const TextEncoding& to, bool strict)
    : m_from(from), m_to(to), m_strict(strict), m_buffers(new Buffers)
{
  // Sized for a whole piece, once, and never cleared: the conversions write before anything reads.
  const std::size_t units =
      from.isUtf8() ? kPieceSize : KvCharMapper::multiByteToWideCharBound(static_cast<int>(kPieceSize));
  const std::size_t bytes =
      to.isUtf8() ? Utf8Encoder::bound(units) : KvCharMapper::wideCharToMultiByteBound(static_cast<int>(units));
  m_buffers->wide.reset(new KvChar[units]);
  m_buffers->out.reset(new char[bytes]);
  if (!to.isUtf8() && !to.isDoubleByte())
    m_buffers->singleBytes = singleByteTable(to.codePage());
}

TextConverter::~TextConverter() = default;

// The end of the last whole character and whole escape among the bytes.
std::size_t TextConverter::cutOf(const char* pBytes, std::size_t size) const
{
  std::size_t cut = size;
  std::size_t lastBackslash = std::string::npos;
  if (m_from.isDoubleByte()) {
    std::size_t i = 0;
    while (i < size) {
      if (pBytes[i] == '\\')
        lastBackslash = i;
      const std::size_t length = m_from.isLeadByte(static_cast<unsigned char>(pBytes[i])) ? 2 : 1;
      if (i + length > size)
        break;
      i += length;
    }
    cut = i;
  } else {
    const std::size_t from = size > kLongestEscape ? size - kLongestEscape : 0;
    for (std::size_t i = size; i > from; --i) {
      if (pBytes[i - 1] == '\\') {
        lastBackslash = i - 1;
        break;
      }
    }
  }
  // An escape may still be incomplete: it waits for the next piece.
  if (lastBackslash != std::string::npos && lastBackslash + kLongestEscape > cut)
    cut = lastBackslash;
  return cut;
}

std::size_t TextConverter::toWide(const char* pBytes, std::size_t size, bool final, std::uint64_t offset,
                                  std::size_t& units)
{
  KvChar* pWide = m_buffers->wide.get();
  if (!m_from.isUtf8()) {
    units = narrowToWide(m_from.codePage(), pBytes, size, pWide);
    return size;
  }
  const Utf8Decoded decoded = decodeUtf8(pBytes, size, final, pWide);
  if (decoded.invalid > 0) {
    if (m_strict)
      throw RunError{"invalid UTF-8 at byte " + std::to_string(offset + decoded.firstInvalid)};
    if (m_counts.invalidUtf8 == 0)
      m_counts.firstInvalidUtf8 = offset + decoded.firstInvalid;
    m_counts.invalidUtf8 += decoded.invalid;
  }
  units = decoded.written;
  return decoded.consumed;
}

std::size_t TextConverter::fromWide(const KvChar* pUnits, std::size_t count, bool final, char* pOut)
{
  const unsigned char* pTable = m_buffers->singleBytes.get();
  if (pTable != nullptr) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < count;) {
      const KvChar unit = pUnits[i];
      if (unit == 0 || pTable[unit] != 0) {
        pOut[n++] = static_cast<char>(pTable[unit]);
        ++i;
        continue;
      }
      const std::size_t end = unmappedRun(pUnits, i, count, pTable);
      n += wideToNarrow(m_to.codePage(), pUnits + i, end - i, pOut + n);
      i = end;
    }
    return n;
  }
  if (!m_to.isUtf8())
    return wideToNarrow(m_to.codePage(), pUnits, count, pOut);
  Utf8Encoder& encoder = m_buffers->encoder;
  const std::size_t before = encoder.replaced();
  const std::size_t n = encoder.encode(pUnits, count, final, pOut);
  m_counts.unpairedSurrogates += encoder.replaced() - before;
  return n;
}

void TextConverter::checkNoEscapes(const char* pBytes, std::size_t size, const TextEncoding& encoding,
                                   const char* pWhat, std::uint64_t offset) const
{
  const std::size_t at = findEscape(pBytes, size, encoding);
  if (at != std::string::npos)
    throw RunError{std::string(pWhat) + " at byte " + std::to_string(offset + at) +
                   " (an escape would not come back as written)"};
}

// The failure for the first character that the target cannot hold, found by converting one
// character at a time: only reached when a strict conversion has seen an escape come out.
RunError TextConverter::unconvertible(const char* pBytes, std::size_t size, std::uint64_t offset) const
{
  KvChar wide[2 * kLongestEscape];
  char out[16 * kLongestEscape];
  const TextEncoding written = m_to.isUtf8() ? TextEncoding::utf8() : m_to;
  for (std::size_t i = 0; i < size;) {
    const auto lead = static_cast<unsigned char>(pBytes[i]);
    std::size_t length = m_from.isUtf8() ? std::max(1, utf8SequenceLength(lead)) : m_from.isLeadByte(lead) ? 2 : 1;
    length = std::min(length, size - i);
    const std::size_t units = m_from.isUtf8() ? decodeUtf8(pBytes + i, length, true, wide).written
                                              : narrowToWide(m_from.codePage(), pBytes + i, length, wide);
    const std::size_t n =
        m_to.isUtf8() ? Utf8Encoder().encode(wide, units, true, out) : wideToNarrow(m_to.codePage(), wide, units, out);
    if (findEscape(out, n, written) != std::string::npos) {
      char what[64];
      if (units == 2 && wide[0] >= 0xD800 && wide[0] < 0xDC00)
        std::snprintf(what, sizeof(what), "the character U+%05X",
                      0x10000 + ((unsigned(wide[0]) - 0xD800) << 10) + (unsigned(wide[1]) - 0xDC00));
      else if (units == 1 && !m_from.isUtf8() && m_to.isUtf8())
        std::snprintf(what, sizeof(what), "the code %02X", unsigned(lead));
      else if (units == 1)
        std::snprintf(what, sizeof(what), "the character U+%04X", unsigned(wide[0]));
      else
        std::snprintf(what, sizeof(what), "the code %02X %02X", unsigned(lead), unsigned(pBytes[i + 1] & 0xFF));
      return RunError{std::string(what) + " at byte " + std::to_string(offset + i) +
                      (m_to.isUtf8() ? std::string(" has no character in Unicode") : " has no code in " + m_to.name())};
    }
    i += length;
  }
  return RunError{"a character at byte " + std::to_string(offset) + " or after has no code in the target"};
}

std::size_t TextConverter::convert(const char* pBytes, std::size_t size, bool final, std::uint64_t offset,
                                   ByteSink& sink)
{
  const bool codePages = !m_from.isUtf8() || !m_to.isUtf8();
  const std::size_t cut = final || !codePages ? size : cutOf(pBytes, size);
  if (m_strict && codePages)
    checkNoEscapes(pBytes, cut, m_from, "escape-shaped text", offset);
  std::size_t units = 0;
  const std::size_t consumed = toWide(pBytes, cut, final, offset, units);
  char* pOut = m_buffers->out.get();
  const std::size_t n = fromWide(m_buffers->wide.get(), units, final, pOut);
  if (m_strict && codePages && findEscape(pOut, n, m_to.isUtf8() ? TextEncoding::utf8() : m_to) != std::string::npos) {
    throw unconvertible(pBytes, consumed, offset);
  }
  sink.write(pOut, n);
  return consumed;
}

}  // namespace qxtool
