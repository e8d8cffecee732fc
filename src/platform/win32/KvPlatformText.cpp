#include "platform/KvPlatformText.h"

#include <memory>
#include <new>

#include "platform/KvPlatformCaseTables.h"
#include "platform/KvPlatformTextHash.h"
#include "platform/win32/KvWin32.h"

namespace kvplatform {

// The system's mappings of every code unit: one CharUpperBuffW / CharLowerBuffW call over the
// whole 16-bit range instead of one per character.
void fillCaseMappings(CaseTables& tables)
{
  for (unsigned c = 0; c < 0x10000; ++c)
    tables.upper[c] = tables.lower[c] = static_cast<KvChar>(c);
  // Units 1 to 0xFFFF: the calls take a length, but keep the zero unit out of the system's way.
  CharUpperBuffW(wide(tables.upper + 1), 0xFFFF);
  CharLowerBuffW(wide(tables.lower + 1), 0xFFFF);
  for (unsigned c = 0xD800; c <= 0xDFFF; ++c)
    tables.upper[c] = tables.lower[c] = static_cast<KvChar>(c);  // surrogates stay as they are
}

// The system's linguistic comparison ignoring case, locale 0 (the user's default): its result
// minus 2, so -1, 0 or 1, and -2 when the call fails.
int compareIgnoreCase(const KvChar* pA, const KvChar* pB) noexcept
{
  return CompareStringW(0, NORM_IGNORECASE, wide(pA), -1, wide(pB), -1) - 2;
}

// The system's sort key of the text under the comparison's own flags: texts that CompareStringW
// finds equal have equal sort keys, whatever its linguistic rules make equal.
std::uint64_t hashIgnoreCase(const KvChar* pText, std::size_t nLength) noexcept
{
  std::size_t n = 0;
  while (n < nLength && pText[n] != 0)
    ++n;
  if (n == 0)
    return texthash::hashUnits(pText, 0, [](KvChar ch) { return ch; });
  const int count = n > 0x3FFFFFFF ? 0x3FFFFFFF : static_cast<int>(n);
  unsigned char key[1024];
  unsigned char* pKey = key;
  std::unique_ptr<unsigned char[]> large;
  int size = LCMapStringW(0, LCMAP_SORTKEY | NORM_IGNORECASE, wide(pText), count, nullptr, 0);
  if (size > static_cast<int>(sizeof key)) {
    large.reset(new (std::nothrow) unsigned char[static_cast<std::size_t>(size)]);
    pKey = large.get();
  }
  if (size <= 0 || pKey == nullptr ||
      LCMapStringW(0, LCMAP_SORTKEY | NORM_IGNORECASE, wide(pText), count, reinterpret_cast<wchar_t*>(pKey), size) !=
          size)
    return texthash::hashUnits(pText, n, [](KvChar ch) { return foldCase(ch); });
  std::uint64_t hash = 0xCBF29CE484222325ull;  // FNV-1a over the key's bytes
  for (int i = 0; i < size; ++i)
    hash = (hash ^ pKey[i]) * 0x100000001B3ull;
  hash = (hash ^ (hash >> 33)) * 0xFF51AFD7ED558CCDull;
  return hash ^ (hash >> 33);
}

}  // namespace kvplatform
