#include "gi/KvGsDCRect.h"

#include "error/KvError.h"

namespace {

// Half away from zero. What must fit is the rounded value (the shifted one without its fraction),
// so that 2147483647.0 and everything that rounds to a 32-bit value converts. The comparisons are
// written so that NaN fails them: it has no integer.
std::int32_t roundToInt32(double value)
{
  const double shifted = value >= 0.0 ? value + 0.5 : value - 0.5;
  if (!(shifted < 2147483648.0 && shifted > -2147483649.0))
    throw KvError(eValueOutOfRange);
  return static_cast<std::int32_t>(shifted);
}

}  // namespace

KvGsDCRect kvgsRoundDCRect(const KvGsDCRectDouble& rect)
{
  KvGsDCRect result;
  result.minX = roundToInt32(rect.minX);
  result.minY = roundToInt32(rect.minY);
  result.maxX = roundToInt32(rect.maxX);
  result.maxY = roundToInt32(rect.maxY);
  return result;
}

KvGsDCRectDouble kvgsWidenDCRect(const KvGsDCRect& rect)
{
  return KvGsDCRectDouble{static_cast<double>(rect.minX), static_cast<double>(rect.minY),
                          static_cast<double>(rect.maxX), static_cast<double>(rect.maxY)};
}
