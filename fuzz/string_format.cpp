// KvString::format with generated conversions whose arguments always match them: never a write
// past the buffer, and integer and floating conversions equal to the C library's narrow output.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "text/KvString.h"

namespace {

// One generated conversion, without its letter. A star takes precedence over the number beside it:
// with starWidth set and width 5, the text gets "*" and the 5 goes unused. The entry function
// fills one instance, and run builds both the KvString format and the C library format from it, so
// the two differ only in the conversion letters.
struct Directive {
  std::string flags;
  bool starWidth = false;
  bool starPrecision = false;
  int width = -1;      // -1: none
  int precision = -1;  // -1: none
};

// Joins the parts in the order a C format needs: percent, flags, width, precision, conversion.
// Flags "-", width 5, precision 2 and "d" give "%-5.2d". A width of 0 writes "0", which is read as
// a 0 flag rather than as a width.
std::string directiveText(const Directive& s, const char* conversion)
{
  std::string text = "%" + s.flags;
  if (s.starWidth)
    text += "*";
  else if (s.width >= 0)
    text += std::to_string(s.width);
  if (s.starPrecision)
    text += ".*";
  else if (s.precision >= 0)
    text += "." + std::to_string(s.precision);
  return text + conversion;
}

// Makes one code unit of each char without decoding UTF-8, so a two-byte character becomes two
// units.
std::u16string widen(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// Literal text around the conversion, "%%" included.
std::string literal(qxfuzz::FuzzInput& in)
{
  static const char* const pieces[] = {"", "x", "%%", " = ", "ab%%cd", "\xC3\xA9"};
  return pieces[in.below(6)];
}

template <class... Args>
KvString formatted(const std::string& format, Args... args)
{
  const std::u16string wideFormat = widen(format);
  KvString s;
  s.format(wideFormat.c_str(), args...);
  return s;
}

// Calls snprintf twice: without a buffer it returns the length n, then it writes into n + 1 chars,
// the last for the terminator that resize drops. "%05d" with 42 gives n = 5 and a buffer of 6.
template <class... Args>
std::string oracle(const std::string& format, Args... args)
{
  const int n = std::snprintf(nullptr, 0, format.c_str(), args...);
  std::string out(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(&out[0], out.size(), format.c_str(), args...);
  out.resize(static_cast<std::size_t>(n));
  return out;
}

// Formats with the star arguments the conversion asks for, then value; compares with the C library's
// output when the conversion is one both share.
template <class T>
void run(const Directive& directive, const std::string& before, const char* ours, const char* theirs,
         const std::string& after, T value, int width, int precision, bool compare)
{
  const std::string format = before + directiveText(directive, ours) + after;
  const std::string cFormat = before + directiveText(directive, theirs) + after;
  KvString result;
  std::string expected;
  if (directive.starWidth && directive.starPrecision) {
    // Variadic arguments are read in order: width star, precision star, value. One too many or too
    // few would make the conversion read the wrong argument.
    result = formatted(format, width, precision, value);
    if (compare)
      expected = oracle(cFormat, width, precision, value);
  } else if (directive.starWidth || directive.starPrecision) {
    // A lone star takes one int whichever part it stands for, so one call serves both cases.
    const int star = directive.starWidth ? width : precision;
    result = formatted(format, star, value);
    if (compare)
      expected = oracle(cFormat, star, value);
  } else {
    result = formatted(format, value);
    if (compare)
      expected = oracle(cFormat, value);
  }
  // Checked even when compare is false; for those runs it is the only check on the result.
  QX_FUZZ_CHECK(result.getLength() >= 0 && result.c_str()[result.getLength()] == 0);
  if (compare) {
    // The literal text is ASCII or a two-byte UTF-8 sequence; compare byte for code unit.
    const std::u16string got(result.c_str(), static_cast<std::size_t>(result.getLength()));
    if (got != widen(expected))
      std::fprintf(stderr, "format \"%s\": got \"%s\", C library \"%s\"\n", format.c_str(),
                   std::string(got.begin(), got.end()).c_str(), expected.c_str());
    QX_FUZZ_CHECK(got == widen(expected));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
  qxfuzz::FuzzInput in(pData, nSize);
  Directive directive;
  static const char flagChars[] = {'-', '+', ' ', '#', '0'};
  // Up to three flags, where repeats and pairs such as "-" with "0" can occur.
  for (int i = in.below(4); i > 0; --i)
    directive.flags += flagChars[in.below(5)];
  directive.starWidth = in.below(4) == 0;
  directive.starPrecision = in.below(4) == 0;
  if (in.below(2) == 0)
    directive.width = static_cast<int>(in.below(40));
  if (in.below(2) == 0)
    directive.precision = static_cast<int>(in.below(40));
  // Star values may be negative: a negative width left-aligns, a negative precision is none.
  const int width = static_cast<int>(in.below(81)) - 40;
  const int precision = static_cast<int>(in.below(81)) - 40;
  const std::string before = literal(in);
  const std::string after = literal(in);
  // Only the last piece of literal holds this byte. Either side having it turns the comparison off
  // for the run.
  const bool ascii = before.find('\xC3') == std::string::npos && after.find('\xC3') == std::string::npos;

  const std::uint32_t raw = in.u32();
  const long long big = static_cast<long long>((static_cast<std::uint64_t>(in.u32()) << 32) | in.u32());
  static const double doubles[] = {0.0, -0.0, 1.5, -2.25, 1e300, 1e-300, 123456.789, 0.1, 5e-324};
  // The factor is 1 to 7 and keeps every product finite: the largest is 7e300, which "f" writes
  // with 301 digits before the point. Zero keeps its sign.
  const double real = doubles[in.below(9)] * (raw % 7 + 1);
  static const char16_t wideText[] = u"wide \u00E9 text";
  static const char narrowText[] = "narrow text";

  switch (in.below(12)) {
    case 0: run(directive, before, "d", "d", after, static_cast<int>(raw), width, precision, ascii); break;
    case 1: run(directive, before, "u", "u", after, raw, width, precision, ascii); break;
    case 2: run(directive, before, "x", "x", after, raw, width, precision, ascii); break;
    case 3: run(directive, before, "X", "X", after, raw, width, precision, ascii); break;
    case 4: run(directive, before, "o", "o", after, raw, width, precision, ascii); break;
    // The two sides spell the 64-bit conversion differently, so each gets its own letters.
    case 5: run(directive, before, "I64d", "lld", after, big, width, precision, ascii); break;
    case 6: run(directive, before, "lld", "lld", after, big, width, precision, ascii); break;
    case 7: run(directive, before, "I64x", "llx", after, big, width, precision, ascii); break;
    case 8: {
      static const char* const conversions[] = {"f", "e", "E", "g", "G"};
      const char* c = conversions[in.below(5)];
      run(directive, before, c, c, after, real, width, precision, ascii);
      break;
    }
    // The text holds a character outside ASCII, so the narrow output is no model for it and the
    // comparison is off.
    case 9:
      run(directive, before, "ls", "s", after, static_cast<const KvChar*>(wideText), width, precision, false);
      break;
    case 10:
      // The 0 flag pads text with zeros here, as the wide formatting this follows does; the C
      // library pads text with spaces.
      run(directive, before, "S", "s", after, static_cast<const char*>(narrowText), width, precision,
          ascii && directive.flags.find('0') == std::string::npos);
      break;
    // The character runs from A to Z: a raw value of 27 gives B.
    default: run(directive, before, "c", "c", after, static_cast<int>(u'A' + raw % 26), width, precision, false); break;
  }
  return 0;
}
