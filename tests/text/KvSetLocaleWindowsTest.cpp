// The locale guard on Windows, where the C runtime's locales are named after code pages (".1252")
// and the code page constructor switches for real.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "text/KvSetLocale.h"

namespace {

std::string current(int category) { return std::setlocale(category, nullptr); }

// Each test runs in its own process, which starts in the "C" locale.
class KvSetLocaleWindows : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(current(LC_NUMERIC), "C"); }
};

TEST_F(KvSetLocaleWindows, CodePageNamesSwitchAndRestore)
{
  {
    KvSetLocale guard(LC_NUMERIC, 1252);
    const std::string name = current(LC_NUMERIC);
    EXPECT_NE(name, "C");
    EXPECT_NE(name.find(".1252"), std::string::npos) << name;
    EXPECT_EQ(current(LC_TIME), "C");  // only its own category
    {
      KvSetLocale nested(LC_NUMERIC, KvString(u".1251"));
      EXPECT_NE(current(LC_NUMERIC).find(".1251"), std::string::npos) << current(LC_NUMERIC);
    }
    EXPECT_EQ(current(LC_NUMERIC), name);
  }
  EXPECT_EQ(current(LC_NUMERIC), "C");
}

TEST_F(KvSetLocaleWindows, UnknownNamesChangeAndRestoreNothing)
{
  {
    KvSetLocale unknown(LC_NUMERIC, KvString(u"no_such_locale.xyz"));
    KvSetLocale codePageZero(LC_NUMERIC, 0);
    KvSetLocale linuxName(LC_NUMERIC, KvString(u"C.UTF-8"));
    EXPECT_EQ(current(LC_NUMERIC), "C");
  }
  EXPECT_EQ(current(LC_NUMERIC), "C");
}

}  // namespace
