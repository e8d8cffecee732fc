/// \file
/// The allocator library, QX_Alloc.
///
/// Every object, string buffer and array buffer of the runtime takes its memory from these three
/// functions, so that memory handed across module boundaries is always returned to the allocator
/// that produced it. All three are safe to call from several threads at once.
///
/// Sizes are size_t: on this 64-bit platform a byte count can exceed 32 bits, and callers check
/// their own limits before asking.
#pragma once

#include <cstddef>

#include "rx/KvRootExport.h"

/// A block of at least nBytes bytes (a zero count gives a valid, unique block), or null when no
/// memory is left. Blocks are aligned for any fundamental type.
KVALLOC_API void* kvrxAlloc(std::size_t nBytes);

/// Resizes pBlock (null acts as kvrxAlloc) to nNewBytes; the first min(nOldBytes, nNewBytes) bytes
/// are kept. Never returns null: when no memory is left it throws std::bad_alloc and pBlock stays
/// valid and unchanged.
KVALLOC_API void* kvrxRealloc(void* pBlock, std::size_t nNewBytes, std::size_t nOldBytes);

/// Returns a block from kvrxAlloc or kvrxRealloc; null does nothing.
KVALLOC_API void kvrxFree(void* pBlock);
