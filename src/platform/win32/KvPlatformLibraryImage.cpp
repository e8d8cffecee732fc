#include "platform/KvPlatformLibraryImage.h"

#include <cstring>

#include "platform/win32/KvWin32.h"

namespace kvplatform {
namespace {

std::uint32_t read32(const std::uint8_t* p)
{
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
}
std::uint16_t read16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

const std::uint32_t kDamagedImageCode = ERROR_BAD_EXE_FORMAT;

// The PE headers: the DOS stub's pointer to the signature, the file header, the optional header
// and the section table must lie in the file, and every section's raw data too, and the symbol and
// string tables that end the file.
std::u16string libraryImageDamage(const std::uint8_t* pImage, std::size_t nFileSize)
{
  const std::u16string damaged = u"the library file is damaged: ";
  if (nFileSize < 64 || pImage[0] != 'M' || pImage[1] != 'Z')
    return damaged + u"no executable header";
  const std::uint32_t peOffset = read32(pImage + 0x3C);
  if (peOffset > nFileSize - 24 || std::memcmp(pImage + peOffset, "PE\0\0", 4) != 0)
    return damaged + u"the PE header lies outside the file";
  const std::uint8_t* pFile = pImage + peOffset + 4;
  const std::uint32_t nSections = read16(pFile + 2);
  // The symbol table and the string table after it (the linker's debugging names) end the file.
  const std::uint64_t symbols = read32(pFile + 8);
  if (symbols != 0) {
    const std::uint64_t strings = symbols + std::uint64_t{read32(pFile + 12)} * 18;
    if (strings + 4 > nFileSize || strings + read32(pImage + strings) > nFileSize)
      return damaged + u"the symbol table lies outside the file";
  }
  const std::uint32_t nOptional = read16(pFile + 16);
  const std::uint64_t sectionTable = std::uint64_t{peOffset} + 24 + nOptional;
  if (sectionTable + std::uint64_t{nSections} * 40 > nFileSize)
    return damaged + u"the section table lies outside the file";
  for (std::uint32_t i = 0; i < nSections; ++i) {
    const std::uint8_t* pSection = pImage + sectionTable + i * 40;
    const std::uint64_t rawSize = read32(pSection + 16);
    const std::uint64_t rawOffset = read32(pSection + 20);
    if (rawSize != 0 && rawOffset + rawSize > nFileSize)
      return damaged + u"a section lies outside the file";
  }
  return std::u16string();
}

}  // namespace kvplatform
