#include "alloc/KvAlloc.h"

#include <cstdlib>
#include <new>

// The general allocator of the C library is thread-safe and fast enough for every use here; a
// pooling strategy would only pay off for one size class, and the string and array headers are
// already sized to avoid many small blocks.

void* kvrxAlloc(std::size_t nBytes) { return std::malloc(nBytes == 0 ? 1 : nBytes); }

void* kvrxRealloc(void* pBlock, std::size_t nNewBytes, std::size_t /*nOldBytes*/)
{
  void* pNew = std::realloc(pBlock, nNewBytes == 0 ? 1 : nNewBytes);
  if (pNew == nullptr)
    throw std::bad_alloc();
  return pNew;
}

void kvrxFree(void* pBlock) { std::free(pBlock); }
