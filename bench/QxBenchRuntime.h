// The runtime, initialised with QX_Host's services for the life of one benchmark (outside its timed
// loop), so that the library's classes are registered as in a host.
#pragma once

#include "host/QxHostServices.h"
#include "rx/KvRxInitialize.h"

namespace qxbench {

class BenchRuntime {
 public:
  BenchRuntime() { kvrxInitialize(&m_host); }
  ~BenchRuntime() { kvrxUninitialize(); }
  BenchRuntime(const BenchRuntime&) = delete;
  BenchRuntime& operator=(const BenchRuntime&) = delete;

 private:
  QxHostServices m_host;
};

}  // namespace qxbench
