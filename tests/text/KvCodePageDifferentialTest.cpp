// The Linux conversions against the system conversions of Windows, recorded under Wine by
// tools/codepage-snapshot into data/codepages-windows.txt. Every difference found is in
// data/codepages-differences.txt, each kind decided in docs/text.md; a new difference, or
// one that went away, fails. QX_WRITE_DIFFERENCES=<file> writes the differences found instead.
// Codes and units in the data are hexadecimal, read with or without a 0x prefix (a few carry one).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "text/KvCharMapper.h"
#include "text/KvString.h"

namespace {

// The case pairs of the system: unit to its upper (or lower) case, for the units that change.
struct CaseSnapshot {
  std::map<unsigned, unsigned> upper;
  std::map<unsigned, unsigned> lower;
};

struct Snapshot {
  unsigned codePage = 0;
  bool lead[256] = {};
  std::map<unsigned, unsigned> decoded;  // code to unit
};

std::vector<Snapshot> readSnapshots(const std::string& path, CaseSnapshot& cases)
{
  std::vector<Snapshot> pages;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string tag;
    words >> tag;
    if (tag == "cp") {
      pages.emplace_back();
      words >> pages.back().codePage;
    } else if (tag == "lead") {
      std::string range;
      while (words >> range) {
        const unsigned first = std::stoul(range.substr(0, 2), nullptr, 16);
        const unsigned last = std::stoul(range.substr(3, 2), nullptr, 16);
        for (unsigned b = first; b <= last; ++b)
          pages.back().lead[b] = true;
      }
    } else if (tag == "upper" || tag == "lower") {
      unsigned unit = 0, other = 0, count = 0;
      words >> std::hex >> unit >> other >> std::dec >> count;
      for (unsigned i = 0; i < count; ++i)
        (tag == "upper" ? cases.upper : cases.lower)[unit + i] = other + i;
    } else if (tag == "map") {
      unsigned code = 0, unit = 0, count = 0;
      words >> std::hex >> code >> unit >> std::dec >> count;
      for (unsigned i = 0; i < count; ++i)
        pages.back().decoded[code + i] = unit + i;
    }
  }
  return pages;
}

// One line per run of codes that differ the same way: "<cp> <kind> <first>-<last>", the kinds
// lead (the lead-byte sets differ), windows-only (Windows decodes, Linux has no character),
// linux-only, and other (both decode, to different units).
std::string differences(const std::vector<Snapshot>& pages)
{
  std::ostringstream out;
  for (const Snapshot& page : pages) {
    const KvCodePageId id = KvCharMapper::ansiCpToDwgCp(page.codePage);
    std::string runKind;
    unsigned runFirst = 0, runLast = 0;
    auto flush = [&] {
      if (!runKind.empty())
        out << page.codePage << ' ' << runKind << ' ' << std::hex << runFirst << '-' << runLast << std::dec << '\n';
      runKind.clear();
    };
    auto note = [&](unsigned code, const std::string& kind) {
      if (kind == runKind && code == runLast + 1) {
        runLast = code;
        return;
      }
      flush();
      if (!kind.empty()) {
        runKind = kind;
        runFirst = runLast = code;
      }
    };
    for (unsigned b = 0; b < 256; ++b)
      note(b, KvCharMapper::isLeadByte(static_cast<unsigned char>(b), id) != page.lead[b] ? "lead" : "");
    flush();
    for (unsigned code = 0; code < 0x10000; ++code) {
      if ((code <= 0xFF && page.lead[code]) || (code > 0xFF && !page.lead[code >> 8]))
        continue;
      KvChar ch = 0;
      const bool linux = KvCharMapper::codepageToUnicode(static_cast<KvChar>(code), id, ch) == eOk;
      const auto found = page.decoded.find(code);
      const bool windows = found != page.decoded.end();
      std::string kind;
      if (windows && !linux)
        kind = "windows-only";
      else if (linux && !windows)
        kind = "linux-only";
      else if (linux && windows && ch != found->second)
        kind = "other";
      note(code, kind);
    }
    flush();
  }
  return out.str();
}

// "case <upper|lower> <first>-<last>" for each run of units whose case differs from the system's.
std::string caseDifferences(const CaseSnapshot& cases)
{
  std::ostringstream out;
  for (const bool upper : {true, false}) {
    const std::map<unsigned, unsigned>& system = upper ? cases.upper : cases.lower;
    unsigned first = 0, last = 0;
    bool open = false;
    for (unsigned unit = 1; unit < 0x10000; ++unit) {
      if (unit >= 0xD800 && unit <= 0xDFFF)
        continue;
      KvString text(static_cast<KvChar>(unit), 1);
      upper ? text.makeUpper() : text.makeLower();
      const auto found = system.find(unit);
      const unsigned expected = found != system.end() ? found->second : unit;
      const bool differs = text[0] != expected;
      if (differs && open && unit == last + 1) {
        last = unit;
        continue;
      }
      if (open)
        out << "case " << (upper ? "upper " : "lower ") << std::hex << first << '-' << last << std::dec << '\n';
      open = differs;
      first = last = unit;
    }
    if (open)
      out << "case " << (upper ? "upper " : "lower ") << std::hex << first << '-' << last << std::dec << '\n';
  }
  return out.str();
}

std::string readFile(const std::string& path)
{
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(KvCodePageDifferential, LinuxConvertsAsWindowsButForTheDecidedDifferences)
{
  CaseSnapshot cases;
  const std::vector<Snapshot> pages = readSnapshots(QX_TEXT_TEST_DATA "/codepages-windows.txt", cases);
  ASSERT_EQ(pages.size(), 38u);
  ASSERT_GT(cases.upper.size(), 1000u);
  const std::string found = differences(pages) + caseDifferences(cases);
  if (const char* pWrite = std::getenv("QX_WRITE_DIFFERENCES")) {
    std::ofstream(pWrite) << found;
    GTEST_SKIP() << "written to " << pWrite;
  }
  EXPECT_EQ(found, readFile(QX_TEXT_TEST_DATA "/codepages-differences.txt"));
}

}  // namespace
