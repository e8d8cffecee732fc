// The code page mapper on arbitrary input: narrow bytes in every code page, arbitrary UTF-8, and
// round trips of wide text through each code page. Every output stays inside its buffer and is
// terminated; the round trips give the text back wherever the conversion is defined to.
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "text/KvCharMapper.h"

namespace {

void check(bool condition)
{
  if (!condition)
    std::abort();
}

// Output buffers of exactly the bound, with a guard unit after them.
template <class TUnit>
struct Buffer {
  explicit Buffer(std::size_t size) : units(size + 1, static_cast<TUnit>(0x5A)) {}
  int size() const { return static_cast<int>(units.size() - 1); }
  void checkAfter(int n) const
  {
    check(n >= 0 && n < size());
    check(units[static_cast<std::size_t>(n)] == 0);
    check(units.back() == static_cast<TUnit>(0x5A));
  }
  std::vector<TUnit> units;
};

std::u16string narrowToWide(KvCodePageId id, const std::vector<char>& bytes, int length)
{
  Buffer<KvChar> out(KvCharMapper::multiByteToWideCharBound(length));
  const int n = KvCharMapper::multiByteToWideChar(id, bytes.data(), length, out.units.data(), out.size());
  out.checkAfter(n);
  return std::u16string(out.units.data(), static_cast<std::size_t>(n));
}

std::vector<char> wideToNarrow(KvCodePageId id, const std::u16string& text)
{
  const int length = static_cast<int>(text.size());
  Buffer<char> out(KvCharMapper::wideCharToMultiByteBound(length));
  const int n = KvCharMapper::wideCharToMultiByte(id, text.data(), length, out.units.data(), out.size());
  out.checkAfter(n);
  return std::vector<char>(out.units.begin(), out.units.begin() + n);
}

// Whether converting text to the code page and back must give it again: no unit may become a byte
// below 128 (it reads back as ASCII) nor a two-byte code that does not start with a lead byte
// (the composing code pages write a base letter and a mark).
bool roundTripDefined(KvCodePageId id, const std::u16string& text)
{
  for (KvChar ch : text) {
    KvChar code = 0;
    if (ch >= 128 && KvCharMapper::unicodeToCodepage(ch, id, code) == eOk &&
        (code < 128 || (code > 0xFF && !KvCharMapper::isLeadByte(static_cast<unsigned char>(code >> 8), id))))
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
  qxfuzz::FuzzInput in(pData, nSize);
  const KvCodePageId roundTripId = static_cast<KvCodePageId>(in.below(47));
  const std::string rest = in.rest();
  // The bytes exactly, with nothing after them to read by mistake.
  const std::vector<char> bytes(rest.begin(), rest.end());
  const int length = static_cast<int>(bytes.size());

  for (int id = 0; id <= 45; ++id)
    narrowToWide(static_cast<KvCodePageId>(id), bytes, length);

  if (length > 0) {
    Buffer<KvChar> wide(KvCharMapper::utf8ToUnicodeBound(length));
    const int n = KvCharMapper::utf8ToUnicode(bytes.data(), length, wide.units.data(), wide.size());
    wide.checkAfter(n);
    // UTF-16 without zero units survives UTF-8 and back exactly, surrogates included.
    const std::u16string text(wide.units.data(), static_cast<std::size_t>(n));
    Buffer<char> utf8(KvCharMapper::unicodeToUtf8Bound(n));
    const int m = KvCharMapper::unicodeToUtf8(text.data(), n, utf8.units.data(), utf8.size());
    utf8.checkAfter(m);
    if (text.find(u'\0') == std::u16string::npos) {
      Buffer<KvChar> back(KvCharMapper::utf8ToUnicodeBound(m));
      const int k = KvCharMapper::utf8ToUnicode(utf8.units.data(), m, back.units.data(), back.size());
      back.checkAfter(k);
      check(std::u16string(back.units.data(), static_cast<std::size_t>(k)) == text);
    }
  }

  // Wide text from the bytes, two at a time; backslashes and zero units would make escapes or end
  // the text, so they become letters.
  std::u16string text;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    KvChar ch =
        static_cast<KvChar>(static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8));
    if (ch == 0 || ch == u'\\')
      ch = u'x';
    text += ch;
  }
  const std::vector<char> narrow = wideToNarrow(roundTripId, text);
  const std::u16string back = narrowToWide(roundTripId, narrow, static_cast<int>(narrow.size()));
  if (roundTripDefined(roundTripId, text))
    check(back == text);
  return 0;
}
