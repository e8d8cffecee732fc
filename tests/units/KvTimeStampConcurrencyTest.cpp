// The first request for the current time installs the built-in clock while other threads ask too,
// and while a host installs its own.
#include "units/KvTimeStamp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "QxProcessScopes.h"

namespace {

void hostClock(KvTimeStamp& now) { now.setJulianDate(2451545, 43200000); }

void startTogether(std::atomic<int>& waiting)
{
  waiting.fetch_sub(1);
  while (waiting.load() > 0) {}
}

TEST(KvTimeStampConcurrency, FirstUseOnManyThreads)
{
  const qxtest::AtomicScope<KvLocalTimeFunc> hook(g_pLocalTimeFunc, nullptr);
  constexpr int kThreads = 8;
  std::atomic<int> waiting{kThreads};
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      startTogether(waiting);
      for (int i = 0; i < 50; ++i) {
        // Half the threads also convert to universal time and back, through the zone's state.
        KvTimeStamp now;
        if (t % 2 == 0) {
          now.getLocalTime();
        } else {
          now.getUniversalTime();
          now.universalToLocal();
        }
        if (now.julianDay() == 0 || now.msecsPastMidnight() >= 86400000u)
          failures.fetch_add(1);
      }
    });
  }
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(failures.load(), 0);
  EXPECT_NE(g_pLocalTimeFunc.load(), nullptr);
}

// A host function stored while the built-in clock is being installed is never overwritten.
TEST(KvTimeStampConcurrency, HostClockStoredDuringFirstUse)
{
  const qxtest::AtomicScope<KvLocalTimeFunc> hook(g_pLocalTimeFunc, nullptr);
  for (int round = 0; round < 200; ++round) {
    g_pLocalTimeFunc = nullptr;
    constexpr int kThreads = 4;
    std::atomic<int> waiting{kThreads + 1};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&] {
        startTogether(waiting);
        KvTimeStamp now;
        now.getLocalTime();
      });
    }
    threads.emplace_back([&] {
      startTogether(waiting);
      g_pLocalTimeFunc = &hostClock;
    });
    for (std::thread& thread : threads)
      thread.join();
    ASSERT_EQ(g_pLocalTimeFunc.load(), &hostClock) << round;
  }
}

}  // namespace
