// The examples of docs/units.md, which shows them verbatim (docs.GuideExamples checks that it does).
#include <gtest/gtest.h>

#include <cmath>

#include "error/KvError.h"
#include "units/KvUnitsFormatter.h"

namespace {

using F = KvUnitsFormatter;

TEST(UnitsGuide, DistancesInEveryStyle)
{
  // value, style, precision, dimzin (zero suppression), unitMode, decimal and thousands separators
  EXPECT_EQ(F::formatL(15.5, F::kDecimal, 2, 0, 0, 0, 0), KvString(u"15.50"));
  EXPECT_EQ(F::formatL(15.5, F::kEngineering, 2, 0, 0, 0, 0), KvString(u"1'-3.50\""));
  EXPECT_EQ(F::formatL(15.5, F::kArchitectural, 1, 0, 0, 0, 0), KvString(u"1'-3 1/2\""));
  EXPECT_EQ(F::formatL(2.75, F::kFractional, 2, 0, 0, 0, 0), KvString(u"2 3/4"));
  EXPECT_EQ(F::formatL(12345.678, F::kScientific, 3, 0, 0, 0, 0), KvString(u"1.235E+04"));
}

TEST(UnitsGuide, ZeroSuppressionAndSeparators)
{
  EXPECT_EQ(F::formatL(0.5, F::kDecimal, 4, 0, 0, 0, 0), KvString(u"0.5000"));
  EXPECT_EQ(F::formatL(0.5, F::kDecimal, 4, 8, 0, 0, 0), KvString(u"0.5"));  // bit 3: no trailing zeros
  EXPECT_EQ(F::formatL(0.5, F::kDecimal, 4, 12, 0, 0, 0), KvString(u".5"));  // bit 2: no leading zero
  EXPECT_EQ(F::formatL(0.5, F::kDecimal, 4, 0, 0, u',', 0), KvString(u"0,5000"));
  EXPECT_EQ(F::formatL(12, F::kEngineering, 2, 0, 0, 0, 0), KvString(u"1'"));         // zero inches dropped
  EXPECT_EQ(F::formatL(12, F::kEngineering, 2, 3, 0, 0, 0), KvString(u"1'-0.00\""));  // and shown
}

TEST(UnitsGuide, InputFormReadsBack)
{
  const KvString text = F::formatL(15.5, F::kArchitectural, 1, 0, 1, 0, 0);  // unitMode 1: input form
  EXPECT_EQ(text, KvString(u"1'3-1/2\""));
  EXPECT_EQ(F::unformatL(text), 15.5);
  EXPECT_THROW(F::unformatL(KvString(u"one foot")), KvError);  // code 5, eInvalidInput
}

TEST(UnitsGuide, AreasAndAngles)
{
  const double pi = std::acos(-1.0);
  EXPECT_EQ(F::formatArea(288, F::kArchitectural, 2, 0, 0, 0, 0), KvString(u"288.00 sq. in. (2.00 sq. ft.)"));
  EXPECT_EQ(F::formatA(pi / 4, F::kDegrees, 2, 0, 0, 0), KvString(u"45.00"));
  EXPECT_EQ(F::formatA(pi / 4, F::kDegMinSec, 4, 0, 0, 0), KvString(u"45d0'0\""));
  EXPECT_EQ(F::formatA(pi / 4, F::kSurveyors, 0, 0, 0, 0), KvString(u"N 45d E"));
  EXPECT_EQ(F::formatA(pi, F::kGrads, 0, 0, 0, 0), KvString(u"200g"));
}

}  // namespace
