// Memory for large tables read and written at random places, such as the dictionaries' hash
// indexes. Where the system offers it, a large table is backed by large pages: at a million
// entries the misses in address translation, not the data's own, were the larger part of an
// insert's cost.
#pragma once

#include <cstddef>

#include "platform/KvInternalExport.h"

namespace kvplatform {

// nBytes of uninitialised memory aligned for any type, or null when there is not enough or nBytes
// exceeds PTRDIFF_MAX, the largest an object may be.
KV_INTERNAL_API void* allocateTable(std::size_t nBytes) noexcept;
// Frees what allocateTable returned; null does nothing.
KV_INTERNAL_API void freeTable(void* pTable) noexcept;

}  // namespace kvplatform
