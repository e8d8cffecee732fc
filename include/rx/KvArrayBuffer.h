/// \file
/// A buffer of n places of T is one block of 16 + n * sizeof(T) bytes from kvrxAlloc: this header,
/// then the elements, so an array needs only one pointer (to its first element). refCount counts
/// the arrays sharing the buffer and is the only field changed atomically; a buffer whose count is
/// above 1 is read-only for everybody.
///
/// g_empty_array_buffer is shared by every empty array. It is never freed and nothing but its count
/// is ever written into it; its count starts at 2 so that no release can take it to 0.
#pragma once

#include <atomic>
#include <cstdint>

#include "error/KvError.h"
#include "rx/KvRootExport.h"

/// The 16-byte header in front of the elements of every KvArray buffer.
struct KVROOT_API KvArrayBuffer {
  /// Arrays sharing the buffer.
  std::atomic<std::int32_t> refCount;
  /// Growth step: above 0 a number of places; 0 or below a percentage of the logical length, taken
  /// positive (-200: grow by 200 percent).
  std::int32_t growBy;
  /// Places allocated after the header.
  std::uint32_t physicalLength;
  /// Places holding elements.
  std::uint32_t logicalLength;

  /// The header that every empty array shares; never freed.
  static KvArrayBuffer g_empty_array_buffer;

  /// The growth step of a new array: 200 percent of the length.
  static constexpr std::int32_t kDefaultGrowBy = -200;

  /// The largest byte size of a buffer, header included: it must fit in 32 bits.
  static constexpr std::uint64_t kMaxBytes = 0xFFFFFFFFu;

  /// The number of places to allocate when a buffer with this step and logical length must hold
  /// nRequested places. Computed in 64 bits so that large arrays do not wrap; a result beyond
  /// nMaxLength (the most places a buffer of the element type can have) is cut to nMaxLength, which
  /// still holds the request. A request beyond nMaxLength throws code 9 (eOutOfMemory).
  static std::uint32_t newPhysicalLength(std::int32_t nGrowBy, std::uint32_t nLogicalLength, std::uint64_t nRequested,
                                         std::uint32_t nMaxLength = 0xFFFFFFFFu)
  {
    const std::uint64_t kMaxLength = nMaxLength;
    if (nRequested > kMaxLength)
      throw KvError(eOutOfMemory);
    std::uint64_t nPlaces;
    if (nGrowBy > 0) {
      const std::uint64_t nStep = static_cast<std::uint64_t>(nGrowBy);
      nPlaces = nStep * ((nRequested + nStep - 1) / nStep);
    } else {
      const std::uint64_t nLength = nLogicalLength;
      const std::uint64_t nPercent = static_cast<std::uint64_t>(-static_cast<std::int64_t>(nGrowBy));
      nPlaces = nLength + nLength * nPercent / 100;
      if (nPlaces < nRequested)
        nPlaces = nRequested;
    }
    return static_cast<std::uint32_t>(nPlaces > kMaxLength ? kMaxLength : nPlaces);
  }
};

static_assert(sizeof(KvArrayBuffer) == 16, "the array header is four 32-bit fields");
