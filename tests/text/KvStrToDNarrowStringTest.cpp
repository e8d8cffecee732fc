#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>

#include "text/KvAnsiString.h"
#include "text/KvNumberText.h"

namespace {

// The narrow-string form reads the bytes as the pointer form does, up to the first zero byte,
// whatever the string's code page.
TEST(KvStrToD, NarrowStringReadsItsBytes)
{
  struct Row {
    KvAnsiString text;
    double value;
  };
  const Row rows[] = {
      {KvAnsiString(" \t-12.5e2xyz"), -1250.0},
      {KvAnsiString("0.1", CP_ANSI_1252), 0.1},
      {KvAnsiString("1e"), 1.0},
      {KvAnsiString("abc"), 0.0},
      {KvAnsiString("inf"), 0.0},
      {KvAnsiString("2.5\0"
                    "9",
                    5),
       2.5},
      {KvAnsiString(), 0.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text.c_str());
    errno = 0;
    EXPECT_EQ(kvStrToD(row.text), row.value);
    EXPECT_EQ(kvStrToD(row.text), kvStrToD(row.text.c_str()));
    EXPECT_EQ(errno, 0);
  }
  errno = 0;
  EXPECT_EQ(kvStrToD(KvAnsiString("1e400")), HUGE_VAL);
  EXPECT_EQ(errno, ERANGE);
}

}  // namespace
