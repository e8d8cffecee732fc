// KvTimeStamp: values from raw fields, setters, arithmetic, packed values, zone conversions and
// strftime with arbitrary formats. Time zone UTC, so that local and universal time agree and
// packed values are exact. Dates are read within the years 1801 to 2099, outside which every day
// reads as 1 January 1601. Checked: valid dates and times read back, arithmetic undoes itself,
// packed values read back, zone conversions change nothing here, strftime never exceeds its
// limit, and every setter either takes its value or throws code 145 and changes nothing.
#include <stdlib.h>
#include <time.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzInput.h"
#include "error/KvError.h"
#include "units/KvTimeStamp.h"

namespace {

bool isLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysIn(int month, int year)
{
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeap(year) ? 29 : days[month - 1];
}

// Runs a setter that either succeeds or throws code 145 leaving the value as it was.
template <class F>
bool setOrRefuse(KvTimeStamp& value, F&& set)
{
  const KvTimeStamp before = value;
  try {
    set();
    return true;
  } catch (const KvError& error) {
    QX_FUZZ_CHECK(error.code() == 145);
    QX_FUZZ_CHECK(value == before);
    return false;
  }
}

void checkDateAndTime(qxfuzz::FuzzInput& in, KvTimeStamp& value)
{
  const std::int16_t month = static_cast<std::int16_t>(in.u16());
  const std::int16_t day = static_cast<std::int16_t>(in.u16());
  const std::int16_t year = static_cast<std::int16_t>(in.u16());
  const bool bTaken = setOrRefuse(value, [&] { value.setDate(month, day, year); });
  QX_FUZZ_CHECK(bTaken == (month >= 1 && month <= 12 && day >= 1 && day <= 31 && year > 0));
  if (bTaken && day <= daysIn(month, year) && year >= 1801 && year <= 2099) {
    std::int16_t m, d, y;
    value.getDate(m, d, y);
    QX_FUZZ_CHECK(m == month && d == day && y == year);
  }
  const std::int16_t hour = static_cast<std::int16_t>(in.byte() % 26);
  const std::int16_t minute = static_cast<std::int16_t>(in.byte() % 62);
  const std::int16_t second = static_cast<std::int16_t>(in.byte() % 62);
  const std::int16_t msec = static_cast<std::int16_t>(in.u16() % 1002);
  // setTime sets its fields one after the other: a bad one throws after the earlier ones are set.
  const std::uint32_t julianDay = value.julianDay();
  try {
    value.setTime(hour, minute, second, msec);
    std::int16_t h, mi, s, ms;
    value.getTime(h, mi, s, ms);
    QX_FUZZ_CHECK(h == hour && mi == minute && s == second && ms == msec);
  } catch (const KvError& error) {
    QX_FUZZ_CHECK(error.code() == 145 && (hour > 23 || minute > 59 || second > 59 || msec > 999));
  }
  QX_FUZZ_CHECK(value.julianDay() == julianDay);
}

void checkArithmetic(qxfuzz::FuzzInput& in, const KvTimeStamp& value)
{
  KvTimeStamp other;
  // Sums that stay within 32 bits of days.
  other.setJulianDate(in.u32() >> 2, in.u32() % 86400000u);
  if (value.julianDay() < 0x40000000u && value.msecsPastMidnight() < 86400000u) {
    QX_FUZZ_CHECK((value + other) - other == value);
    QX_FUZZ_CHECK((value + other) >= value);
  }
}

void checkPacked(qxfuzz::FuzzInput& in)
{
  // Seconds within the years a time stamp reads as dates (1801 to 2099; outside them every day
  // reads as 1 January 1601).
  constexpr std::int64_t kFirst = -5333126400;  // 1801-01-01 00:00:00
  constexpr std::uint64_t kSpan = 9435571200;   // to 2100-01-01
  const std::int64_t seconds = kFirst + static_cast<std::int64_t>((std::uint64_t{in.u32()} * kSpan) >> 32);
  KvTimeStamp value;
  value.setPackedValue(seconds);
  const std::int64_t packed = value.packedValue();
  QX_FUZZ_CHECK(packed == -1 || packed == seconds);
  KvTimeStamp converted = value;
  converted.localToUniversal();
  QX_FUZZ_CHECK(converted == value);
  converted.universalToLocal();
  QX_FUZZ_CHECK(converted == value);
}

void checkFormat(qxfuzz::FuzzInput& in, const KvTimeStamp& value)
{
  std::u16string format;
  const std::size_t n = in.below(40);
  static const char16_t alphabet[] = u"%aAbBcdHIjmMpSUwWxXyYZ%EO#-_0123456789 \u00e9";
  for (std::size_t i = 0; i < n; ++i)
    format += alphabet[in.byte() % (sizeof(alphabet) / sizeof(alphabet[0]) - 1)];
  KvString result(u"unchanged");
  value.strftime(KvString(format.data(), static_cast<int>(format.size())), result);
  QX_FUZZ_CHECK(result.getLength() <= 255);
  if (format.empty())
    QX_FUZZ_CHECK(result == KvString(u"unchanged"));
  KvString text;
  value.ctime(text);
  QX_FUZZ_CHECK(text.getLength() <= 64);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
  static const bool bUtc = [] {
    setenv("TZ", "UTC", 1);
    tzset();
    return true;
  }();
  (void)bUtc;
  qxfuzz::FuzzInput in(pData, nSize);
  KvTimeStamp value;
  value.setJulianDate(in.u32(), in.u32());
  while (!in.empty()) {
    switch (in.byte() % 6) {
      case 0: checkDateAndTime(in, value); break;
      case 1: checkArithmetic(in, value); break;
      case 2: checkPacked(in); break;
      case 3: checkFormat(in, value); break;
      case 4: {
        const std::int16_t field = static_cast<std::int16_t>(in.u16());
        switch (in.byte() % 7) {
          case 0: setOrRefuse(value, [&] { value.setMonth(field); }); break;
          case 1: setOrRefuse(value, [&] { value.setDay(field); }); break;
          case 2: setOrRefuse(value, [&] { value.setYear(field); }); break;
          case 3: setOrRefuse(value, [&] { value.setHour(field); }); break;
          case 4: setOrRefuse(value, [&] { value.setMinute(field); }); break;
          case 5: setOrRefuse(value, [&] { value.setSecond(field); }); break;
          default: setOrRefuse(value, [&] { value.setMillisecond(field); }); break;
        }
        QX_FUZZ_CHECK(value.weekday() >= 0 && value.weekday() <= 6);
        break;
      }
      default: {
        double fraction = 0;
        std::uint64_t bits = std::uint64_t{in.u32()} << 32 | in.u32();
        std::memcpy(&fraction, &bits, sizeof(fraction));
        const KvTimeStamp before = value;
        value.setJulianFraction(fraction);
        if (!(fraction >= 0) || fraction >= 4294967296.0)
          QX_FUZZ_CHECK(value == before);
        break;
      }
    }
  }
  return 0;
}
