// Helpers of the graphics suites: classes registered for one scope.
#pragma once

#include <cstddef>

#include "QxTestSupport.h"
#include "rx/KvRxClass.h"

namespace qxtest {

// Registers the classes in the order given (parents first) that are not registered yet (the
// runtime registers the library's own), and unregisters those in reverse.
template <class... Classes>
class Registered {
 public:
  Registered()
  {
    std::size_t i = 0;
    ((m_mine[i++] = Classes::desc() == nullptr ? (Classes::rxInit(), true) : false), ...);
  }
  ~Registered() { uninit<0, Classes...>(); }
  Registered(const Registered&) = delete;
  Registered& operator=(const Registered&) = delete;

 private:
  template <std::size_t I, class First, class... Rest>
  void uninit()
  {
    if constexpr (sizeof...(Rest) > 0)
      uninit<I + 1, Rest...>();
    if (m_mine[I])
      First::rxUninit();
  }
  bool m_mine[sizeof...(Classes)] = {};
};

}  // namespace qxtest
