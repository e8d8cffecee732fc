#include "platform/KvPlatformMemory.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

namespace kvplatform {

namespace {
constexpr std::size_t kLargePage = std::size_t(2) << 20;
}

// A table of one large page or more is aligned to large pages, and its whole large pages are
// marked for them; the rest of the last one stays in ordinary pages, so that nothing is held beyond
// the table's size. Where the system gives no large pages (or has them switched off) they stay
// ordinary pages, which is only slower.
void* allocateTable(std::size_t nBytes) noexcept
{
  if (nBytes > std::size_t(PTRDIFF_MAX))
    return nullptr;  // larger than any object may be
  if (nBytes < kLargePage)
    return std::malloc(nBytes);
  void* pTable = nullptr;
  if (posix_memalign(&pTable, kLargePage, nBytes) != 0)
    return nullptr;
#ifdef MADV_HUGEPAGE
  madvise(pTable, nBytes & ~(kLargePage - 1), MADV_HUGEPAGE);
#endif
  return pTable;
}

void freeTable(void* pTable) noexcept { std::free(pTable); }

}  // namespace kvplatform
