/// \file
/// Class-level allocation operators that take every instance's memory from the allocator library.
///
/// Value classes that hosts may create on the heap (colours and the like) put KV_ALLOC_OPERATORS in
/// their public section, so that an instance made in one module and deleted in another always goes
/// back to the allocator that produced it. new throws std::bad_alloc when no memory is left; the
/// placement forms return the address they are given.
#pragma once

#include <cstddef>
#include <new>

#include "alloc/KvAlloc.h"

/// kvrxAlloc, with the failure of an operator new.
inline void* kvrxAllocOrThrow(std::size_t nBytes)
{
  void* p = kvrxAlloc(nBytes);
  if (p == nullptr)
    throw std::bad_alloc();
  return p;
}

/// The class operators new and delete (plain, array and placement) that allocate from the allocator library.
/// The class operators new and delete (plain, array and placement) that allocate from the allocator library.
#define KV_ALLOC_OPERATORS                                                             \
  static void* operator new(std::size_t nBytes) { return kvrxAllocOrThrow(nBytes); }   \
  static void* operator new[](std::size_t nBytes) { return kvrxAllocOrThrow(nBytes); } \
  static void operator delete(void* p) noexcept { kvrxFree(p); }                       \
  static void operator delete[](void* p) noexcept { kvrxFree(p); }                     \
  static void* operator new(std::size_t, void* pPlace) noexcept { return pPlace; }     \
  static void* operator new[](std::size_t, void* pPlace) noexcept { return pPlace; }   \
  static void operator delete(void*, void*) noexcept {}                                \
  static void operator delete[](void*, void*) noexcept {}
