// Random bytes from the system's random source, and GUID texts made from them.
#pragma once

#include "platform/KvInternalExport.h"

#include <cstddef>
#include <string>

namespace kvplatform {

// Fills nBytes bytes from the system's cryptographic random source (getrandom on Linux, waiting
// for it to be seeded; BCryptGenRandom on Windows). False, with the last error set, when the
// source fails; the buffer's content is then undefined.
KV_INTERNAL_API bool randomBytes(void* pBuffer, std::size_t nBytes);

// A new random GUID (version 4, variant 10) as {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX} with
// upper-case digits: 38 characters. Empty when the random source fails.
KV_INTERNAL_API std::u16string createGuidText();

}  // namespace kvplatform
