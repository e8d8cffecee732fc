// kvStrToD in both widths on arbitrary text, checked against std::from_chars on the part of the
// text it accepts; then kvDToStr of the value, whose "g" 17 and "e" 16 texts must read back.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "text/KvNumberText.h"

namespace {

void check(bool condition)
{
  if (!condition)
    std::abort();
}

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool isSpace(char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); }

// The accepted text [0, used) against from_chars, which takes neither white space nor "+".
void checkAgainstFromChars(const std::string& text, std::size_t used, double value, bool rangeError)
{
  if (used == 0) {
    check(sameBits(value, 0.0) && !rangeError);
    return;
  }
  std::size_t p = 0;
  while (isSpace(text[p]))
    ++p;
  const bool negative = text[p] == '-';
  if (text[p] == '-' || text[p] == '+')
    ++p;
  check(negative == std::signbit(value));
  // Exponents of 20000 and more count as 19999, which from_chars does not do.
  const std::size_t e = text.find_first_of("eE", p);
  if (e < used) {
    std::size_t digits = e + 1 + (text[e + 1] == '+' || text[e + 1] == '-');
    while (digits < used && text[digits] == '0')
      ++digits;
    if (used - digits >= 5)
      return;
  }
  double expected = 0;
  const std::from_chars_result r = std::from_chars(text.data() + p, text.data() + used, expected);
  check(r.ptr == text.data() + used);
  if (r.ec == std::errc::result_out_of_range) {
    check(rangeError && (std::isinf(value) || value == 0.0));
    return;
  }
  check(r.ec == std::errc());
  check(sameBits(std::fabs(value), expected));
  check(rangeError == false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
  qxfuzz::FuzzInput in(pData, nSize);
  const std::uint8_t options = in.byte();
  const int precision = static_cast<int>(in.u16() % 400) - 20;
  const std::string text = in.rest();  // may hold zero bytes: both forms stop at the first

  errno = 0;
  char* end = nullptr;
  const double value = kvStrToD(text.c_str(), &end);
  const bool rangeError = errno == ERANGE;
  const std::size_t used = static_cast<std::size_t>(end - text.c_str());
  check(used <= std::strlen(text.c_str()));
  checkAgainstFromChars(text, used, value, rangeError);

  // The wide form on the same code units, optionally with the bytes from 0x80 on moved up to code
  // units whose low byte is ASCII (a digit, a sign, a point, a space): no such unit is part of a
  // number in either width, so the wide reading must be the narrow one.
  std::u16string wide;
  for (char ch : text) {
    const unsigned byte = static_cast<unsigned char>(ch);
    wide += static_cast<char16_t>(byte < 0x80 || (options & 1) == 0 ? byte : 0x100 | (byte & 0x7F));
  }
  errno = 0;
  KvChar* wideEnd = nullptr;
  const double wideValue = kvStrToD(wide.c_str(), &wideEnd);
  check(errno == ERANGE ? rangeError : !rangeError);
  check(static_cast<std::size_t>(wideEnd - wide.c_str()) == used && sameBits(wideValue, value));

  // Writing the value: the exact forms read back, and both output forms agree.
  if (std::isfinite(value)) {
    for (char exact : {'g', 'e'}) {
      char text17[kvDToStrBufferSize(17)];
      kvDToStr(text17, value, exact, exact == 'g' ? 17 : 16, options >> 6);
      check(sameBits(kvStrToD(text17), value));
    }
  }
  static const char formats[] = {'f', 'e', 'E', 'g', 'G'};
  const char format = formats[(options >> 1) % 5];
  std::vector<char> buffer(kvDToStrBufferSize(precision));
  const int length = kvDToStr(buffer.data(), value, format, precision, options >> 6);
  check(static_cast<std::size_t>(length) < buffer.size() && buffer[static_cast<std::size_t>(length)] == '\0');
  const KvString asString = kvDToStr(value, format, precision, options >> 6);
  check(asString.getLength() == length);
  for (int i = 0; i < length; ++i)
    check(asString[i] == static_cast<KvChar>(static_cast<unsigned char>(buffer[static_cast<std::size_t>(i)])));
  return 0;
}
