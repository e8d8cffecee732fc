/*
 * Reads character mapping tables from a byte source and looks codes up in them. readDirectory
 * finds a marker near the start and the table offsets behind it; readTables then takes that base
 * and one offset and loads lead-byte flags and code/Unicode pairs. Both fill their output only
 * after the last read has succeeded. buildIndex sorts pair numbers by each key, and findCode and
 * pairsOf depend on those indexes for their binary searches.
 */
#include "text/KvCharMapFile.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace kvcharmap {
namespace {

constexpr char kMarker[] = "CHARMAP_BEGIN";
// The terminator is left out because the marker is matched as plain bytes; that leaves 13.
constexpr std::size_t kMarkerLength = sizeof kMarker - 1;
constexpr std::size_t kLeadTableLength = 256;

std::uint32_t le32(const unsigned char* p)
{
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
}

KvChar le16(const unsigned char* p) { return static_cast<KvChar>(p[0] | (p[1] << 8)); }

}  // namespace

bool MemorySource::readAt(std::uint64_t offset, void* pDest, std::size_t count)
{
  // Comparing with the remainder avoids offset + count, which could wrap. With 10 bytes, offset 8
  // and count 3, only 2 remain and the read fails.
  if (offset > m_count || count > m_count - offset)
    return false;
  if (count != 0)
    std::memcpy(pDest, m_pBytes + offset, count);
  return true;
}

bool readDirectory(ByteSource& source, Directory& directory)
{
  const std::size_t head = static_cast<std::size_t>(std::min<std::uint64_t>(source.length(), kMarkerSearchLength));
  std::vector<unsigned char> bytes(head);
  if (head < kMarkerLength || !source.readAt(0, bytes.data(), head))
    return false;
  const auto found = std::search(bytes.begin(), bytes.end(), kMarker, kMarker + kMarkerLength);
  if (found == bytes.end())
    return false;
  // Table offsets count from the byte after the marker: a marker at 100 gives a base of 113.
  const std::uint64_t base = static_cast<std::uint64_t>(found - bytes.begin()) + kMarkerLength;
  unsigned char entries[kDirectoryEntries * 4];
  if (!source.readAt(base, entries, sizeof entries))
    return false;
  directory.base = base;
  for (int i = 0; i < kDirectoryEntries; ++i)
    directory.offsets[i] = le32(entries + 4 * i);
  return true;
}

bool readTables(ByteSource& source, std::uint64_t base, std::uint32_t offset, Tables& tables)
{
  // Offset 0 would point at the directory itself, so it stands for no table.
  if (offset == 0)
    return false;
  // base is below 65536 and offset below 2^32: no sum here can overflow 64 bits.
  const std::uint64_t start = base + offset;
  unsigned char head[kLeadTableLength + 2];
  if (!source.readAt(start, head, sizeof head))
    return false;
  const std::size_t count = le16(head + kLeadTableLength);
  // Check the promised size against the source before allocating for it.
  const std::uint64_t pairsAt = start + sizeof head;
  const std::uint64_t length = source.length();
  // The first test keeps the subtraction from wrapping. Each pair takes 4 bytes, so a count of 3
  // needs 12 bytes behind the head.
  if (pairsAt > length || count * 4 > length - pairsAt)
    return false;
  std::vector<unsigned char> pairs(count * 4);
  if (count != 0 && !source.readAt(pairsAt, pairs.data(), pairs.size()))
    return false;

  Tables read;
  // One bit per byte value in 64-bit words: byte 129 sets bit 1 of word 2.
  for (unsigned b = 0; b < kLeadTableLength; ++b) {
    if (head[b] != 0)
      read.leadBytes[b >> 6] |= std::uint64_t{1} << (b & 63);
  }
  read.codes.resize(count);
  read.unicodes.resize(count);
  // All codes come first, then all Unicode values: with 3 pairs, pair 0 has its code at byte 0 and
  // its Unicode value at byte 6.
  for (std::size_t i = 0; i < count; ++i) {
    read.codes[i] = le16(pairs.data() + 2 * i);
    read.unicodes[i] = le16(pairs.data() + 2 * (count + i));
  }
  read.buildIndex();
  tables = std::move(read);
  return true;
}

// Has to run again whenever codes or unicodes change. Keys 5, 3, 5 give the order 1, 0, 2.
void Tables::buildIndex()
{
  const auto numbered = [](const std::vector<KvChar>& keys) {
    std::vector<std::uint32_t> order(keys.size());
    for (std::uint32_t i = 0; i < order.size(); ++i)
      order[i] = i;
    // Stable: pairs with the same key stay in file order, so the first of them comes first.
    std::stable_sort(order.begin(), order.end(),
                     [&keys](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
    return order;
  };
  byCode = numbered(codes);
  byUnicode = numbered(unicodes);
}

namespace {

// The range of index (pair numbers sorted by keys) whose key is key.
std::pair<const std::uint32_t*, const std::uint32_t*> rangeOf(const std::vector<std::uint32_t>& index,
                                                              const std::vector<KvChar>& keys, KvChar key)
{
  const std::uint32_t* pBegin = index.data();
  const std::uint32_t* pEnd = pBegin + index.size();
  // The two searches pass their arguments in opposite order, element first here and key first
  // below, so the lambdas differ.
  const std::uint32_t* pFirst =
      std::lower_bound(pBegin, pEnd, key, [&keys](std::uint32_t pair, KvChar k) { return keys[pair] < k; });
  const std::uint32_t* pLast =
      std::upper_bound(pFirst, pEnd, key, [&keys](KvChar k, std::uint32_t pair) { return k < keys[pair]; });
  return {pFirst, pLast};
}

}  // namespace

bool Tables::findCode(KvChar code, KvChar& ch) const
{
  const auto range = rangeOf(byCode, codes, code);
  if (range.first == range.second)
    return false;
  // If a code occurs in several pairs, the first in file order wins. ch stays unchanged when
  // nothing is found.
  ch = unicodes[*range.first];
  return true;
}

// Yields pair numbers, not codes, in file order; the two pointers are equal if ch has no pair.
// They point into byUnicode and go stale when the index is rebuilt.
void Tables::pairsOf(KvChar ch, const std::uint32_t*& pFirst, const std::uint32_t*& pLast) const
{
  const auto range = rangeOf(byUnicode, unicodes, ch);
  pFirst = range.first;
  pLast = range.second;
}

}  // namespace kvcharmap
