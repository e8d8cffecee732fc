/// \file
/// Device rectangles and points: a view's or device's area in device coordinates, as the host's
/// windowing passes it (doubles) and as the rendering modules take it (32-bit integers).
#pragma once

#include <cstdint>

#include "rx/KvRootExport.h"

/// A point in device coordinates.
struct KvGsDCPoint {
  std::int32_t x = 0;  ///< the x coordinate
  std::int32_t y = 0;  ///< the y coordinate
};

/// Minimum x, minimum y, maximum x, maximum y.
struct KvGsDCRect {
  std::int32_t minX = 0;  ///< the minimum x
  std::int32_t minY = 0;  ///< the minimum y
  std::int32_t maxX = 0;  ///< the maximum x
  std::int32_t maxY = 0;  ///< the maximum y
};

/// A rectangle in device coordinates, as doubles (minimum and maximum corners).
struct KvGsDCRectDouble {
  double minX = 0.0;  ///< the minimum x
  double minY = 0.0;  ///< the minimum y
  double maxX = 0.0;  ///< the maximum x
  double maxY = 0.0;  ///< the maximum y
};

/// Each value rounded half away from zero. Throws KvError code 309 (eValueOutOfRange) when a
/// rounded value does not fit a signed 32-bit integer, and for NaN.
KVROOT_API KvGsDCRect kvgsRoundDCRect(const KvGsDCRectDouble& rect);
/// Each value widened, in the same order.
KVROOT_API KvGsDCRectDouble kvgsWidenDCRect(const KvGsDCRect& rect);
