// A library file's image, checked before the system loader sees it.
//
// The loader trusts the file's headers: it maps the ranges they name and reads the structures
// they point to in the mapped memory. A file cut short (a half-copied module) or with damaged
// headers would make it map past the end of the file or read outside what it mapped, which kills
// the process instead of failing the load. openLibrary therefore checks the headers of the file
// it is about to open, reading the headers only, and refuses what would send the loader outside
// the file or outside the image. Everything else (a foreign architecture, an unknown type) is
// left to the loader, whose own message says what is wrong.
//
// What the headers cannot reveal is not covered: damage that changes what the code is (a code
// segment's permissions, code cut short in memory) lets the module's own code fault when it runs.
// The check and the loader open the file separately, so a file that changes between the two is
// not covered either: a file is damaged at rest, not while it is loaded.
//
// A file that passed is remembered while it stays unchanged (KvPlatformCheckedImages.h): loading it
// again costs one look at its attributes.
#pragma once

#include "platform/KvInternalExport.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace kvplatform {

// The code recorded for a refused file: ENOEXEC on POSIX systems, ERROR_BAD_EXE_FORMAT on
// Windows.
KV_INTERNAL_API extern const std::uint32_t kDamagedImageCode;

// The check on a whole file image in memory (nFileSize bytes): empty when the loader may have it,
// else what is wrong with it, starting "the library file is damaged: ".
KV_INTERNAL_API std::u16string libraryImageDamage(const std::uint8_t* pImage, std::size_t nFileSize);

}  // namespace kvplatform
