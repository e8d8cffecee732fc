// The built-in single-byte tables against iconv, and whole-text conversion (through the mapper's
// caches) against the per-character algorithm for every code unit of every single-byte code page.
#include "text/KvCodePageTables.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "CodePageConvert.h"
#include "CodePageOracle.h"
#include "text/KvCharMapper.h"

namespace {

struct TableCase {
  int id;
  const char* oracle;  // the iconv name of the current edition
  // Positions where the edition before the euro sign differs from it: byte and expected value.
  std::map<int, KvChar> editionChanges;
};

const std::vector<TableCase>& tableCases()
{
  static const std::vector<TableCase> cases = {
      {2, "ISO-8859-1", {}},
      {3, "ISO-8859-2", {}},
      {4, "ISO-8859-3", {}},
      {5, "ISO-8859-4", {}},
      {6, "ISO-8859-5", {}},
      {7, "ISO-8859-6", {}},
      // The 2003 edition added the euro and drachma signs and the ypogegrammeni.
      {8, "ISO-8859-7", {{0xA4, 0}, {0xA5, 0}, {0xAA, 0}}},
      {9, "ISO-8859-8", {}},
      {10, "ISO-8859-9", {}},
      {11, "IBM437", {}},
      {12, "IBM850", {}},
      {13, "IBM852", {}},
      {14, "IBM855", {}},
      {15, "IBM857", {}},
      {16, "IBM860", {}},
      {17, "IBM861", {}},
      {18, "IBM863", {}},
      {19, "IBM864", {}},
      {20, "IBM865", {}},
      {21, "IBM869", {}},
      // The currency sign before the euro; the increment sign and the logo as Python's codecs
      // have them (the C library has the Greek capital delta and a private-use value).
      {23, "MACINTOSH", {{0xDB, 0x00A4}, {0xC6, 0x2206}, {0xF0, 0xF8FF}}},
      {27, "IBM866", {}},
      {28, "CP1250", {{0x80, 0}}},
      {29, "CP1251", {{0x88, 0}}},
      // The euro sign and the two letters with caron came in one revision.
      {30, "CP1252", {{0x80, 0}, {0x8E, 0}, {0x9E, 0}}},
      {32, "CP1253", {{0x80, 0}}},
      {33, "CP1254", {{0x80, 0}}},
      {34, "CP1255", {{0x80, 0}}},
      {35, "CP1256", {{0x80, 0}}},
      {36, "CP1257", {{0x80, 0}}},
      {37, "CP874", {{0x80, 0}}},
      {38, "CP932", {}},  // single bytes only: the lead bytes hold 0
  };
  return cases;
}

TEST(KvCodePageTables, EveryTableMatchesIconvOutsideTheEditionChanges)
{
  int tables = 0;
  for (int id = 0; id < 45; ++id) {
    const KvChar* pTable = kvcodepage::builtinTable(id);
    if (id == 0 || id == 43) {
      ASSERT_NE(pTable, nullptr);
      for (int i = 0; i < 128; ++i)
        EXPECT_EQ(pTable[i], 0);
      continue;
    }
    const TableCase* pCase = nullptr;
    for (const TableCase& c : tableCases())
      if (c.id == id)
        pCase = &c;
    if (pCase == nullptr) {
      EXPECT_EQ(pTable, nullptr) << id;
      continue;
    }
    ASSERT_NE(pTable, nullptr) << id;
    ++tables;
    qxtest::Decoder decoder(pCase->oracle);
    for (int b = 0x80; b < 0x100; ++b) {
      SCOPED_TRACE(testing::Message() << pCase->oracle << " byte " << std::hex << b);
      const auto change = pCase->editionChanges.find(b);
      std::u16string value;
      const bool converts = qxtest::oracleDecode(pCase->oracle, std::string(1, static_cast<char>(b)), value);
      if (change != pCase->editionChanges.end()) {
        EXPECT_EQ(pTable[b - 0x80], change->second);
        ASSERT_TRUE(converts);  // the change list names only positions the current edition fills
        EXPECT_NE(value[0], change->second);
      } else if (converts && value.size() == 1) {
        EXPECT_EQ(pTable[b - 0x80], value[0]);
      } else {
        EXPECT_EQ(pTable[b - 0x80], 0);
      }
    }
  }
  EXPECT_EQ(tables, static_cast<int>(tableCases().size()));
}

class KvCodePageCaches : public testing::TestWithParam<int> {};

std::string expectedNarrow(KvCodePageId id, KvChar ch)
{
  if (ch < 128)
    return std::string(1, static_cast<char>(ch));
  KvChar code = 0;
  if (KvCharMapper::unicodeToCodepage(ch, id, code) == eOk) {
    std::string out;
    if (code > 0xFF)
      out += static_cast<char>(code >> 8);
    out += static_cast<char>(code & 0xFF);
    return out;
  }
  char escape[8];
  std::snprintf(escape, sizeof escape, "\\U+%04X", static_cast<unsigned>(ch));
  return escape;
}

TEST_P(KvCodePageCaches, WholeTextEqualsThePerCharacterAlgorithm)
{
  const KvCodePageId id = static_cast<KvCodePageId>(GetParam());
  // One text of every code unit fills the caches; then each unit alone must give what the
  // uncached per-character algorithm gives.
  std::u16string every;
  for (unsigned u = 1; u < 0x10000; ++u)
    every += static_cast<char16_t>(u);
  const std::string bulk = qxtest::toNarrow(id, every);
  std::string expectedBulk;
  for (unsigned u = 1; u < 0x10000; ++u) {
    const KvChar ch = static_cast<KvChar>(u);
    const std::string expected = expectedNarrow(id, ch);
    expectedBulk += expected;
    ASSERT_EQ(qxtest::toNarrow(id, std::u16string(1, ch)), expected) << std::hex << u;
  }
  EXPECT_EQ(bulk, expectedBulk);

  std::string bytes;
  for (int b = 1; b < 256; ++b)
    bytes += static_cast<char>(b);
  const std::u16string bulkWide = qxtest::toWide(id, bytes);
  std::u16string expectedWide;
  for (int b = 1; b < 256; ++b) {
    // Bytes below 128 are their characters in every code page's text.
    KvChar ch = static_cast<KvChar>(b);
    const bool converted =
        b < 128 || (KvCharMapper::codepageToUnicode(static_cast<KvChar>(b), id, ch) == eOk && ch != 0 && ch != u'?');
    const KvChar expected = converted ? ch : static_cast<KvChar>(b);
    expectedWide += expected;
    ASSERT_EQ(qxtest::toWide(id, std::string(1, static_cast<char>(b))), std::u16string(1, expected)) << b;
  }
  EXPECT_EQ(bulkWide, expectedWide);
}

INSTANTIATE_TEST_SUITE_P(SingleByte, KvCodePageCaches,
                         testing::Values(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                                         23, 27, 28, 29, 30, 32, 33, 34, 35, 36, 37, 43, 44));

}  // namespace
