#include "rx/KvScopeExit.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The guard's three ways out: the scope ends, an exception leaves it, or the work is kept.
TEST(KvScopeExit, RunsOnceOnEveryWayOutUnlessReleased)
{
  int nRuns = 0;
  {
    const auto guard = kvrxScopeExit([&] { ++nRuns; });
  }
  EXPECT_EQ(nRuns, 1);

  EXPECT_THROW(
      {
        const auto guard = kvrxScopeExit([&] { ++nRuns; });
        throw std::runtime_error("undo");
      },
      std::runtime_error);
  EXPECT_EQ(nRuns, 2);

  {
    auto guard = kvrxScopeExit([&] { ++nRuns; });
    guard.release();
  }
  EXPECT_EQ(nRuns, 2);
}

}  // namespace
