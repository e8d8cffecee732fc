#include "rx/KvArray.h"

#include <gtest/gtest.h>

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
