// Number text conversion is exact only in the round-to-nearest mode: the standard library's
// from_chars and the quick fixed digits use floating-point arithmetic. A caller may have chosen
// another mode; this guard holds the calling thread's mode at round-to-nearest for its lifetime
// and then restores it. The mode belongs to the thread, so no other thread is affected.
#pragma once

#include <cfenv>
#include <cfloat>

class KvNearestRounding {
 public:
  KvNearestRounding() : m_saved(nearestAlready() ? FE_TONEAREST : std::fegetround())
  {
    if (m_saved != FE_TONEAREST)
      std::fesetround(FE_TONEAREST);
  }
  ~KvNearestRounding()
  {
    if (m_saved != FE_TONEAREST)
      std::fesetround(m_saved);
  }
  KvNearestRounding(const KvNearestRounding&) = delete;
  KvNearestRounding& operator=(const KvNearestRounding&) = delete;

 private:
  // Whether the arithmetic rounds to nearest, found by the arithmetic itself: 1 + x and 1 - x both
  // round back to 1 for the smallest normal x in that mode only. Two operations on a value the
  // compiler cannot see through cost less than fegetround, a library call that reads the x87
  // control word; where excess precision keeps the sums apart, the full path is taken.
  static bool nearestAlready()
  {
    static volatile float s_tiny = FLT_MIN;
    const float tiny = s_tiny;
    return tiny + 1.0f == 1.0f - tiny;
  }

  int m_saved;
};
