#include "platform/KvPlatformMemory.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

namespace kvplatform {

namespace {
constexpr std::size_t kLargePage = std::size_t(2) << 20;
}

// Tables from one large page up are aligned to large pages and marked for them; where the system
// does not give them (or has them switched off) they stay ordinary pages, which is only slower.
void* allocateTable(std::size_t nBytes) noexcept
{
  if (nBytes < kLargePage)
    return std::malloc(nBytes);
  if (nBytes > SIZE_MAX - kLargePage)
    return nullptr;
  const std::size_t nRounded = (nBytes + kLargePage - 1) & ~(kLargePage - 1);
  void* pTable = std::aligned_alloc(kLargePage, nRounded);
#ifdef MADV_HUGEPAGE
  if (pTable != nullptr)
    madvise(pTable, nRounded, MADV_HUGEPAGE);
#endif
  return pTable;
}

void freeTable(void* pTable) noexcept { std::free(pTable); }

}  // namespace kvplatform
