// Both format engines (wide and narrow) on arbitrary format strings, with arguments that are
// valid whatever the conversions read: every argument is a pointer to a text that ends in zeros
// in both widths, so text conversions find text, integer conversions read bits, and floating
// conversions read bits as a double. Widths and precisions are cut to three digits and "*" to a
// digit, so that the texts stay small; the format consumes fewer arguments than are passed.
// Checked: no fault, and formatting the same format twice gives the same text.
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "error/KvError.h"
#include "text/KvAnsiString.h"
#include "text/KvString.h"

namespace {

// Zero-terminated as wide text and as narrow text.
const char16_t kWide[] = u"wide \u00e9\u20ac text";
const char kNarrow[] = "narrow text\0\0";

// The format with its digit runs cut to three and each "*" made a digit; false when it could
// consume more arguments than are passed.
template <class Char>
bool tame(const std::string& raw, std::basic_string<Char>& out)
{
  int nDigits = 0, nPercent = 0;
  for (char c : raw) {
    if (c == '*')
      c = '7';
    nDigits = c >= '0' && c <= '9' ? nDigits + 1 : 0;
    if (nDigits > 3)
      continue;
    nPercent += c == '%' ? 1 : 0;
    out += static_cast<Char>(static_cast<unsigned char>(c));
  }
  return nPercent <= 24;
}

// Eight doubles first: they fill the floating registers, which a floating conversion reads
// before it reads the pointers on the stack; without them it would read whatever was there.
#define QX_DOUBLES 1.5, -2.25, 1e300, 0.0, 3.0, -1e-300, 7.0, 0.1
#define QX_ARGS8(p) p, p, p, p, p, p, p, p
#define QX_ARGS32(a, b) QX_ARGS8(a), QX_ARGS8(b), QX_ARGS8(a), QX_ARGS8(b)

}  // namespace

// Formats the tamed format twice; the two texts must agree.
template <class String, class Char>
void formatTwice(const std::string& raw, const void* pSame, const void* pOther)
{
  std::basic_string<Char> format;
  if (!tame(raw, format))
    return;
  String first, second;
  first.format(format.c_str(), QX_DOUBLES, QX_ARGS32(pSame, pOther), QX_ARGS32(pOther, pSame));
  second.format(format.c_str(), QX_DOUBLES, QX_ARGS32(pSame, pOther), QX_ARGS32(pOther, pSame));
  QX_FUZZ_CHECK(first == second);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
  qxfuzz::FuzzInput in(pData, nSize);
  const bool bWide = in.byte() % 2 == 0;
  const std::string raw = in.rest();
  try {
    if (bWide)
      formatTwice<KvString, char16_t>(raw, kWide, kNarrow);
    else
      formatTwice<KvAnsiString, char>(raw, kNarrow, kWide);
  } catch (const KvError&) {
    // Only a text too long for a string may be refused, and these are short.
    QX_FUZZ_CHECK(false);
  }
  return 0;
}
