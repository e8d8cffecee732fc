/*
 * Runs tables of paths through Zel::adjustPath, which edits its argument in place, and
 * Zel::makeRelativePath, which writes to a separate result. Each row pairs the expected return
 * value with the text expected afterwards, so the text left behind by a failing call is checked
 * too. A separate test compares both values of the adjustPath flag and checks that editing one
 * string leaves its copy alone.
 */
#include "text/KvPathHelpers.h"

#include <gtest/gtest.h>

#include "QxTestSupport.h"

namespace {

struct AdjustCase {
  const char16_t* input;
  bool ok;
  const char16_t* output;
};

TEST(ZelAdjustPath, SimplifiesOrReportsAClimbAboveTheRoot)
{
  const AdjustCase cases[] = {
      {u"C:\\a\\.\\b\\", true, u"C:\\a\\b\\"},
      {u"C:\\a\\b\\..\\c\\", true, u"C:\\a\\c\\"},
      {u"C:\\a\\b\\..\\..\\c", true, u"C:\\c"},
      {u"C:\\a\\b\\c\\..\\..\\d\\..\\e\\", true, u"C:\\a\\e\\"},
      {u"\\\\server\\share\\x\\..\\y", true, u"\\\\server\\share\\y"},
      {u"C:\\a\\.\\.\\b", true, u"C:\\a\\.\\b"},  // one pass, matches do not overlap
      {u"C:\\a..\\b", true, u"C:\\a..\\b"},       // dots inside a name are no climb
      {u"relative\\path", true, u"relative\\path"},
      {u"", true, u""},
      {u"\\..\\x", false, u"\\..\\x"},
      {u"C:\\..\\x", false, u"C:\\..\\x"},
      {u"C:\\a\\..\\..\\x", false, u"C:\\..\\x"},  // holds what was simplified before
  };
  for (const AdjustCase& c : cases) {
    KvString path(c.input);
    EXPECT_EQ(Zel::adjustPath(path, false), c.ok) << qxtest::utf8(c.input);
    EXPECT_EQ(path, KvString(c.output)) << qxtest::utf8(c.input);
  }
}

TEST(ZelAdjustPath, TheFlagChangesNothingAndCopiesAreUntouched)
{
  KvString path(u"C:\\a\\b\\..\\c\\");
  const KvString copy = path;
  KvString other = path;
  EXPECT_TRUE(Zel::adjustPath(path, true));
  EXPECT_TRUE(Zel::adjustPath(other, false));
  EXPECT_EQ(path, other);
  EXPECT_EQ(copy, KvString(u"C:\\a\\b\\..\\c\\"));
}

struct RelativeCase {
  const char16_t* from;
  const char16_t* to;
  bool ok;
  const char16_t* result;
};

TEST(ZelMakeRelativePath, ClimbsOutOfFromThenDescendsIntoTo)
{
  const RelativeCase cases[] = {
      {u"C:\\a\\b\\", u"C:\\a\\c\\", true, u"..\\c\\"},
      {u"C:\\a\\", u"C:\\a\\", true, u".\\"},
      {u"C:\\a\\b\\c\\", u"C:\\a\\", true, u"..\\..\\"},
      {u"C:\\a\\", u"C:\\a\\b\\c\\", true, u".\\b\\c\\"},
      {u"C:\\a\\b\\", u"C:\\a\\c", true, u"..\\c\\"},
      {u"C:\\a\\b", u"C:\\a\\c\\", true, u"..\\c\\"},  // from without its trailing separator
      {u"C:\\a", u"C:\\a\\", true, u".\\"},
      {u"C:\\A\\", u"C:\\a\\", true, u"..\\a\\"},  // components compare exactly
      {u"\\a\\b\\", u"\\a\\x\\y\\", true, u"..\\x\\y\\"},
      {u"C:\\a\\", u"D:\\x\\", false, u"unchanged"},
      {u"", u"C:\\a\\", false, u"unchanged"},
      {u"C:\\a\\", u"", false, u"unchanged"},
  };
  for (const RelativeCase& c : cases) {
    // Prefilled so that the failing rows can show that the result was not written.
    KvString result(u"unchanged");
    EXPECT_EQ(Zel::makeRelativePath(KvString(c.from), KvString(c.to), result, false), c.ok)
        << qxtest::utf8(c.from) << " -> " << qxtest::utf8(c.to);
    EXPECT_EQ(result, KvString(c.result)) << qxtest::utf8(c.from) << " -> " << qxtest::utf8(c.to);
  }
}

}  // namespace
