// A byte stream over an open file, for QxHostServices::createFile.
#pragma once

#include <cstdint>

#include "rx/KvSmartPtr.h"
#include "stream/KvStreamBuf.h"
#include "text/KvString.h"

namespace qxhost {

// Opens the file as createFile's arguments ask; an empty pointer when it cannot.
KvSmartPtr<KvStreamBuf> openFileStream(const KvString& fileName, std::uint32_t accessMode, std::uint32_t shareMode,
                                       std::uint32_t creationDisposition);

}  // namespace qxhost
