// Number text conversion is exact only in the round-to-nearest mode: the standard library's
// from_chars and the quick fixed digits use floating-point arithmetic. A caller may have chosen
// another mode; this guard holds the calling thread's mode at round-to-nearest for its lifetime
// and then restores it. The mode belongs to the thread, so no other thread is affected.
#pragma once

#include <cfenv>

class KvNearestRounding {
 public:
  KvNearestRounding() : m_saved(std::fegetround())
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
  int m_saved;
};
