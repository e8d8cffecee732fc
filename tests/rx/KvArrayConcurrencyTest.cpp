#include "rx/KvArray.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

// Two arrays that share a buffer, each on its own thread: the first write of each makes a private
// copy and the other never sees it.
TEST(KvArrayConcurrency, SharedBufferWrittenOnTwoThreads)
{
  KvArray<int, KvMemoryAllocator<int>> original;
  for (int i = 0; i < 1000; ++i)
    original.append(i);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&original, t] {
      for (int round = 0; round < 200; ++round) {
        KvArray<int, KvMemoryAllocator<int>> copy(original);
        copy.at(t) = -1;
        copy.append(t);
        ASSERT_EQ(copy.getAt(t), -1);
        ASSERT_EQ(original.getAt(t), t);
      }
    });
  }
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(original.length(), 1000u);
  EXPECT_EQ(original.getAt(3), 3);
}

// Copies taken at the same moment on several threads from an array with free places, each
// appended to at once: one of them forgets the free places for all, so every append moves to a
// buffer of its own and none writes into the shared one (an append reads the places as its copy
// found them, so the forgetting must be ordered before every copy's use).
TEST(KvArrayConcurrency, CopiesTakenAtOnceAppendToBuffersOfTheirOwn)
{
  constexpr int kThreads = 4;
  for (int round = 0; round < 100; ++round) {
    KvArray<int, KvMemoryAllocator<int>> original(64);
    for (int i = 0; i < 8; ++i)
      original.append(i);
    std::atomic<int> waiting{kThreads};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&original, &waiting, t] {
        waiting.fetch_sub(1);
        while (waiting.load() > 0) {}
        KvArray<int, KvMemoryAllocator<int>> copy(original);
        copy.append(100 + t);
        ASSERT_NE(copy.getPtr(), original.getPtr());
        ASSERT_EQ(copy.length(), 9u);
        ASSERT_EQ(copy.getAt(8), 100 + t);
      });
    }
    for (std::thread& thread : threads)
      thread.join();
    ASSERT_EQ(original.length(), 8u);
    EXPECT_EQ(original.physicalLength(), 8u);
  }
}
