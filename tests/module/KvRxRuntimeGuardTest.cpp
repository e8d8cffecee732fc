/*
 * Checks that a guard object stands for one initialisation level of the runtime, through nesting,
 * an explicit end, a failed start and an end refused because of a loaded module. The tests see the
 * runtime's state by asking for the system registry, and read the host's warnings for what the
 * destructor reports.
 */
#include "rx/KvRxRuntimeGuard.h"

#include <gtest/gtest.h>

#include "QxTestHost.h"
#include "QxTestSupport.h"
#include "error/KvError.h"
#include "module/KvRxDynamicLinker.h"
#include "rx/KvRxInitialize.h"

namespace {

using qxtest::codeOf;
using qxtest::utf8;

bool runtimeIsUp()
{
  // The registry lookup throws while the runtime is down, so its error code alone tells the state
  // and the returned value is dropped.
  return codeOf([] { (void)kvrxSysRegistry(); }) == eOk;
}

TEST(KvRxRuntimeGuard, AScopeIsOneLevelOfTheRuntime)
{
  qxtest::TestHost host;
  {
    KvRxRuntimeGuard outer(&host);
    EXPECT_TRUE(outer.initializedRuntime());
    {
      KvRxRuntimeGuard inner(&host);
      EXPECT_FALSE(inner.initializedRuntime());
    }
    EXPECT_TRUE(runtimeIsUp()) << "the inner scope ended its level only";
    outer.end();
    EXPECT_FALSE(outer.held());
    EXPECT_FALSE(runtimeIsUp());
  }
  EXPECT_FALSE(runtimeIsUp()) << "end() ended the level; the destructor adds nothing";
  EXPECT_TRUE(host.warnings().empty());

  // A failing initialisation holds no level: nothing to end.
  EXPECT_EQ(codeOf([] { KvRxRuntimeGuard guard(nullptr); }), eNullObjectPointer);
  EXPECT_FALSE(runtimeIsUp());
}

// A locked module keeps the runtime up: end() throws and keeps the level, the destructor warns the
// host instead of throwing.
TEST(KvRxRuntimeGuard, ARefusedEndIsAnErrorFromEndAndAWarningFromTheDestructor)
{
  qxtest::TestHost host;
  KvRxModulePtr module;
  {
    KvRxRuntimeGuard guard(&host);
    module = kvrxDynamicLinker()->loadModule(qxtest::modulePath("qxtest_good"), false);
    ASSERT_FALSE(module.isNull());
    const KvError error = qxtest::errorOf([&] { guard.end(); });
    EXPECT_NE(utf8(error.description()).find("qxtest_good"), std::string::npos) << utf8(error.description());
    EXPECT_TRUE(guard.held());
    EXPECT_TRUE(runtimeIsUp());
  }
  EXPECT_TRUE(runtimeIsUp());
  ASSERT_EQ(host.warnings().size(), 1u);
  EXPECT_NE(utf8(host.warnings()[0]).find("Can't unload locked modules"), std::string::npos)
      << utf8(host.warnings()[0]);

  // The guard is gone but its level is still open. The module reference has to go first, since a
  // locked module would make this call fail as end() did.
  module.release();
  kvrxUninitialize();
  EXPECT_FALSE(runtimeIsUp());
}

}  // namespace
