#include "text/KvSetLocale.h"

#include <gtest/gtest.h>

#include <atomic>
#include <clocale>
#include <string>
#include <thread>

#include "QxProcessScopes.h"

namespace {

std::string current(int category) { return std::setlocale(category, nullptr); }

// Each test starts in the "C" locale and leaves the process's locale as it found it.
class KvSetLocaleTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(std::setlocale(LC_NUMERIC, "C"), nullptr); }

 private:
  const qxtest::LocaleScope m_numeric{LC_NUMERIC};
};

TEST_F(KvSetLocaleTest, SwitchesForItsLifetimeAndRestores)
{
  {
    KvSetLocale guard(LC_NUMERIC, KvString(u"C.UTF-8"));
    EXPECT_EQ(current(LC_NUMERIC), "C.UTF-8");
    EXPECT_EQ(current(LC_TIME), "C");  // only its own category
  }
  EXPECT_EQ(current(LC_NUMERIC), "C");
}

TEST_F(KvSetLocaleTest, CurrentLocaleOrFailedSwitchChangesAndRestoresNothing)
{
  {
    KvSetLocale same(LC_NUMERIC, KvString(u"c"));  // current, ignoring case
    KvSetLocale unknown(LC_NUMERIC, KvString(u"no_such_locale.xyz"));
    KvSetLocale codePageZero(LC_NUMERIC, 0);
    KvSetLocale windowsName(LC_NUMERIC, 1252);  // ".1252" is not a name here
    EXPECT_EQ(current(LC_NUMERIC), "C");
    std::setlocale(LC_NUMERIC, "C.UTF-8");  // changed behind the guards' backs
  }
  EXPECT_EQ(current(LC_NUMERIC), "C.UTF-8");  // none of them had anything to restore
}

TEST_F(KvSetLocaleTest, NestedGuardsRestoreInReverseOrder)
{
  {
    KvSetLocale outer(LC_NUMERIC, KvString(u"C.UTF-8"));
    {
      KvSetLocale inner(LC_NUMERIC, KvString(u"POSIX"));
      EXPECT_EQ(current(LC_NUMERIC), "C");  // glibc names POSIX "C"
    }
    EXPECT_EQ(current(LC_NUMERIC), "C.UTF-8");
  }
  EXPECT_EQ(current(LC_NUMERIC), "C");
}

TEST_F(KvSetLocaleTest, ResetRestoresOnceAndACopyRestoresTheSameLocale)
{
  KvSetLocale guard(LC_NUMERIC, KvString(u"C.UTF-8"));
  KvSetLocale copy(guard);
  guard.reset();
  EXPECT_EQ(current(LC_NUMERIC), "C");
  std::setlocale(LC_NUMERIC, "C.UTF-8");
  guard.reset();  // nothing left to restore
  EXPECT_EQ(current(LC_NUMERIC), "C.UTF-8");
  copy.reset();
  EXPECT_EQ(current(LC_NUMERIC), "C");
}

TEST_F(KvSetLocaleTest, AGuardOnAnotherThreadWaitsForTheFirst)
{
  std::atomic<bool> firstDone{false};
  std::atomic<bool> sawFirstDone{false};
  std::thread other;
  {
    KvSetLocale guard(LC_NUMERIC, KvString(u"C.UTF-8"));
    other = std::thread([&] {
      KvSetLocale second(LC_NUMERIC, KvString(u"C.UTF-8"));
      sawFirstDone = firstDone.load();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    firstDone = true;
  }
  other.join();
  EXPECT_TRUE(sawFirstDone);
  EXPECT_EQ(current(LC_NUMERIC), "C");
}

}  // namespace
