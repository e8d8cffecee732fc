// The code page map file: an optional data file with extra tables for the code page mapper.
//
// Layout (all numbers little-endian):
//   anything, then the marker "CHARMAP_BEGIN", which must lie within the first 65536 bytes;
//   at P, just after the marker: a directory of 45 32-bit offsets, one per code page id in id
//   order, each relative to P; 0 means that the id has no tables;
//   at P + offset: 256 bytes, byte b nonzero when b is a lead byte of the code page; then a 16-bit
//   count N; then N 16-bit multibyte codes; then the N 16-bit Unicode values of the same pairs.
//
// The file comes from outside: every read is bounds-checked against the file's length, and a
// file that does not hold what its numbers promise yields no tables rather than a partial set.
// tools/make_charmap.py writes such files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "text/KvChar.h"

class KvString;

namespace kvcharmap {

constexpr int kDirectoryEntries = 45;
constexpr std::size_t kMarkerSearchLength = 65536;

// Where the map file's bytes come from: a file opened by the host, or memory.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::uint64_t length() = 0;
  // Exactly count bytes from offset into pDest; false when the range is not inside the source or
  // the read fails (pDest then holds nothing useful).
  virtual bool readAt(std::uint64_t offset, void* pDest, std::size_t count) = 0;
};

// A source over bytes held in memory (the caller keeps them alive).
class MemorySource : public ByteSource {
 public:
  MemorySource(const void* pBytes, std::size_t count)
      : m_pBytes(static_cast<const unsigned char*>(pBytes)), m_count(count)
  {
  }
  std::uint64_t length() override { return m_count; }
  bool readAt(std::uint64_t offset, void* pDest, std::size_t count) override;

 private:
  const unsigned char* m_pBytes;
  std::size_t m_count;
};

// The directory read by initialisation.
struct Directory {
  std::uint64_t base = 0;                         // file position just after the marker
  std::uint32_t offsets[kDirectoryEntries] = {};  // relative to base; 0: no tables
};

// The tables of one code page. A file may repeat codes and characters; the first pair in file
// order wins. The pairs are indexed once, when they are read, so that a look-up costs a binary
// search however the file repeats itself.
struct Tables {
  std::uint64_t leadBytes[4] = {};  // 256-bit set
  std::vector<KvChar> codes;        // multibyte codes, in file order
  std::vector<KvChar> unicodes;     // the Unicode values of the same pairs

  // The character of the first pair with this code; false when no pair has it.
  bool findCode(KvChar code, KvChar& ch) const;
  // The pair numbers whose character is ch, in file order: [*pFirst, *pLast) of byUnicode.
  void pairsOf(KvChar ch, const std::uint32_t*& pFirst, const std::uint32_t*& pLast) const;
  // Sorts the indexes below; readTables calls it.
  void buildIndex();

  std::vector<std::uint32_t> byCode;     // pair numbers by code, then file order
  std::vector<std::uint32_t> byUnicode;  // pair numbers by character, then file order
};

// Finds the marker in the first 65536 bytes and reads the whole directory after it. False when
// there is no marker there or the directory does not fit in the source.
bool readDirectory(ByteSource& source, Directory& directory);

// Reads the tables at base + offset. False (tables untouched) when the offset is 0 or anything
// they need lies outside the source.
bool readTables(ByteSource& source, std::uint64_t base, std::uint32_t offset, Tables& tables);

// Opens the map file for reading: null when it cannot be opened. The one place that reaches
// outside the library for the file.
std::unique_ptr<ByteSource> openMapFile(const KvString& path);

}  // namespace kvcharmap
