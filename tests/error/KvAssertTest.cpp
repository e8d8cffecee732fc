// The assertion and trace hooks.
#include "error/KvAssert.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "error/KvError.h"

namespace {

struct Recorded {
  std::vector<std::string> asserts;  // "expression|file|line"
  std::vector<std::string> groups;   // what the filter was asked
  std::vector<std::u16string> traces;
};
Recorded g_recorded;

void recordAssert(const char* pExpression, const char* pFile, std::int32_t nLine)
{
  g_recorded.asserts.push_back(std::string(pExpression) + "|" + pFile + "|" + std::to_string(nLine));
}

bool acceptAlpha(const char* pGroup)
{
  g_recorded.groups.push_back(pGroup != nullptr ? pGroup : "(null)");
  return pGroup != nullptr && std::string(pGroup) == "alpha";
}

void recordTrace(const KvChar* pMessage) { g_recorded.traces.push_back(pMessage); }

// Every test starts with the built-in hooks and an empty record, and puts back the hooks it found
// (the test binary's own handler among them).
class KvAssertHooks : public ::testing::Test {
 protected:
  void SetUp() override
  {
    g_recorded = Recorded();
    m_pAssert = kvSetAssertFunc(nullptr);
    m_pFilter = kvSetCheckAssertGroupFunc(nullptr);
    m_pTrace = kvSetTraceFunc(nullptr);
  }
  void TearDown() override
  {
    kvSetAssertFunc(m_pAssert);
    kvSetCheckAssertGroupFunc(m_pFilter);
    kvSetTraceFunc(m_pTrace);
  }

 private:
  KvAssertFunc m_pAssert = nullptr;
  KvCheckAssertGroupFunc m_pFilter = nullptr;
  KvTraceFunc m_pTrace = nullptr;
};

TEST_F(KvAssertHooks, DefaultsDoNothingAndTraceDoesNotFormat)
{
  KvAssert("x", "f.cpp", 1);
  KvAssert("g", "x", "f.cpp", 1);
  // Formatting this would throw (the text exceeds the longest string): with no sink it is not
  // formatted at all.
  EXPECT_NO_THROW(KvTrace(u"%2147483647d%2147483647d", 1, 2));
  EXPECT_NO_THROW(KvTrace(L"%2147483647d%2147483647d", 1, 2));
  EXPECT_TRUE(g_recorded.asserts.empty());
}

TEST_F(KvAssertHooks, DefaultFilterPassesOnlyTheUnnamedGroup)
{
  EXPECT_NE(kvSetAssertFunc(&recordAssert), nullptr);
  KvAssert("a == b", "file.cpp", 12);
  KvAssert(nullptr, "null group", "file.cpp", 13);
  KvAssert("", "empty group", "file.cpp", 14);
  KvAssert("named", "named group", "file.cpp", 15);
  const std::vector<std::string> expected = {"a == b|file.cpp|12", "null group|file.cpp|13", "empty group|file.cpp|14"};
  EXPECT_EQ(g_recorded.asserts, expected);
}

TEST_F(KvAssertHooks, InstalledFilterDecidesAndIsAskedAboutTheEmptyName)
{
  kvSetAssertFunc(&recordAssert);
  const KvCheckAssertGroupFunc builtIn = kvSetCheckAssertGroupFunc(&acceptAlpha);
  ASSERT_NE(builtIn, nullptr);
  EXPECT_TRUE(builtIn(nullptr));
  EXPECT_TRUE(builtIn(""));
  EXPECT_FALSE(builtIn("alpha"));

  KvAssert("unnamed", "f", 1);
  KvAssert("alpha", "in alpha", "f", 2);
  KvAssert("beta", "in beta", "f", 3);
  EXPECT_EQ(g_recorded.groups, (std::vector<std::string>{"", "alpha", "beta"}));
  EXPECT_EQ(g_recorded.asserts, std::vector<std::string>{"in alpha|f|2"});

  // Null restores the built-in filter and hands back the one installed.
  EXPECT_EQ(kvSetCheckAssertGroupFunc(nullptr), &acceptAlpha);
  KvAssert("unnamed again", "f", 4);
  EXPECT_EQ(g_recorded.asserts.back(), "unnamed again|f|4");
}

// The library's own checks: the condition's text reaches the handler in debug builds only, and a
// condition that holds reports nothing.
TEST_F(KvAssertHooks, CheckMacroReportsAFalseConditionInDebugBuilds)
{
  kvSetAssertFunc(&recordAssert);
  int nEvaluated = 0;
  KV_ASSERT(++nEvaluated == 1);
  KV_ASSERT(nEvaluated == 2);
#ifdef NDEBUG
  EXPECT_EQ(nEvaluated, 0);
  EXPECT_TRUE(g_recorded.asserts.empty());
#else
  ASSERT_EQ(g_recorded.asserts.size(), 1u);
  EXPECT_EQ(g_recorded.asserts[0].substr(0, g_recorded.asserts[0].find('|')), "nEvaluated == 2");
#endif
}

TEST_F(KvAssertHooks, NullHandlerRestoresTheBuiltInOne)
{
  const KvAssertFunc builtIn = kvSetAssertFunc(&recordAssert);
  EXPECT_EQ(kvSetAssertFunc(nullptr), &recordAssert);
  KvAssert("after", "f", 1);
  EXPECT_TRUE(g_recorded.asserts.empty());
  EXPECT_EQ(kvSetAssertFunc(&recordAssert), builtIn);
}

TEST_F(KvAssertHooks, TraceSinkReceivesTheFormattedText)
{
  EXPECT_EQ(kvSetTraceFunc(&recordTrace), nullptr);
  KvTrace(u"value %d", 42);
  KvTrace(u"%s/%S", u"wide", "narrow");
  // The wchar_t format (UTF-32 on Linux, UTF-16 on Windows) reaches the sink as UTF-16, its arguments in the KvChar
  // conventions.
  KvTrace(L"\U0001F600 %d %s", 7, u"x");
  const std::vector<std::u16string> expected = {u"value 42", u"wide/narrow", u"\U0001F600 7 x"};
  EXPECT_EQ(g_recorded.traces, expected);

  EXPECT_EQ(kvSetTraceFunc(nullptr), &recordTrace);
  KvTrace(u"off %d", 1);
  EXPECT_EQ(g_recorded.traces.size(), 3u);
}

}  // namespace
