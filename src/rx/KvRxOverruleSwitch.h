// The global overruling switch, readable inside the runtime without a call: the dispatching
// operations test it before anything else, so that with overruling off they cost one load.
#pragma once

#include <atomic>

// Off at library load. Atomic so that a reader on another thread sees a whole value; the host
// orders switching with its dispatches.
extern std::atomic<bool> g_kvrxOverruling;

inline bool kvrxIsOverruling() noexcept { return g_kvrxOverruling.load(std::memory_order_relaxed); }
