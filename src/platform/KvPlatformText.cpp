#include "platform/KvPlatformText.h"

#include "platform/KvPlatformCaseTables.h"
#include "platform/KvPlatformTextHash.h"

namespace kvplatform {

const CaseTables& caseTables()
{
  static const CaseTables* const pTables = [] {
    CaseTables* pNew = new CaseTables();  // never freed: used until exit
    fillCaseMappings(*pNew);
    // Folding is lower(upper(c)): it joins the variants that lower-casing alone keeps apart (final
    // and ordinary sigma, the long s and s, the sharp s and its capital).
    for (unsigned c = 0; c < 0x10000; ++c)
      pNew->fold[c] = pNew->lower[pNew->upper[c]];
    return pNew;
  }();
  return *pTables;
}

KvChar toUpper(KvChar ch) noexcept { return caseTables().upper[ch]; }
KvChar toLower(KvChar ch) noexcept { return caseTables().lower[ch]; }
KvChar foldCase(KvChar ch) noexcept { return caseTables().fold[ch]; }

void toUpperInPlace(KvChar* pText) noexcept
{
  const CaseTables& t = caseTables();
  for (; *pText != 0; ++pText)
    *pText = t.upper[*pText];
}

void toLowerInPlace(KvChar* pText) noexcept
{
  const CaseTables& t = caseTables();
  for (; *pText != 0; ++pText)
    *pText = t.lower[*pText];
}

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
