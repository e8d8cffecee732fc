// The ELF image check of a file, before dlopen gets it (KvPlatformLibraryImage.h).
#pragma once

#include <string>

namespace kvplatform {

// Checks the file at path (exactly as dlopen will get it). True when the loader may have it, and
// when the file cannot be opened (dlopen then fails and says why). False, with the last error set
// to kDamagedImageCode and a text that names the file and says what is wrong, when it is not a
// regular file or is damaged.
bool checkLibraryImage(const std::string& path);

}  // namespace kvplatform
