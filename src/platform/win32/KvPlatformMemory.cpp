#include "platform/KvPlatformMemory.h"

#include <cstdint>
#include <cstdlib>

namespace kvplatform {

// Large pages on Windows need a privilege that ordinary processes lack, so tables use the heap.
void* allocateTable(std::size_t nBytes) noexcept
{
  return nBytes > std::size_t(PTRDIFF_MAX) ? nullptr : std::malloc(nBytes);
}

void freeTable(void* pTable) noexcept { std::free(pTable); }

}  // namespace kvplatform
