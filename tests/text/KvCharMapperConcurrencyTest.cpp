// Conversions, big font lookups, map file changes and cleanup on several threads at once.
#include <gtest/gtest.h>

#include "QxTestHost.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "CodePageConvert.h"
#include "text/KvCharMapper.h"

using qxtest::toNarrow;
using qxtest::toWide;

namespace {

TEST(KvCharMapperConcurrency, SharedStateUnderOneLock)
{
  qxtest::RuntimeScope runtime;  // the map file is opened through the host services
  const KvString mapFile(u"" QX_TEXT_TEST_DATA "/test.charmap");
  const std::u16string latin = u"Gr\u00F6\u00DFe \u00E9\u4E2D";
  const std::string latinNarrow =
      "Gr\xF6\xDF"
      "e \xE9\\U+4E2D";
  const std::u16string japanese = u"\u65E5\u672C\u8A9E abc";
  const std::string japaneseNarrow = toNarrow(CP_ANSI_932, japanese);
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 6; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 300; ++i) {
        const int step = (i + t) % 6;
        if (step == 0 && t == 0) {
          // Map file churn and cleanup: none of the checks below depends on the map file.
          if (i % 12 == 0)
            kvCleanupCodepageMapper();
          else
            (void)KvCharMapper::initialize((i / 6) % 2 ? mapFile : KvString());  // the race is under test
        } else if (step == 1) {
          failures += toNarrow(CP_ANSI_1252, latin) != latinNarrow;
          failures += toWide(CP_ANSI_1252, latinNarrow) != latin;
        } else if (step == 2) {
          failures += toNarrow(CP_DOS932, japanese) != japaneseNarrow;
          failures += toWide(CP_ANSI_932, japaneseNarrow) != japanese;
        } else if (step == 3) {
          KvCharMapper::addBigFontWithIndex(KvString(u"added.shx"), 3);
          failures += KvCharMapper::getCpByBigFont(KvString(u"c:\\fonts\\whgtxt")) != CP_ANSI_949;
        } else if (step == 4) {
          KvChar code = 0;
          failures += KvCharMapper::unicodeToCodepage(u'\uAC00', CP_ANSI_949, code) != eOk || code != 0xB0A1;
          failures += !KvCharMapper::isLeadByte(0x81, CP_ANSI_936);
        } else {
          // Map file tables may or may not be loaded at this moment; either answer is whole.
          const std::string narrow = toNarrow(CP_ANSI_1252, u"\u0416");
          failures += narrow != "\x8F" && narrow != "\\U+0416";
          (void)KvCharMapper::mapFile();
          (void)KvCharMapper::isConversionSupported(CP_ANSI_1258);
        }
      }
    });
  }
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(failures.load(), 0);
  kvCleanupCodepageMapper();
}

}  // namespace
