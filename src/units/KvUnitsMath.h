// Helpers shared by the units formatter's sources.
#pragma once

#include <cmath>
#include <limits>

#include "text/KvString.h"

namespace kvunits {

// x as an int, saturated at the 32-bit limits (not a number gives 0), so that huge or broken
// values never reach an undefined conversion.
inline int saturatedInt(double x)
{
  if (std::isnan(x))
    return 0;
  if (x >= static_cast<double>(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  if (x <= static_cast<double>(std::numeric_limits<int>::min()))
    return std::numeric_limits<int>::min();
  return static_cast<int>(x);
}

// The text of a format with its arguments.
template <class... Args>
KvString formatted(const KvChar* pFormat, Args... args)
{
  KvString text;
  text.format(pFormat, args...);
  return text;
}

}  // namespace kvunits
