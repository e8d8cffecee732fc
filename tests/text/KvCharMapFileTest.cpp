// The code page map file: tables read on first need, and malformed files that load nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "CodePageConvert.h"
#include "QxTestHost.h"
#include "QxTestSupport.h"
#include "text/KvCharMapper.h"

using qxtest::toNarrow;
using qxtest::toWide;

namespace {

const std::string kGoodFile = QX_TEXT_TEST_DATA "/test.charmap";
constexpr std::size_t kMarkerEnd = 37;                // the preamble (24 bytes) and the marker (13)
constexpr std::size_t kTable1252 = kMarkerEnd + 180;  // the first table follows the directory

std::string readFile(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

KvString kvPath(const std::string& path) { return KvString(std::u16string(path.begin(), path.end()).c_str()); }

void putLe32(std::string& bytes, std::size_t at, std::uint32_t value)
{
  for (int i = 0; i < 4; ++i)
    bytes[at + i] = static_cast<char>(value >> (8 * i));
}

class KvCharMapFile : public testing::Test {
 protected:
  void SetUp() override
  {
    m_dir = qxtest::makeTempDirectory("qx_charmap_");
    m_good = readFile(kGoodFile);
    ASSERT_GT(m_good.size(), kTable1252 + 258u);
  }
  void TearDown() override
  {
    kvCleanupCodepageMapper();
    std::filesystem::remove_all(m_dir);
  }
  // The map file is the host's: it is opened through the services.
  qxtest::RuntimeScope m_runtime;
  std::string write(const std::string& name, const std::string& bytes)
  {
    const std::string path = m_dir + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // Whether the tables of ansi_1252 and of ansi_1258 are in use.
  static bool has1252Tables() { return toNarrow(CP_ANSI_1252, u"\u0416") == "\x8F"; }
  static bool has1258Tables() { return toWide(CP_ANSI_1258, "\x81\x41") == u"\u4E00"; }

  std::string m_dir;
  std::string m_good;
};

TEST_F(KvCharMapFile, TablesOfAGoodFile)
{
  EXPECT_FALSE(has1252Tables());
  EXPECT_EQ(toNarrow(CP_ANSI_1252, u"\u0416"), "\\U+0416");
  ASSERT_EQ(KvCharMapper::initialize(kvPath(kGoodFile)), eOk);
  EXPECT_EQ(KvCharMapper::mapFile(), kvPath(kGoodFile));

  // Pairs at positions the code page leaves unassigned, both ways, per character and in texts.
  KvChar code = 0;
  EXPECT_EQ(KvCharMapper::unicodeToCodepage(u'\u2603', CP_ANSI_1252, code), eOk);
  EXPECT_EQ(code, 0x9D);
  KvChar ch = 0;
  EXPECT_EQ(KvCharMapper::codepageToUnicode(0x8F, CP_ANSI_1252, ch), eOk);
  EXPECT_EQ(ch, u'\u0416');
  EXPECT_EQ(toNarrow(CP_ANSI_1252, u"a\u0416\u2603\u00E9"), "a\x8F\x9D\xE9");
  EXPECT_EQ(toWide(CP_ANSI_1252, "a\x8F\x9D\xE9"), u"a\u0416\u2603\u00E9");

  // A double-byte range added to a single-byte code page: its lead byte and its pairs.
  EXPECT_TRUE(KvCharMapper::isLeadByte(0x81, CP_ANSI_1258));
  EXPECT_FALSE(KvCharMapper::isLeadByte(0x82, CP_ANSI_1258));
  EXPECT_TRUE(has1258Tables());
  EXPECT_EQ(toNarrow(CP_ANSI_1258, u"\u4E01x"), "\x81\x42x");
  // Not East Asian: a double-byte code without a pair is the code itself as a character.
  EXPECT_EQ(toWide(CP_ANSI_1258, "\x81\x43"), u"\u8143");

  // Another initialisation forgets the tables read so far.
  EXPECT_EQ(KvCharMapper::initialize(KvString()), eMapFileNotFound);
  EXPECT_FALSE(has1252Tables());
  EXPECT_FALSE(KvCharMapper::isLeadByte(0x81, CP_ANSI_1258));
}

TEST_F(KvCharMapFile, FilesWithoutADirectoryGiveMapFileNotFound)
{
  std::string noMarker = m_good;
  noMarker[kMarkerEnd - 1] = 'X';
  const std::string markerTooLate = std::string(65536 - 24 - 5, ' ') + m_good;         // the marker ends past 64 KiB
  const std::string markerLateButInside = std::string(65536 - 24 - 13, ' ') + m_good;  // ends exactly at 64 KiB
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"no-marker", noMarker},
      {"marker-only", m_good.substr(0, kMarkerEnd)},
      {"directory-cut", m_good.substr(0, kMarkerEnd + 179)},
      {"marker-too-late", markerTooLate},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KvCharMapper::initialize(kvPath(write(c.name, c.bytes))), eMapFileNotFound);
    EXPECT_FALSE(has1252Tables());
  }
  EXPECT_EQ(KvCharMapper::initialize(kvPath(m_dir + "/missing")), eMapFileNotFound);
  EXPECT_EQ(KvCharMapper::initialize(kvPath(m_dir)), eMapFileNotFound);  // a directory, not a file
  EXPECT_EQ(KvCharMapper::mapFile(), kvPath(m_dir));

