// The platform layer's system services: UTF-8, environment, libraries, the last error, random
// bytes and GUIDs. These tests link the layer's objects directly.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "platform/KvPlatformEnvironment.h"
#include "platform/KvPlatformError.h"
#include "platform/KvPlatformLibrary.h"
#include "platform/KvPlatformMemory.h"
#include "platform/KvPlatformRandom.h"
#include "platform/KvPlatformUtf8.h"

namespace fs = std::filesystem;

namespace {

using namespace kvplatform;

// Two builds of the probe library share this file name, one in each directory. The build in
// kProbeDir1 answers 1 and the one in kProbeDir2 answers 2, so the number a test reads back shows
// which file was opened.
const std::string kProbeFile = QX_PROBE_FILE_NAME;
const std::string kProbeDir1 = QX_PROBE_DIR_1;
const std::string kProbeDir2 = QX_PROBE_DIR_2;

std::u16string wide(const std::string& utf8) { return fromUtf8(utf8.data(), utf8.size()); }
std::string narrow(const std::u16string& text) { return toUtf8(text.data(), text.size()); }

// These wrappers pass explicit lengths, so a text with a zero inside reaches the layer whole:
// u"QX_A\0B" arrives as 6 units, not as the 4 before the zero.
bool getVariable(const std::u16string& name, std::u16string& value)
{
  return getEnvironmentVariable(name.data(), name.size(), value);
}
bool setVariable(const std::u16string& name, const std::u16string& value)
{
  return setEnvironmentVariable(name.data(), name.size(), value.data(), value.size());
}
bool removeVariable(const std::u16string& name) { return removeEnvironmentVariable(name.data(), name.size()); }

LibraryHandle openPath(const std::u16string& path) { return openLibrary(path.data(), path.size()); }

TEST(KvPlatformSystemText, EncodesPairsAndReplacesLoneSurrogates)
{
  struct Case {
    const char* name;
    std::u16string text;
    std::string utf8;
  };
  // The rows sit on the limits of each encoded length: U+07FF is the last two-byte code point and
  // U+FFFF the last three-byte one. The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
  // U+1F600, hence F0 9F 98 80. Each unpaired surrogate turns into its own EF BF BD, so the
  // reversed pair yields two.
  const Case cases[] = {
      {"ascii", u"abc", "abc"},
      {"two bytes", u"\u00E9\u07FF", "\xC3\xA9\xDF\xBF"},
      {"three bytes", u"\u65E5\uFFFF", "\xE6\x97\xA5\xEF\xBF\xBF"},
      {"pair", u"\xD83D\xDE00", "\xF0\x9F\x98\x80"},
      {"last code point", u"\xDBFF\xDFFF", "\xF4\x8F\xBF\xBF"},
      {"lone high", std::u16string(u"\xD800") + u"x", "\xEF\xBF\xBDx"},
      {"lone low", std::u16string(u"\xDC00"), "\xEF\xBF\xBD"},
      {"reversed pair", std::u16string(u"\xDC00\xD800"), "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"high at the end", std::u16string(u"a\xDBFF"), "a\xEF\xBF\xBD"},
      {"zero kept", std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(toUtf8(c.text.data(), c.text.size()), c.utf8);
  }
}

TEST(KvPlatformSystemText, DecodesAndReplacesEachIllFormedPart)
{
  struct Case {
    const char* name;
    std::string utf8;
    std::u16string text;
  };
  // The number of U+FFFD matters as much as their presence. A sequence that starts well but is cut
  // short gives one for the whole prefix, as E6 97 does. Where the second byte is already
  // impossible, each byte gives its own: C0 is never a lead byte, E0 needs A0 to BF next, ED
  // allows at most 9F and F4 at most 8F.
  const Case cases[] = {
      {"mixed", "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80", u"a\u00E9\u65E5\xD83D\xDE00"},
      {"stray continuation", "\x80x", u"\uFFFDx"},
      {"overlong two bytes", "\xC0\x80", u"\uFFFD\uFFFD"},
      {"overlong three bytes", "\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"invalid lead", "\xF8\x88\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"cut sequence then ascii",
       "\xE6\x97"
       "a",
       u"\uFFFDa"},
      {"cut at the end", "x\xF0\x9F\x98", u"x\uFFFD"},
      {"zero kept", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fromUtf8(c.utf8.data(), c.utf8.size()), c.text);
  }
  // Called without a length, a null pointer must give empty text instead of being read.
  EXPECT_TRUE(fromUtf8(nullptr).empty());
}

// Saves and restores "PATH" and the current directory around each test.
class PlatformEnvironment : public testing::Test {
 protected:
  // Both are process-wide state, so a test that changes them would otherwise affect the tests that
  // run after it.
  void SetUp() override
  {
    m_bHadPath = getVariable(u"PATH", m_path);
    m_directory = fs::current_path();
  }
  void TearDown() override
  {
    fs::current_path(m_directory);
    // A variable that was missing has to be removed again, not set to empty: an empty value still
    // counts as existing, and the library search behaves differently when there is no PATH at all.
    if (m_bHadPath)
      setVariable(u"PATH", m_path);
    else
      removeVariable(u"PATH");
  }
  // A failed ASSERT_TRUE leaves only this helper, so the calling test is marked as failed but
  // keeps running.
  static void setPath(const std::string& value) { ASSERT_TRUE(setVariable(u"PATH", wide(value))); }

 private:
  bool m_bHadPath = false;
  std::u16string m_path;
  fs::path m_directory;
};

using KvPlatformEnvironment = PlatformEnvironment;

TEST_F(KvPlatformEnvironment, RoundTripOfNonAsciiText)
{
  const std::u16string name(u"QX_TEST_\u00C4RGER");
  const std::u16string value(u"Gr\u00FC\u00DFe \u2013 \u65E5\u672C \xD83D\xDE00 a:b");
  removeVariable(name);
  // The old content shows that a failed read empties the output instead of leaving it as it was.
  std::u16string read(u"stale");
  EXPECT_FALSE(getVariable(name, read));
  EXPECT_TRUE(read.empty());
  ASSERT_TRUE(setVariable(name, value));
  EXPECT_EQ(lastErrorCode(), 0u);
  ASSERT_TRUE(getVariable(name, read));
  EXPECT_EQ(read, value);
  // What other programs see is standard UTF-8.
  const char* pBytes = getenv(narrow(name).c_str());
  // The check has to stop the test here, because building a std::string from a null pointer is
  // undefined.
  ASSERT_NE(pBytes, nullptr);
  // The literal is split before "e" because a hex escape takes every hex digit that follows:
  // "\x9Fe" would be read as one escape that is too large for a byte.
  EXPECT_EQ(std::string(pBytes),
            "Gr\xC3\xBC\xC3\x9F"
            "e \xE2\x80\x93 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80 a:b");
  ASSERT_TRUE(setVariable(name, std::u16string()));
  EXPECT_TRUE(getVariable(name, read)) << "an empty value still exists";
  EXPECT_TRUE(read.empty());
  EXPECT_TRUE(removeVariable(name));
  EXPECT_FALSE(getVariable(name, read));
  EXPECT_TRUE(removeVariable(name)) << "removing a missing variable succeeds";
  EXPECT_EQ(kPathListSeparator, u':');
}

TEST_F(KvPlatformEnvironment, InvalidNamesAndValuesAreRefused)
{
  struct Case {
    const char* name;
    std::u16string variable;
    std::u16string value;
  };
  // The explicit lengths keep the embedded zeros. Without the 6, the constructor would stop at the
  // zero and leave "QX_A", a valid name that would test nothing.
  const Case cases[] = {
      {"empty name", u"", u"v"},
      {"name with =", u"QX_A=B", u"v"},
      {"name with zero", std::u16string(u"QX_A\0B", 6), u"v"},
      {"value with zero", u"QX_TEST_ZERO", std::u16string(u"a\0b", 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(setVariable(c.variable, c.value));
    EXPECT_EQ(lastErrorCode(), kInvalidArgumentCode);
    EXPECT_FALSE(lastErrorText().empty());
  }
  std::u16string read;
  // The refused value must not have been stored in part, for instance as the "a" before its zero.
  EXPECT_FALSE(getVariable(u"QX_TEST_ZERO", read));
  EXPECT_FALSE(removeVariable(u"QX_A=B"));
}

// A library without the symbol gives -1, which stays distinct from the probe values 1 and 2 and
// from the 0 that valueOfOpening() returns for a failed open.
int probeValue(LibraryHandle hLibrary)
{
  void* pSymbol = findSymbol(hLibrary, "qxProbeValue");
  return pSymbol != nullptr ? reinterpret_cast<int (*)()>(pSymbol)() : -1;
}

// Opens name, reports the probe's value (0 when the open failed) and closes it again.
int valueOfOpening(const std::string& name)
{
  LibraryHandle hLibrary = openPath(wide(name));
  if (hLibrary == nullptr)
    return 0;
  // The probe must be called before the close, since its code may be unmapped afterwards.
  const int value = probeValue(hLibrary);
  EXPECT_TRUE(closeLibrary(hLibrary));
  return value;
}

using KvPlatformLibrary = PlatformEnvironment;

TEST_F(KvPlatformLibrary, BareNamesAreSearchedInAbsolutePathEntriesInOrder)
{
  const fs::path scratch = fs::path(testing::TempDir()) / "qx_platform_search";
  fs::remove_all(scratch);
  fs::create_directories(scratch / kProbeFile);  // a directory of that name is not a library
  // From the parent of the first probe directory, the bare name probe1 is a relative path that
  // really leads to a probe. A search that followed relative entries would therefore find build 1
  // and be noticed.
  fs::current_path(fs::path(kProbeDir1).parent_path());
  const std::string probe1 = fs::path(kProbeDir1).filename().string();
  struct Case {
    const char* name;
    std::string path;
    int expected;  // the probe build found, 0 for none
  };
  // In the fourth row, following "./" + probe1 or probe1 would give 1. The expected 2 shows that
  // the search passed over them and went on to the absolute kProbeDir2 at the end.
  const Case cases[] = {
      {"first directory wins", kProbeDir1 + ":" + kProbeDir2, 1},
      {"order counts", kProbeDir2 + ":" + kProbeDir1, 2},
      {"trailing slash", kProbeDir2 + "/", 2},
      {"empty, dot and relative entries skipped", "::.:./" + probe1 + ":" + probe1 + ":" + kProbeDir2, 2},
      {"only relative entries", "." + std::string(":") + probe1 + ":../" + probe1, 0},
      {"directory named like the file skipped", scratch.string() + ":" + kProbeDir1, 1},
      {"not on the path", "/nonexistent-qx-dir", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setPath(c.path);
    EXPECT_EQ(valueOfOpening(kProbeFile), c.expected);
  }
  // The current directory itself is never searched, not even through ".".
  fs::current_path(kProbeDir1);
  // The probe file now lies in the current directory itself, so a result of 0 can only mean that
  // "." was not followed.
  setPath(".");
  EXPECT_EQ(valueOfOpening(kProbeFile), 0);
  removeVariable(u"PATH");
  EXPECT_EQ(valueOfOpening(kProbeFile), 0) << "no PATH: the loader's own search, which does not have it";
  fs::remove_all(scratch);
}

TEST_F(KvPlatformLibrary, PathsWithADirectoryAreOpenedAsGiven)
{
  // PATH names the first build while the paths below name the second, so a search by mistake would
  // show up as 1 instead of 2.
  setPath(kProbeDir1);
  EXPECT_EQ(valueOfOpening(kProbeDir2 + "/" + kProbeFile), 2);
  fs::current_path(fs::path(kProbeDir2).parent_path());
  EXPECT_EQ(valueOfOpening(fs::path(kProbeDir2).filename().string() + "/" + kProbeFile), 2);
  // The current directory is the parent of the second probe directory and does not hold the file
  // itself. PATH still leads to a probe, so 0 also shows that a failed path with a slash does not
  // fall back to the search.
  EXPECT_EQ(valueOfOpening("./" + kProbeFile), 0) << "relative to the current directory, not searched";
}

TEST_F(KvPlatformLibrary, FailedOpenSetsThisThreadsLastError)
{
  const std::string missing = "/nonexistent-qx-dir/missing_probe.so";
  EXPECT_EQ(openPath(wide(missing)), nullptr);
  // The code is read before any further open, because a later success resets the record to 0.
  const std::uint32_t code = lastErrorCode();
  EXPECT_NE(code, 0u);
  const std::string text = narrow(lastErrorText());
  EXPECT_NE(text.find("missing_probe.so"), std::string::npos) << text;
  // On the thread that failed, messageText() gives the detailed text of its record for that code.
  // The thread below asks for the same code without such a record and gets a general text with no
  // file name.
  EXPECT_EQ(messageText(code), lastErrorText());
  EXPECT_TRUE(messageText(0).empty());
  // Another thread has its own record.
  std::uint32_t otherCode = 99;
  std::u16string otherText;
  // join() ends the thread before its results are read, so the locals it captures by reference
  // need no lock.
  std::thread([&] {
    otherCode = lastErrorCode();
    otherText = messageText(code);
  }).join();
  EXPECT_EQ(otherCode, 0u);
  EXPECT_FALSE(otherText.empty());
  EXPECT_EQ(narrow(otherText).find("missing_probe.so"), std::string::npos) << "the C library's text for the code";
  // A later success clears the record.
  LibraryHandle hLibrary = openPath(wide(kProbeDir1 + "/" + kProbeFile));
  ASSERT_NE(hLibrary, nullptr);
  EXPECT_EQ(lastErrorCode(), 0u);
  EXPECT_TRUE(lastErrorText().empty());
  EXPECT_TRUE(closeLibrary(hLibrary));
}

TEST_F(KvPlatformLibrary, InvalidPathsNeverOpenTheProgramItself)
{
  // The length 9 keeps the zero and what follows it; cut at the zero, the path would be "/lib".
  // The empty path matters because dlopen() answers a null name with a handle to the main program.
  const std::u16string withZero(u"/lib\0x.so", 9);
  const std::u16string paths[] = {std::u16string(), withZero};
  for (const std::u16string& path : paths) {
    SCOPED_TRACE(narrow(path));
    EXPECT_EQ(openPath(path), nullptr);
    EXPECT_EQ(lastErrorCode(), kInvalidArgumentCode);
  }
}

TEST_F(KvPlatformLibrary, SymbolsAndClosing)
{
  const std::u16string path = wide(kProbeDir1 + "/" + kProbeFile);
  LibraryHandle hFirst = openPath(path);
  ASSERT_NE(hFirst, nullptr);
  EXPECT_EQ(probeValue(hFirst), 1);
  EXPECT_EQ(findSymbol(hFirst, "qxNoSuchSymbol"), nullptr);
  EXPECT_NE(lastErrorCode(), 0u);
  EXPECT_NE(narrow(lastErrorText()).find("qxNoSuchSymbol"), std::string::npos);
  // In glibc a null handle equals RTLD_DEFAULT, which would make dlsym() search the whole process,
  // so the layer has to refuse it before that.
  EXPECT_EQ(findSymbol(nullptr, "qxProbeValue"), nullptr) << "a null handle does not search the process";
  EXPECT_EQ(lastErrorCode(), kInvalidArgumentCode);
  EXPECT_EQ(findSymbol(hFirst, nullptr), nullptr);

  // A second opening counts: the first close leaves the library loaded, the second unloads it.
  LibraryHandle hSecond = openPath(path);
  // Opening a loaded library again returns the same handle and raises its count, so each
  // successful open needs its own close.
  EXPECT_EQ(hSecond, hFirst);
  bool bStillLoaded = false;
  EXPECT_TRUE(closeLibrary(hSecond, &bStillLoaded));
  EXPECT_TRUE(bStillLoaded);
  // The remaining open must keep the code mapped and callable. After the next close hFirst is no
  // longer valid and must not be used.
  EXPECT_EQ(probeValue(hFirst), 1);
  EXPECT_TRUE(closeLibrary(hFirst, &bStillLoaded));
  EXPECT_FALSE(bStillLoaded);
  EXPECT_EQ(lastErrorCode(), 0u);

  EXPECT_FALSE(closeLibrary(nullptr, &bStillLoaded));
  EXPECT_EQ(lastErrorCode(), kInvalidArgumentCode);
}

TEST(KvPlatformRuntimeLibrary, FileNameIsTheFileHoldingTheLayer)
{
  // The layer is part of the runtime, which the test program links.
  const std::string name = narrow(runtimeLibraryFileName());
  // An empty name has to end the test here, before its first character is read.
  ASSERT_FALSE(name.empty());
  EXPECT_EQ(name[0], '/');
  EXPECT_TRUE(fs::is_regular_file(name)) << name;
  // rfind() with position 0 looks only at the start, so this is a prefix test that leaves the
  // version part of the file name free.
  EXPECT_EQ(fs::path(name).filename().string().rfind("libQX_Root", 0), 0u) << name;
  EXPECT_EQ(lastErrorCode(), 0u);
}

TEST(KvPlatformRandom, GuidTextsAreVersion4AndUnique)
{
  std::set<std::u16string> seen;
  for (int i = 0; i < 1000; ++i) {
    const std::u16string text = createGuidText();
    // 32 hex digits, 4 dashes and 2 braces make 38 characters.
    ASSERT_EQ(text.size(), 38u);
    for (std::size_t k = 0; k < text.size(); ++k) {
      const char16_t c = text[k];
      if (k == 0)
        ASSERT_EQ(c, u'{');
      else if (k == 37)
        ASSERT_EQ(c, u'}');
      else if (k == 9 || k == 14 || k == 19 || k == 24)
        ASSERT_EQ(c, u'-') << narrow(text);
      else
        ASSERT_TRUE((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')) << narrow(text);
    }
    // The brace takes index 0, eight digits 1 to 8, a dash 9, four digits 10 to 13 and a dash 14,
    // so the third group starts at 15 with the version digit. The fourth starts at 20, where the
    // variant's top bits 10 allow only 8, 9, A or B.
    ASSERT_EQ(text[15], u'4') << "version";
    ASSERT_NE(std::u16string(u"89AB").find(text[20]), std::u16string::npos) << "variant";
    seen.insert(text);
  }
  // The set drops duplicates, so a single repeated text would leave fewer than 1000 entries.
  EXPECT_EQ(seen.size(), 1000u);
}

TEST(KvPlatformRandom, FillsLargeBuffers)
{
  std::string buffer(1 << 20, '\0');
  ASSERT_TRUE(randomBytes(&buffer[0], buffer.size()));
  // Only the last 64 bytes are searched, so a fill that stopped early is noticed. Random data
  // would leave all of them zero with a chance of 1 in 2^512.
  EXPECT_NE(buffer.find_first_not_of('\0', buffer.size() - 64), std::string::npos) << "the end was filled too";
  EXPECT_TRUE(randomBytes(nullptr, 0));
}

// Sizes on both sides of the large-page threshold are usable to their last byte; sizes no system
// can give are refused.
TEST(KvPlatformMemory, TablesAreUsableWholeAndImpossibleSizesAreRefused)
{
  constexpr std::size_t kMiB = std::size_t(1) << 20;
  // The sizes include one byte below 2 MiB, exactly 2 MiB, and 34 MiB + 17, which is no multiple
  // of a page and so needs rounding if whole pages are mapped.
  for (const std::size_t nBytes : {std::size_t(17), 2 * kMiB - 1, 2 * kMiB, 34 * kMiB + 17}) {
    SCOPED_TRACE(nBytes);
    auto* pTable = static_cast<unsigned char*>(allocateTable(nBytes));
    ASSERT_NE(pTable, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pTable) % alignof(std::max_align_t), 0u);
    std::memset(pTable, 0xA5, nBytes);
    EXPECT_EQ(pTable[nBytes - 1], 0xA5);
    freeTable(pTable);
  }
  // Rounding SIZE_MAX up would wrap to a tiny size, so a careless sum could succeed here.
  // PTRDIFF_MAX + 1 leaves room for rounding but is larger than any object may be. Both must give
  // null.
  EXPECT_EQ(allocateTable(SIZE_MAX), nullptr);
  EXPECT_EQ(allocateTable(std::size_t(PTRDIFF_MAX) + 1), nullptr);
  freeTable(nullptr);
}

}  // namespace
