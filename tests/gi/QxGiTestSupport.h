// Helpers of the graphics suites: classes registered for one scope.
#pragma once

#include "QxTestSupport.h"
#include "rx/KvRxClass.h"

namespace qxtest {

// Registers the classes in the order given (parents first) and unregisters them in reverse.
template <class... Classes>
class Registered {
 public:
  Registered() { (Classes::rxInit(), ...); }
  ~Registered() { uninit<Classes...>(); }
  Registered(const Registered&) = delete;
  Registered& operator=(const Registered&) = delete;

 private:
  template <class First, class... Rest>
  static void uninit()
  {
    if constexpr (sizeof...(Rest) > 0)
      uninit<Rest...>();
    First::rxUninit();
  }
};

}  // namespace qxtest