  ASSERT_EQ(KvCharMapper::initialize(kvPath(write("late-inside", markerLateButInside))), eOk);
  EXPECT_TRUE(has1252Tables());
}

TEST_F(KvCharMapFile, TablesOutsideTheFileAreNotLoaded)
{
  std::string offsetPastEnd = m_good;
  putLe32(offsetPastEnd, kMarkerEnd + 4 * 30, 0xFFFFFFF0u);
  std::string offsetAtEnd = m_good;
  putLe32(offsetAtEnd, kMarkerEnd + 4 * 30, static_cast<std::uint32_t>(m_good.size() - kMarkerEnd));
  std::string countTooLarge = m_good;
  countTooLarge[kTable1252 + 256] = '\xFF';
  countTooLarge[kTable1252 + 257] = '\xFF';
  const struct {
    const char* name;
    std::string bytes;
    bool tables1252;
    bool tables1258;
  } cases[] = {
      {"offset-past-end", offsetPastEnd, false, true},
      {"offset-at-end", offsetAtEnd, false, true},
      {"count-too-large", countTooLarge, false, true},
      {"last-table-cut", m_good.substr(0, m_good.size() - 1), true, false},
      {"lead-table-cut", m_good.substr(0, m_good.size() - 10 - 100), true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(KvCharMapper::initialize(kvPath(write(c.name, c.bytes))), eOk);
    EXPECT_EQ(has1252Tables(), c.tables1252);
    EXPECT_EQ(has1258Tables(), c.tables1258);
    // Conversions go on without the tables: escapes and the platform's answers.
    EXPECT_EQ(toNarrow(CP_ANSI_1252, u"\u00E9\u4E2D"), "\xE9\\U+4E2D");
  }
}

TEST_F(KvCharMapFile, TheFileIsReadAgainForEachTableOnFirstNeed)
{
  const std::string path = write("changing", m_good);
  ASSERT_EQ(KvCharMapper::initialize(kvPath(path)), eOk);
  // The directory is read at initialisation, the tables only when a conversion needs them: a
  // file cut short in between yields no tables rather than a read past its end.
  write("changing", m_good.substr(0, kTable1252 + 100));
  EXPECT_FALSE(has1252Tables());
  EXPECT_FALSE(has1258Tables());
  EXPECT_TRUE(KvCharMapper::isConversionSupported(CP_ANSI_1258));
}

TEST_F(KvCharMapFile, RepeatedCodesAndCharactersTakeTheFirstPairInFileOrder)
{
  // A file whose only table, for ansi_1252, repeats both codes and characters. Codes at positions
  // 1252 leaves unassigned, so that the platform does not answer first.
  const std::vector<std::pair<std::uint16_t, std::uint16_t>> pairs = {
      {0x81, 0x0416}, {0x81, 0x0417}, {0x8D, 0x0416}, {0x8F, 0x0418}, {0x8F, 0x0418}, {0x90, 0x0417},
  };
  std::string bytes = "preamble" + std::string("CHARMAP_BEGIN");
  const std::size_t base = bytes.size();
  bytes += std::string(45 * 4, '\0');
  putLe32(bytes, base + 4 * 30, static_cast<std::uint32_t>(bytes.size() - base));
  bytes += std::string(256, '\0');
  const auto put16 = [&bytes](std::uint16_t v) { bytes += {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; };
  put16(static_cast<std::uint16_t>(pairs.size()));
  for (const auto& pair : pairs)
    put16(pair.first);
  for (const auto& pair : pairs)
    put16(pair.second);
  ASSERT_EQ(KvCharMapper::initialize(kvPath(write("repeats", bytes))), eOk);

  // Each code reads as its first pair's character; each character is written as the first code
  // of its pairs that reads back as that character (0x81 reads back as U+0416, so U+0417 takes 0x90).
  EXPECT_EQ(toWide(CP_ANSI_1252, "\x81\x8D\x8F\x90"), u"\u0416\u0416\u0418\u0417");
  EXPECT_EQ(toNarrow(CP_ANSI_1252, u"\u0416\u0417\u0418"), "\x81\x90\x8F");
}

}  // namespace

namespace {

// The map file is the host's: without the host services there is none to read.
TEST(KvCharMapFileWithoutHost, IsNotFound)
{
  EXPECT_EQ(KvCharMapper::initialize(KvString(u"" QX_TEXT_TEST_DATA "/test.charmap")), eMapFileNotFound);
  kvCleanupCodepageMapper();
}

}  // namespace
