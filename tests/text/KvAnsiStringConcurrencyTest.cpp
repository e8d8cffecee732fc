// The lazy forms of a KvString (the wide form of narrow-only data, the cached narrow form of wide
// data) are created inside const operations on headers that copies on several threads share.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "QxTestSupport.h"
#include "text/KvAnsiString.h"
#include "text/KvString.h"

namespace {

constexpr int kThreads = 8;
constexpr int kRounds = 200;

// Runs body(copy, thread) on kThreads threads at once, each with its own copy of original, all
// released together so that they race for the first use of the shared header.
template <class Body>
void raceOnCopies(const KvString& original, Body body)
{
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&go, &body, copy = KvString(original), t] {
      while (!go.load(std::memory_order_acquire))
        std::this_thread::yield();
      body(copy, t);
    });
  }
  go.store(true, std::memory_order_release);
  for (std::thread& thread : threads)
    thread.join();
}

TEST(KvStringNarrowConcurrency, WideFormOfSharedNarrowDataIsFilledOnce)
{
  const std::u16string expected = u"caf\u00E9 au lait, \u3042 \u00E9t\u00E9";
  for (int round = 0; round < kRounds; ++round) {
    const KvString original("caf\xE9 au lait, \\U+3042 \xE9t\xE9", CP_ANSI_1252);
    std::vector<const KvChar*> seen(kThreads);
    raceOnCopies(original, [&](const KvString& copy, int t) {
      EXPECT_FALSE(copy.isEmpty());
      seen[static_cast<std::size_t>(t)] = copy.c_str();
      EXPECT_EQ(qxtest::textOf(copy), expected);
      EXPECT_EQ(copy.getAllocLength(), static_cast<int>(expected.size()));
      EXPECT_EQ(copy.compare(u"caf"), 1);
    });
    for (const KvChar* p : seen)
      ASSERT_EQ(p, original.c_str());  // one buffer was published; the losers freed theirs
    ASSERT_EQ(qxtest::countOf(original), 1);
  }
}

TEST(KvStringNarrowConcurrency, NarrowFormOfSharedWideDataIsCachedOnce)
{
  for (int round = 0; round < kRounds; ++round) {
    const KvString original(u"na\u00EFve \u3042");
    std::vector<const char*> seen(kThreads);
    raceOnCopies(original, [&](const KvString& copy, int t) {
      const char* narrow = t % 2 == 0 ? static_cast<const char*>(copy) : KvAnsiString(copy, CP_CNT).c_str();
      if (t % 2 == 0)
        seen[static_cast<std::size_t>(t)] = narrow;
      EXPECT_EQ(copy.getLengthA(), 13);
      EXPECT_EQ(copy.compare("na\xEFve \\U+3042"), 0);
      EXPECT_EQ(std::string(static_cast<const char*>(copy)), "na\xEFve \\U+3042");
    });
    for (int t = 0; t < kThreads; t += 2)
      ASSERT_EQ(seen[static_cast<std::size_t>(t)], static_cast<const char*>(original));
  }
}

TEST(KvStringNarrowConcurrency, ReadersAndWritersOfCopies)
{
  for (int round = 0; round < kRounds / 4; ++round) {
    const KvString original("shared text", CP_CNT);
    raceOnCopies(original, [](const KvString& copy, int t) {
      KvString mine(copy);
      if (t % 3 == 0) {
        mine.setAt(0, u'S');  // a private header; the others read on
        EXPECT_EQ(qxtest::textOf(mine), u"Shared text");
        EXPECT_EQ(std::string(static_cast<const char*>(mine)), "Shared text");
      } else {
        KvAnsiString narrow(mine, CP_CNT);
        narrow += "!";
        EXPECT_EQ(std::string(narrow.c_str()), "shared text!");
        EXPECT_EQ(mine.getLength(), 11);
      }
    });
    EXPECT_EQ(qxtest::textOf(original), u"shared text");
  }
}

}  // namespace
