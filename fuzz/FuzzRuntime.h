// The runtime, initialised once per fuzzing process on the product's host services, for the
// targets whose objects are made through class descriptors.
#pragma once

#include "host/QxHostServices.h"
#include "rx/KvRxInitialize.h"

namespace qxfuzz {

inline void initializeRuntime()
{
  static QxHostServices* pHost = [] {
    auto* p = new QxHostServices(u"fuzz");
    kvrxInitialize(p);
    return p;
  }();
  (void)pHost;
}

}  // namespace qxfuzz
