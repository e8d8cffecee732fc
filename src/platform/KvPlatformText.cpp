#include "platform/KvPlatformText.h"

#include "platform/KvPlatformTextHash.h"

namespace kvplatform {

std::uint64_t hashOrdinal(const KvChar* pText, std::size_t nLength) noexcept
{
  return texthash::hashUnits(pText, nLength, [](KvChar ch) { return ch; });
}

int compareIgnoreCaseAscii(const char* pA, const char* pB) noexcept
{
  for (;; ++pA, ++pB) {
    const unsigned char a = static_cast<unsigned char>(toLowerAscii(*pA));
    const unsigned char b = static_cast<unsigned char>(toLowerAscii(*pB));
    if (a != b)
      return a < b ? -1 : 1;
    if (a == 0)
      return 0;
  }
}

}  // namespace kvplatform
