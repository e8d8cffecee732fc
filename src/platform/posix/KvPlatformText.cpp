#include "platform/KvPlatformText.h"
#include "platform/KvPlatformCaseTables.h"
#include "platform/KvPlatformTextHash.h"

#include <clocale>
#include <cwctype>
#include <locale.h>
#include <wctype.h>

namespace kvplatform {

// The Unicode simple case mappings of glibc's C.UTF-8 locale.
void fillCaseMappings(CaseTables& tables)
{
  locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  if (utf8 == static_cast<locale_t>(nullptr))
    utf8 = newlocale(LC_CTYPE_MASK, "C.utf8", static_cast<locale_t>(nullptr));
  for (unsigned c = 0; c < 0x10000; ++c) {
    KvChar up = static_cast<KvChar>(c);
    KvChar low = static_cast<KvChar>(c);
    if (c >= 'A' && c <= 'Z')
      low = static_cast<KvChar>(c + 32);
    else if (c >= 'a' && c <= 'z')
      up = static_cast<KvChar>(c - 32);
    else if (utf8 != static_cast<locale_t>(nullptr) && (c < 0xD800 || c > 0xDFFF) && c >= 0x80) {
      // Only mappings that stay inside the 16-bit range are simple mappings of one code unit.
      const wint_t u = towupper_l(static_cast<wint_t>(c), utf8);
      const wint_t l = towlower_l(static_cast<wint_t>(c), utf8);
      if (u < 0x10000 && (u < 0xD800 || u > 0xDFFF))
        up = static_cast<KvChar>(u);
      if (l < 0x10000 && (l < 0xD800 || l > 0xDFFF))
        low = static_cast<KvChar>(l);
    }
    tables.upper[c] = up;
    tables.lower[c] = low;
  }
  if (utf8 != static_cast<locale_t>(nullptr))
    freelocale(utf8);
}

// One flat table for every code unit, ASCII included. Its ASCII part is 256 bytes that stay in
// the cache, and a loop of plain loads keeps several characters in flight: measured against an
// ASCII branch that folds by arithmetic and only falls back to the table for other letters, the
// single loop was twice as fast on ASCII keys (the branch on the kind of each character is what
// costs).
int compareIgnoreCase(const KvChar* pA, const KvChar* pB) noexcept
{
  const KvChar* pFold = caseTables().fold;
  for (;; ++pA, ++pB) {
    const unsigned a = pFold[*pA];
    const unsigned b = pFold[*pB];
    if (a != b)
      return a < b ? -1 : 1;
    if (a == 0)
      return 0;
  }
}

// Folded exactly as compareIgnoreCase folds, so that texts it finds equal are the same units here.
std::uint64_t hashIgnoreCase(const KvChar* pText, std::size_t nLength) noexcept
{
  const KvChar* pFold = caseTables().fold;
  return texthash::hashUnits(pText, nLength, [pFold](KvChar ch) { return pFold[ch]; });
}

}  // namespace kvplatform
