/// \file
/// Declares KvRxThreadPoolService.
#pragma once

#include <cstdint>

#include "module/KvRxModule.h"

/// The module that runs work on a pool of threads for the rendering modules.
class KVROOT_API KvRxThreadPoolService : public KvRxModule {
  KV_RX_DECLARE_MEMBERS(KvRxThreadPoolService);

  /// The function a task runs, with the context given with it.
  typedef void (*TaskFunction)(void* pContext);

  /// The numCPUs property.
  virtual std::uint32_t numCPUs() const = 0;
  /// The numPhysicalCPUs property.
  virtual std::uint32_t numPhysicalCPUs() const = 0;
  /// Stores the numThreads property.
  virtual void setNumThreads(std::uint32_t nThreads) = 0;
  /// Queues a task; returns an id of the service's own.
  virtual std::uint32_t runAsync(TaskFunction pFunction, void* pContext) = 0;
  /// Returns when every queued task has run.
  virtual void waitAll() = 0;
};
