/*
 * Parses the code page map file from any ByteSource. readDirectory() runs first and yields the
 * base position and the offsets; readTables() then takes that base and one offset and builds the
 * tables of a single code page. Both report failure by returning false and fill the caller's
 * structure only after their last read has succeeded.
 */
#include "text/KvCharMapFile.h"

#include <algorithm>
#include <cstring>

namespace kvcharmap {
namespace {

constexpr char kMarker[] = "CHARMAP_BEGIN";
// Leaves out the literal's terminating zero, which is not part of the marker: 13 bytes.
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
  // Compares with what remains after offset, since offset + count could wrap around.
  if (offset > m_count || count > m_count - offset)
    return false;
  if (count != 0)
    std::memcpy(pDest, m_pBytes + offset, count);
  return true;
}

bool readDirectory(ByteSource& source, Directory& directory)
{
  // The minimum is taken in 64 bits, before narrowing, so a huge length cannot be truncated.
  const std::size_t head = static_cast<std::size_t>(std::min<std::uint64_t>(source.length(), kMarkerSearchLength));
  std::vector<unsigned char> bytes(head);
  if (head < kMarkerLength || !source.readAt(0, bytes.data(), head))
    return false;
  const auto found = std::search(bytes.begin(), bytes.end(), kMarker, kMarker + kMarkerLength);
  if (found == bytes.end())
    return false;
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
  // The first test keeps the subtraction from wrapping. Each pair takes 4 bytes, so the 16-bit
  // count asks for at most 262140.
  if (pairsAt > length || count * 4 > length - pairsAt)
    return false;
  std::vector<unsigned char> pairs(count * 4);
  if (count != 0 && !source.readAt(pairsAt, pairs.data(), pairs.size()))
    return false;

  Tables read;
  for (unsigned b = 0; b < kLeadTableLength; ++b) {
    // Byte 0x81 (129) sets bit 1 of word 2.
    if (head[b] != 0)
      read.leadBytes[b >> 6] |= std::uint64_t{1} << (b & 63);
  }
  read.codes.resize(count);
  read.unicodes.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    read.codes[i] = le16(pairs.data() + 2 * i);
    // The Unicode values follow all the codes: with 3 pairs, the first one is at byte 6.
    read.unicodes[i] = le16(pairs.data() + 2 * (count + i));
  }
  tables = std::move(read);
  return true;
}

}  // namespace kvcharmap
