// Parsers of the units formatter on arbitrary text: each must give a value or KvError code 5.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "error/KvError.h"
#include "units/KvUnitsFormatter.h"
#include "units/KvUnitsFormatterTool.h"

namespace {

template <class F>
void expectValueOrBadInput(F&& f)
{
  try {
    f();
  } catch (const KvError& e) {
    if (e.code() != eInvalidInput)
      std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
  // Bytes become code units as they are, so the fuzzer's dictionary of ASCII forms applies; a
  // first byte of 0xFF switches to raw 16-bit units to reach every other character.
  std::u16string text;
  if (nSize > 0 && pData[0] == 0xFF) {
    for (std::size_t i = 1; i + 1 < nSize; i += 2)
      text.push_back(static_cast<char16_t>(pData[i] | (pData[i + 1] << 8)));
  } else {
    for (std::size_t i = 0; i < nSize; ++i)
      text.push_back(static_cast<char16_t>(pData[i]));
  }
  const KvString s(text.c_str(), static_cast<int>(text.size()));
  expectValueOrBadInput([&] { KvUnitsFormatter::unformatL(s); });
  expectValueOrBadInput([&] { KvUnitsFormatter::unformatA(s); });
  expectValueOrBadInput([&] { KvUnitsFormatterTool::toInt(s, -1000, 1000); });
  expectValueOrBadInput([&] {
    const KvChar* p = s.c_str();
    KvUnitsFormatterTool::angle(p);
    if (p < s.c_str() || p > s.c_str() + s.getLength())
      std::abort();
  });
  const int separators = KvUnitsFormatterTool::countOccurences(s, u',');
  if (separators < 0 || separators > s.getLength())
    std::abort();
  return 0;
}
