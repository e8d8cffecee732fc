/// \file
/// KvObjectsAllocator<T>: the KvArray element policy for types with constructors.
///
/// Elements are constructed, copy-constructed, assigned and destroyed one at a time, never moved
/// as bytes, so strings, smart pointers and other counted members keep their counts right. A
/// construction that throws destroys what it had built before passing the exception on.
#pragma once

#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

#include "rx/KvScopeExit.h"

/// The KvArray element policy for types with constructors: elements are built, copied and destroyed one at a time.
template <class T>
class KvObjectsAllocator {
 public:
  /// The arrays' size type.
  typedef std::uint32_t size_type;

  /// Buffers grow by copying into a new one, never by kvrxRealloc.
  static constexpr bool useRealloc = false;

  /// nCount default-constructed elements into uninitialised places.
  static void constructDefault(T* pDest, size_type nCount)
  {
    size_type i = 0;
    auto destroyBuilt = kvrxScopeExit([&] { destroy(pDest, i); });
    for (; i < nCount; ++i)
      ::new (static_cast<void*>(pDest + i)) T();
    destroyBuilt.release();
  }
  /// A copy of value into one uninitialised place.
  static void constructCopy(T* pDest, const T& value) { ::new (static_cast<void*>(pDest)) T(value); }
  /// nCount copies of value into uninitialised places.
  static void constructFill(T* pDest, size_type nCount, const T& value)
  {
    size_type i = 0;
    auto destroyBuilt = kvrxScopeExit([&] { destroy(pDest, i); });
    for (; i < nCount; ++i)
      ::new (static_cast<void*>(pDest + i)) T(value);
    destroyBuilt.release();
  }
  /// Into uninitialised places that do not overlap the source.
  static void copyConstruct(T* pDest, const T* pSource, size_type nCount)
  {
    size_type i = 0;
    auto destroyBuilt = kvrxScopeExit([&] { destroy(pDest, i); });
    for (; i < nCount; ++i)
      ::new (static_cast<void*>(pDest + i)) T(pSource[i]);
    destroyBuilt.release();
  }
  /// Into uninitialised places, from elements of a buffer that is about to be released: moved when
  /// the type's move cannot throw (the sources are left valid for their destruction), else copied.
  static void relocate(T* pDest, T* pSource, size_type nCount)
  {
    if (std::is_nothrow_move_constructible<T>::value) {
      for (size_type i = 0; i < nCount; ++i)
        ::new (static_cast<void*>(pDest + i)) T(std::move(pSource[i]));
    } else {
      copyConstruct(pDest, pSource, nCount);
    }
  }
  /// Over live elements; the ranges may overlap. Assigns from the far end of the move first, so
  /// that no source element is overwritten before it has been copied.
  static void move(T* pDest, const T* pSource, size_type nCount)
  {
    if (pDest > pSource) {
      for (size_type i = nCount; i > 0; --i)
        pDest[i - 1] = pSource[i - 1];
    } else if (pDest < pSource) {
      for (size_type i = 0; i < nCount; ++i)
        pDest[i] = pSource[i];
    }
  }
  /// Destroys nCount elements, the last first.
  static void destroy(T* pElements, size_type nCount)
  {
    for (size_type i = nCount; i > 0; --i)
      pElements[i - 1].~T();
  }
};
