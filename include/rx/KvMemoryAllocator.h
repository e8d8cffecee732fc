/// \file
/// KvMemoryAllocator<T>: the KvArray element policy for plain data.
///
/// Elements are created zero-filled, copied and moved as bytes, and need no destruction, so a
/// growing buffer may be resized in place with kvrxRealloc (useRealloc). Only trivially copyable
/// types qualify; anything with a constructor, destructor or counted member takes
/// KvObjectsAllocator.
#pragma once

#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

/// The KvArray element policy for plain data: elements are zero-filled, copied and moved as bytes.
template <class T>
class KvMemoryAllocator {
 public:
  static_assert(std::is_trivially_copyable<T>::value,
                "KvMemoryAllocator moves elements as bytes; use KvObjectsAllocator for this type");

  /// The arrays' size type.
  typedef std::uint32_t size_type;

  /// Growing buffers may be resized in place with kvrxRealloc.
  static constexpr bool useRealloc = true;

  /// New elements are zero.
  static void constructDefault(T* pDest, size_type nCount)
  {
    std::memset(static_cast<void*>(pDest), 0, nCount * sizeof(T));
  }
  /// A copy of value into one uninitialised place, as a store of T (a copy of trivially copyable
  /// data is its bytes): unlike a byte copy, which may change any object, it tells the optimiser
  /// that the array's own pointer stays as it was.
  static void constructCopy(T* pDest, const T& value) { ::new (static_cast<void*>(pDest)) T(value); }
  /// nCount copies of value into uninitialised places.
  static void constructFill(T* pDest, size_type nCount, const T& value)
  {
    for (size_type i = 0; i < nCount; ++i)
      std::memcpy(static_cast<void*>(pDest + i), &value, sizeof(T));
  }
  /// Into uninitialised places that do not overlap the source.
  static void copyConstruct(T* pDest, const T* pSource, size_type nCount)
  {
    if (nCount != 0)
      std::memcpy(static_cast<void*>(pDest), pSource, nCount * sizeof(T));
  }
  /// Into uninitialised places, from elements of a buffer that is about to be released.
  static void relocate(T* pDest, const T* pSource, size_type nCount) { copyConstruct(pDest, pSource, nCount); }
  /// Over live elements; the ranges may overlap.
  static void move(T* pDest, const T* pSource, size_type nCount)
  {
    if (nCount != 0)
      std::memmove(static_cast<void*>(pDest), pSource, nCount * sizeof(T));
  }
  /// Plain data needs no destruction.
  static void destroy(T*, size_type) {}
};
