// The Windows layer's own rules: ";" between the directories of "PATH", the system's search for
// bare library names, backslash paths, drive-letter file names, the system's environment block.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/KvPlatformEnvironment.h"
#include "platform/KvPlatformError.h"
#include "platform/KvPlatformLibrary.h"
#include "platform/KvPlatformUtf8.h"

namespace {

using namespace kvplatform;

// The same file name exists in both probe directories, and the number its function returns, 1 or
// 2, identifies the build that was loaded.
const std::string kProbeFile = QX_PROBE_FILE_NAME;

std::u16string wide(const std::string& utf8) { return fromUtf8(utf8.data(), utf8.size()); }

// The build's "/" paths in the system's own form, with backslashes.
std::string backslashed(std::string path)
{
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

// These are built from macros that use "/", so they need converting before they can stand in PATH
// in the system's form. The slash form is tested separately through QX_PROBE_DIR_2.
const std::string kProbeDir1 = backslashed(QX_PROBE_DIR_1);
const std::string kProbeDir2 = backslashed(QX_PROBE_DIR_2);

int valueOfOpening(const std::string& name)
{
  const std::u16string path = wide(name);
  LibraryHandle hLibrary = openLibrary(path.data(), path.size());
  if (hLibrary == nullptr)
    return 0;
  using Probe = int (*)();
  const auto probe = reinterpret_cast<Probe>(findSymbol(hLibrary, "qxProbeValue"));
  // The three outcomes stay distinct: 0 for a failed open, -1 for a missing symbol, otherwise the
  // probe's number. The call comes before the close, which may unmap the function.
  const int value = probe != nullptr ? probe() : -1;
  EXPECT_TRUE(closeLibrary(hLibrary));
  return value;
}

// Saves and restores "PATH" around each test.
class KvPlatformWin32 : public ::testing::Test {
 protected:
  void SetUp() override { m_bHadPath = getEnvironmentVariable(u"PATH", 4, m_path); }
  void TearDown() override
  {
    // The flag separates a missing PATH from an empty one, so a variable that did not exist is
    // removed instead of being left behind empty.
    if (m_bHadPath)
      setEnvironmentVariable(u"PATH", 4, m_path.data(), m_path.size());
    else
      removeEnvironmentVariable(u"PATH", 4);
  }
  static void setPath(const std::string& value)
  {
    const std::u16string path = wide(value);
    ASSERT_TRUE(setEnvironmentVariable(u"PATH", 4, path.data(), path.size()));
  }

  bool m_bHadPath = false;
  std::u16string m_path;
};

TEST_F(KvPlatformWin32, BareNamesAreFoundThroughPathSeparatedBySemicolons)
{
  EXPECT_EQ(kPathListSeparator, u';');
  const struct {
    const char* name;
    std::string path;
    int expected;
  } cases[] = {
      {"first directory wins", kProbeDir1 + ";" + kProbeDir2, 1},
      {"order counts", kProbeDir2 + ";" + kProbeDir1, 2},
      {"missing entries are passed over", "C:\\nonexistent-qx-dir;;" + kProbeDir2 + "\\", 2},
      {"a colon is no separator here", kProbeDir1 + ":" + kProbeDir2, 0},
  };
  // The third row passes a missing directory, an empty entry and a trailing backslash before it
  // finds build 2. In the last row the colon joins both directories into one entry that names no
  // directory, so nothing is found.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setPath(c.path);
    EXPECT_EQ(valueOfOpening(kProbeFile), c.expected);
  }
}

TEST_F(KvPlatformWin32, PathsWithBackslashesOrSlashesAreOpenedAsGiven)
{
  // PATH leads to build 1 while the paths below name build 2, so a 1 would reveal that a given
  // path had been searched for instead of opened.
  setPath(kProbeDir1);
  EXPECT_EQ(valueOfOpening(kProbeDir2 + "\\" + kProbeFile), 2);
  EXPECT_EQ(valueOfOpening(std::string(QX_PROBE_DIR_2) + "/" + kProbeFile), 2);
  EXPECT_EQ(valueOfOpening("C:\\nonexistent-qx-dir\\" + kProbeFile), 0);
  // valueOfOpening() returns at once after a failed open, so the record still describes that
  // failure.
  EXPECT_NE(lastErrorCode(), 0u);
  EXPECT_NE(lastErrorText().find(u"nonexistent-qx-dir"), std::u16string::npos) << "the record names the path";
}

TEST(KvPlatformWin32Runtime, FileNameIsAFullWindowsPath)
{
  const std::u16string name = runtimeLibraryFileName();
  // The length is checked first because substr(1, 2) throws when its start lies beyond the end.
  // Index 0 is the drive letter, which may differ between machines and is not compared.
  ASSERT_GE(name.size(), 4u);
  EXPECT_EQ(name.substr(1, 2), u":\\") << toUtf8(name.data(), name.size());
  // The leading backslash ties the match to the start of a path component, so a longer name that
  // merely ends this way does not pass.
  EXPECT_NE(name.find(u"\\libQX_Root_3.05_9.dll"), std::u16string::npos) << toUtf8(name.data(), name.size());
}

TEST(KvPlatformWin32Environment, RoundTripOfNonAsciiTextInTheSystemsBlock)
{
  const std::u16string name(u"QX_TEST_\u00C4RGER");
  // The ";" separates directories only in PATH and has to come back unchanged as part of an
  // ordinary value.
  const std::u16string value(u"Gr\u00FC\u00DFe \u2013 \u65E5\u672C \xD83D\xDE00 a;b");
  ASSERT_TRUE(setEnvironmentVariable(name.data(), name.size(), value.data(), value.size()));
  std::u16string read;
  ASSERT_TRUE(getEnvironmentVariable(name.data(), name.size(), read));
  EXPECT_EQ(read, value);
  EXPECT_TRUE(removeEnvironmentVariable(name.data(), name.size()));
  EXPECT_FALSE(getEnvironmentVariable(name.data(), name.size(), read));
  const std::u16string empty(u"QX_TEST_EMPTY");
  ASSERT_TRUE(setEnvironmentVariable(empty.data(), empty.size(), u"", 0));
  // GetEnvironmentVariableW returns 0 both for an empty value and for a missing variable, so the
  // layer has to tell the two apart to report true here.
  EXPECT_TRUE(getEnvironmentVariable(empty.data(), empty.size(), read)) << "an empty value exists";
  EXPECT_TRUE(read.empty());
}

}  // namespace
