/*
 * Checks KvTimeStamp, a day number plus milliseconds past midnight, against a separately computed
 * calendar, hand-worked numbers and the C library. Most tests build values with stamp, which goes
 * through the checking setters, or with raw, which stores both numbers as given, and read dates
 * back through dateOf. Tests that depend on the time zone or the current time first create a
 * ClockScope and then call setZone, because both the zone and the clock hook are state of the
 * whole process. Case tables are walked under SCOPED_TRACE, so a failure names its case.
 */
#include "units/KvTimeStamp.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <string>

#include "QxProcessScopes.h"
#include "QxTestSupport.h"
#include "QxTestSystem.h"
#include "error/KvError.h"

namespace {

// Fixes the process's time zone; the test's ClockScope puts it back.
void setZone(const char* zone) { qxtest::setTimeZone(zone); }

// The time zone and the local-time hook, as a test found them; the test starts with the built-in
// clock not yet installed.
struct ClockScope {
  const qxtest::EnvironmentScope zone{"TZ"};
  // Null makes the next request for the current time install the built-in clock, which
  // BuiltInClock relies on. HostClock stores its own function over the null.
  const qxtest::AtomicScope<KvLocalTimeFunc> hook{g_pLocalTimeFunc, nullptr};
};

// Passes only if f throws a KvError with the code eInvalidDateTime. A normal return is recorded as
// a failure without ending the test, and an exception of another type is not caught here, so it
// reaches the test framework.
template <typename F>
void expectInvalidDateTime(F f)
{
  try {
    f();
    ADD_FAILURE() << "no error";
  } catch (const KvError& e) {
    EXPECT_EQ(e.code(), eInvalidDateTime);
  }
}

struct Date {
  int month, day, year;
};

// Reads the date in one call and again field by field, so each test that uses it also checks that
// the two ways agree. The checks must stay EXPECT, because a fatal ASSERT cannot be used in a
// function that returns a value.
Date dateOf(const KvTimeStamp& t)
{
  std::int16_t m = 0, d = 0, y = 0;
  t.getDate(m, d, y);
  EXPECT_EQ(t.month(), m);
  EXPECT_EQ(t.day(), d);
  EXPECT_EQ(t.year(), y);
  return {m, d, y};
}

// The int parameters spare callers the casts, but each value must fit 16 bits or the narrowing
// changes it. Bad fields throw from the setters, so this helper cannot build a time of 24:00 or
// beyond; raw does that.
KvTimeStamp stamp(int month, int day, int year, int hour = 0, int minute = 0, int second = 0, int ms = 0)
{
  KvTimeStamp t;
  t.setDate(static_cast<std::int16_t>(month), static_cast<std::int16_t>(day), static_cast<std::int16_t>(year));
  t.setTime(static_cast<std::int16_t>(hour), static_cast<std::int16_t>(minute), static_cast<std::int16_t>(second),
            static_cast<std::int16_t>(ms));
  return t;
}

// A macro rather than a function, so that a failure is reported at the line of the test using it.
// The argument t is evaluated several times and must have no side effects.
#define EXPECT_STAMP(t, m, d, y, h, mi, s, ms) \
  do {                                         \
    const Date date_ = dateOf(t);              \
    EXPECT_EQ(date_.month, m);                 \
    EXPECT_EQ(date_.day, d);                   \
    EXPECT_EQ(date_.year, y);                  \
    EXPECT_EQ((t).hour(), h);                  \
    EXPECT_EQ((t).minute(), mi);               \
    EXPECT_EQ((t).second(), s);                \
    EXPECT_EQ((t).millisecond(), ms);          \
  } while (0)

// Kept apart from the class under test, so that the walk below compares two independent calendars.
// 1900 is not a leap year, being divisible by 100 but not by 400, while 2000 is.
bool isLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, since it indexes the table directly after subtracting one.
int daysIn(int month, int year)
{
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

// Walks the calendar one day at a time from 1 January 1970 (Julian day 2440588, a Thursday) to the
// ends of the supported years, and checks both conversions and the weekday for every day.
TEST(KvTimeStamp, JulianDaysOfEveryDayFrom1801To2099)
{
  // The two passes share the starting day and together cover the whole range. The checks inside
  // are ASSERT, as one wrong day would otherwise be followed by a failure for nearly every later
  // one.
  for (int direction : {1, -1}) {
    int month = 1, day = 1, year = 1970, weekday = 4;
    std::int64_t julian = 2440588;
    while (year >= 1801 && year <= 2099) {
      KvTimeStamp t;
      t.setDate(static_cast<std::int16_t>(month), static_cast<std::int16_t>(day), static_cast<std::int16_t>(year));
      ASSERT_EQ(t.julianDay(), julian) << month << "/" << day << "/" << year;
      const Date back = dateOf(t);
      ASSERT_TRUE(back.month == month && back.day == day && back.year == year) << julian;
      ASSERT_EQ(t.weekday(), weekday) << julian;
      julian += direction;
      // Adding 7 first keeps the remainder from going negative on the way back: from Sunday, (0 +
      // 7 - 1) % 7 gives 6, Saturday.
      weekday = (weekday + 7 + direction) % 7;
      if (direction > 0) {
        if (++day > daysIn(month, year)) {
          day = 1;
          if (++month > 12)
            month = 1, ++year;
        }
      } else if (--day < 1) {
        if (--month < 1)
          month = 12, --year;
        // Runs after month and year have moved back, so it takes the length of the month being
        // entered: from 1 March 2000 it gives 29 February.
        day = year >= 1 ? daysIn(month, year) : 1;
      }
    }
  }
}

TEST(KvTimeStamp, DatesOutsideTheSupportedYears)
{
  KvTimeStamp t;
  // Day number 0 is a special case: it reads as Monday, 1 January 1990, not as the 1601 date that
  // other day numbers outside the range give.
  const Date zero = dateOf(t);
  EXPECT_TRUE(zero.month == 1 && zero.day == 1 && zero.year == 1990);
  EXPECT_EQ(t.weekday(), 1);

  const std::uint32_t first1801 = 2378862;  // 1 January 1801
  const std::uint32_t last2099 = 2488069;   // 31 December 2099
  EXPECT_EQ(dateOf(stamp(1, 1, 1801)).year, 1801);
  EXPECT_EQ(stamp(1, 1, 1801).julianDay(), first1801);
  EXPECT_EQ(stamp(12, 31, 2099).julianDay(), last2099);
  // The first two values lie just outside each end of the range. Those with the top bit set would
  // turn negative if the day were handled as a signed 32-bit number.
  for (std::uint32_t julian : {first1801 - 1, last2099 + 1, std::uint32_t{1}, std::uint32_t{0x7FFFFFFF},
                               std::uint32_t{0x80000000u}, std::uint32_t{0xFFFFFFFFu}}) {
    SCOPED_TRACE(julian);
    t.setJulianDay(julian);
    const Date d = dateOf(t);
    EXPECT_TRUE(d.month == 1 && d.day == 1 && d.year == 1601);
  }
}

TEST(KvTimeStamp, SetDateChecksAndKeepsTheTime)
{
  KvTimeStamp t = stamp(6, 15, 2001, 12, 34, 56, 789);
  const KvTimeStamp before = t;
  // Each entry breaks at least one limit: month 1 to 12, day 1 to 31, year 1 or more. The
  // comparison after each attempt shows that a rejected date leaves the old date and time whole.
  const Date bad[] = {{0, 1, 2001}, {13, 1, 2001}, {1, 0, 2001}, {1, 32, 2001}, {1, 1, 0}, {1, 1, -1}, {-1, -1, -1}};
  for (const Date& d : bad) {
    SCOPED_TRACE(std::to_string(d.month) + "/" + std::to_string(d.day) + "/" + std::to_string(d.year));
    expectInvalidDateTime([&] {
      t.setDate(static_cast<std::int16_t>(d.month), static_cast<std::int16_t>(d.day),
                static_cast<std::int16_t>(d.year));
    });
    EXPECT_EQ(t, before);
  }
  // A day up to 31 is accepted for any month and runs on into the next one. February 2001 has 28
  // days, so the 31st becomes 3 March; in 2000 it has 29, which gives 2 March.
  t.setDate(2, 31, 2001);
  EXPECT_STAMP(t, 3, 3, 2001, 12, 34, 56, 789);
  t.setDate(2, 31, 2000);
  EXPECT_STAMP(t, 3, 2, 2000, 12, 34, 56, 789);
  // The earliest and latest years the field takes are accepted; they read back as 1601.
  t.setDate(1, 1, 1);
  EXPECT_EQ(dateOf(t).year, 1601);
  t.setDate(12, 31, 32767);
  EXPECT_EQ(dateOf(t).year, 1601);
}

TEST(KvTimeStamp, SingleDateFields)
{
  // Each setter replaces one field and takes the other two from the date as it reads, not from the
  // stored number. So day 2378861, which reads as 1 January 1601, becomes 1 March 1601 when its
  // month is set to 3.
  const struct {
    const char* name;
    std::uint32_t julian;
    char field;
    int value;
    Date expected;
  } cases[] = {
      {"month", 2440588, 'm', 5, {5, 1, 1970}},
      {"day", 2440588, 'd', 20, {1, 20, 1970}},
      {"year", 2440588, 'y', 2024, {1, 1, 2024}},
      {"day beyond the month", stamp(2, 10, 2001).julianDay(), 'd', 31, {3, 3, 2001}},
      {"month of a zero value reads 1990", 0, 'm', 7, {7, 1, 1990}},
      {"day of a zero value", 0, 'd', 9, {1, 9, 1990}},
      {"month of a day before 1801", 2378861, 'm', 3, {3, 1, 1601}},
      {"year of a day after 2099", 2488070, 'y', 2000, {1, 1, 2000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KvTimeStamp t;
    // The odd time of 1234 ms is there to show that changing a date field leaves the time alone.
    t.setJulianDate(c.julian, 1234);
    const auto v = static_cast<std::int16_t>(c.value);
    if (c.field == 'm')
      t.setMonth(v);
    else if (c.field == 'd')
      t.setDay(v);
    else
      t.setYear(v);
    const Date d = dateOf(t);
    // A year before 1801 reads as 1601 again, so compare the day number for that one.
    if (c.expected.year >= 1801 && c.expected.year <= 2099) {
      EXPECT_TRUE(d.month == c.expected.month && d.day == c.expected.day && d.year == c.expected.year)
          << d.month << "/" << d.day << "/" << d.year;
    } else {
      EXPECT_EQ(t.julianDay(), stamp(c.expected.month, c.expected.day, c.expected.year).julianDay());
    }
    EXPECT_EQ(t.msecsPastMidnight(), 1234u);
  }

  KvTimeStamp t = stamp(6, 15, 2001);
  const KvTimeStamp before = t;
  expectInvalidDateTime([&] { t.setMonth(13); });
  expectInvalidDateTime([&] { t.setMonth(0); });
  expectInvalidDateTime([&] { t.setDay(0); });
  expectInvalidDateTime([&] { t.setDay(32); });
  expectInvalidDateTime([&] { t.setYear(0); });
  expectInvalidDateTime([&] { t.setYear(-5); });
  EXPECT_EQ(t, before);
}

TEST(KvTimeStamp, TimeFieldsReadTheRawMilliseconds)
{
  KvTimeStamp t;
  // 3723004 is 1 * 3600000 + 2 * 60000 + 3 * 1000 + 4, that is 01:02:03.004.
  t.setMsecsPastMidnight(3723004);
  std::int16_t h = 0, m = 0, s = 0, ms = 0;
  t.getTime(h, m, s, ms);
  EXPECT_TRUE(h == 1 && m == 2 && s == 3 && ms == 4);
  // 90000000 / 3600000 is 25: the hour is not wrapped at 24, and the surplus is not carried into
  // the day.
  t.setMsecsPastMidnight(90000000);
  EXPECT_EQ(t.hour(), 25);
}

TEST(KvTimeStamp, TimeSettersReplaceOnlyTheirField)
{
  // Starting beyond 24 hours shows that setHour removes the whole hour count: setting 3 turns
  // 25:17:42.321 into 03:17:42.321. The other setters must leave the 25 hours standing.
  const std::uint32_t start = 90000000 + 17 * 60000 + 42 * 1000 + 321;  // 25:17:42.321
  const struct {
    char field;
    int value;
    std::uint32_t expected;
  } cases[] = {
      {'h', 3, 3 * 3600000 + 17 * 60000 + 42 * 1000 + 321}, {'h', 0, 17 * 60000 + 42 * 1000 + 321},
      {'m', 59, 90000000 + 59 * 60000 + 42 * 1000 + 321},   {'m', 0, 90000000 + 42 * 1000 + 321},
      {'s', 7, 90000000 + 17 * 60000 + 7 * 1000 + 321},     {'x', 999, 90000000 + 17 * 60000 + 42 * 1000 + 999},
      {'x', 0, 90000000 + 17 * 60000 + 42 * 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, c.field) + std::to_string(c.value));
    KvTimeStamp t;
    t.setJulianDate(42, start);
    const auto v = static_cast<std::int16_t>(c.value);
    // The letter x stands for milliseconds here, as m is taken by minutes.
    switch (c.field) {
      case 'h': t.setHour(v); break;
      case 'm': t.setMinute(v); break;
      case 's': t.setSecond(v); break;
      default: t.setMillisecond(v); break;
    }
    EXPECT_EQ(t.msecsPastMidnight(), c.expected);
    EXPECT_EQ(t.julianDay(), 42u);
  }

  KvTimeStamp t;
  t.setJulianDate(42, start);
  expectInvalidDateTime([&] { t.setHour(24); });
  expectInvalidDateTime([&] { t.setHour(-1); });
  expectInvalidDateTime([&] { t.setMinute(60); });
  expectInvalidDateTime([&] { t.setMinute(-1); });
  expectInvalidDateTime([&] { t.setSecond(60); });
  expectInvalidDateTime([&] { t.setSecond(-1); });
  expectInvalidDateTime([&] { t.setMillisecond(1000); });
  expectInvalidDateTime([&] { t.setMillisecond(INT16_MIN); });
  EXPECT_EQ(t.msecsPastMidnight(), start);
}

TEST(KvTimeStamp, SetTimeSetsTheFieldsInTurn)
{
  KvTimeStamp t;
  t.setJulianDate(7, 0);
  t.setTime(23, 59, 59, 999);
  EXPECT_EQ(t.msecsPastMidnight(), 86399999u);
  EXPECT_EQ(t.julianDay(), 7u);

  // The fields are checked and stored one after another, so a failure keeps those already set. For
  // 10:70:00.000 the hour 10 is stored and the minute 70 throws, which leaves 10:59:59.999. Unlike
  // setDate, a failed setTime can therefore change the value.
  const struct {
    int h, m, s, ms;
    std::uint32_t left;  // what stays after the failure, from 23:59:59.999
  } cases[] = {
      {24, 0, 0, 0, 86399999},
      {10, 70, 0, 0, 10 * 3600000 + 59 * 60000 + 59 * 1000 + 999},
      {10, 20, 60, 0, 10 * 3600000 + 20 * 60000 + 59 * 1000 + 999},
      {1, 2, 3, 1000, 3600000 + 2 * 60000 + 3 * 1000 + 999},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.h) + ":" + std::to_string(c.m) + ":" + std::to_string(c.s) + "." +
                 std::to_string(c.ms));
    t.setJulianDate(7, 86399999);
    expectInvalidDateTime([&] {
      t.setTime(static_cast<std::int16_t>(c.h), static_cast<std::int16_t>(c.m), static_cast<std::int16_t>(c.s),
                static_cast<std::int16_t>(c.ms));
    });
    EXPECT_EQ(t.msecsPastMidnight(), c.left);
    EXPECT_EQ(t.julianDay(), 7u);
  }
}

TEST(KvTimeStamp, JulianFraction)
{
  KvTimeStamp t;
  // The fraction is counted from midnight, so noon, 43200000 of 86400000 ms, reads as exactly .5.
  t.setJulianDate(2440588, 43200000);
  EXPECT_EQ(t.julianFraction(), 2440588.5);
  // The milliseconds are cut off, not rounded. The largest double below 1.0 must give 86399999,
  // since rounding up would yield 86400000, a full day. In the last case .75 of a day is 64800000
  // ms.
  const struct {
    double value;
    std::uint32_t day;
    std::uint32_t ms;
  } cases[] = {
      {2440588.5, 2440588, 43200000},
      {0.0, 0, 0},
      {std::nextafter(1.0, 0.0), 0, 86399999},
      {4294967295.75, 4294967295u, 64800000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    t.setJulianFraction(c.value);
    EXPECT_EQ(t.julianDay(), c.day);
    EXPECT_EQ(t.msecsPastMidnight(), c.ms);
  }
  // Negative values change nothing; so do values the day field cannot hold (and NaN).
  t.setJulianDate(5, 6);
  // -1e-300 must be refused by its sign, as truncating it would give day 0. 4294967296.0 is 2 to
  // the power 32, the first whole number too large for the day field.
  for (double ignored : {-1.0, -1e-300, 4294967296.0, 1e300, std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(ignored);
    t.setJulianFraction(ignored);
    EXPECT_EQ(t.julianDay(), 5u);
    EXPECT_EQ(t.msecsPastMidnight(), 6u);
  }
}

KvTimeStamp raw(std::uint32_t day, std::uint32_t ms)
{
  KvTimeStamp t;
  t.setJulianDate(day, ms);
  return t;
}

TEST(KvTimeStamp, DurationArithmetic)
{
  // Sums are brought back below one day: 90000000 twice is 180000000 ms, or 2 days and 7200000 ms.
  // Two times 0xFFFFFFFF is 8589934590 ms, more than 32 bits hold, and must still give 99 days and
  // 36334590 ms.
  const struct {
    const char* name;
    KvTimeStamp a, b;
    bool add;
    KvTimeStamp expected;
  } cases[] = {
      {"carry into the day", raw(5, 86399999), raw(0, 1), true, raw(6, 0)},
      {"borrow from the day", raw(6, 0), raw(0, 1), false, raw(5, 86399999)},
      {"raw milliseconds beyond a day", raw(0, 90000000), raw(0, 90000000), true, raw(2, 7200000)},
      {"milliseconds near the field's limit", raw(0, 0xFFFFFFFFu), raw(0, 0xFFFFFFFFu), true, raw(99, 36334590)},
      {"dates", raw(2440588, 1000), raw(2440588, 500), false, raw(0, 500)},
      // Beyond the field the day count wraps, and a - b + b gives a back.
      {"day count wraps", raw(0xFFFFFFFFu, 0), raw(1, 0), true, raw(0, 0)},
      {"later subtracted", raw(1, 5), raw(1, 10), false, raw(0xFFFFFFFFu, 86399995)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The operator, its assigning form and the named method must agree, so the working copy is
    // reset to a before each form that changes it.
    KvTimeStamp in = c.a;
    if (c.add) {
      EXPECT_EQ(c.a + c.b, c.expected);
      in += c.b;
      EXPECT_EQ(in, c.expected);
      in = c.a;
      in.add(c.b);
    } else {
      EXPECT_EQ(c.a - c.b, c.expected);
      in -= c.b;
      EXPECT_EQ(in, c.expected);
      in = c.a;
      in.subtract(c.b);
      // Here in holds a - b. Adding b back gives a in its carried form, with any whole days in its
      // milliseconds moved to the day, so the expected value is built that way.
      EXPECT_EQ(in + c.b,
                raw(c.a.julianDay() + c.a.msecsPastMidnight() / 86400000, c.a.msecsPastMidnight() % 86400000));
    }
    EXPECT_EQ(in, c.expected);
  }
}

TEST(KvTimeStamp, Comparison)
{
  const struct {
    KvTimeStamp a, b;
    int order;
  } cases[] = {
      {raw(1, 0), raw(2, 0), -1},          {raw(2, 0), raw(1, 86399999), 1},    {raw(3, 10), raw(3, 11), -1},
      {raw(3, 11), raw(3, 11), 0},         {raw(0x80000000u, 0), raw(1, 0), 1},  // unsigned days
      {raw(1, 0x80000000u), raw(1, 5), 1},                                       // unsigned milliseconds
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.order);
    // The day decides first, and the milliseconds count only between equal days: day 2 at 0 ms is
    // later than day 1 at 86399999 ms.
    EXPECT_EQ(c.a == c.b, c.order == 0);
    EXPECT_EQ(c.a != c.b, c.order != 0);
    EXPECT_EQ(c.a < c.b, c.order < 0);
    EXPECT_EQ(c.a <= c.b, c.order <= 0);
    EXPECT_EQ(c.a > c.b, c.order > 0);
    EXPECT_EQ(c.a >= c.b, c.order >= 0);
  }
}

TEST(KvTimeStamp, SetPackedValue)
{
  const struct {
    std::int64_t seconds;
    KvTimeStamp expected;
  } cases[] = {
      {0, stamp(1, 1, 1970)},
      {86400, stamp(1, 2, 1970)},
      {1234567890, stamp(2, 13, 2009, 23, 31, 30)},
      {4102444799, stamp(12, 31, 2099, 23, 59, 59)},
      // Before 1970 the count names the moment it counts back to.
      {-1, stamp(12, 31, 1969, 23, 59, 59)},
      {-86400 * 365, stamp(1, 1, 1969)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    // Starts from a value with both fields set, to show that the count replaces the day and the
    // milliseconds alike.
    KvTimeStamp t = raw(9, 9);
    t.setPackedValue(c.seconds);
    EXPECT_EQ(t, c.expected);
  }
  // Counts far outside the day field give no meaningful date, but a well-formed value.
  for (std::int64_t extreme : {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()}) {
    SCOPED_TRACE(extreme);
    KvTimeStamp t;
    t.setPackedValue(extreme);
    // The time must stay within a day even for a negative count, where a plain remainder would be
    // negative and turn into a huge unsigned number.
    EXPECT_LT(t.msecsPastMidnight(), 86400000u);
  }
}

TEST(KvTimeStamp, PackedValueReadsLocalStandardTime)
{
  const ClockScope clock;
  setZone("UTC0");
  EXPECT_EQ(stamp(1, 1, 1970).packedValue(), 0);
  // The 999 ms are dropped, as the count is in whole seconds.
  EXPECT_EQ(stamp(2, 13, 2009, 23, 31, 30, 999).packedValue(), 1234567890);
  KvTimeStamp t;
  t.setPackedValue(1234567890);
  EXPECT_EQ(t.packedValue(), 1234567890);

  setZone("JST-9");
  // In this zone notation a negative offset lies east of Greenwich, so 09:00 in JST-9 is midnight
  // universal time and the count is 0.
  EXPECT_EQ(stamp(1, 1, 1970, 9).packedValue(), 0);
  // The daylight-saving flag is clear, so summer dates are read as standard time too.
  setZone("EST5EDT,M3.2.0,M11.1.0");
  EXPECT_EQ(stamp(1, 15, 2009, 12).packedValue(), 1232038800);
  // Noon is taken as 17:00 universal time in July just as in January. With daylight saving it
  // would be 16:00, which is what localToUniversal gives for the same date in ZoneConversions.
  EXPECT_EQ(stamp(7, 1, 2009, 12).packedValue(), 1246467600);
}

TEST(KvTimeStamp, ZoneConversions)
{
  const ClockScope clock;
  // The cases cross a day, a year and a leap day: 23:00 on 28 February 2024 plus 3:30 is 02:30 on
  // the 29th. The odd milliseconds must come through both directions unchanged.
  const struct {
    const char* zone;
    KvTimeStamp local;
    KvTimeStamp universal;
  } cases[] = {
      {"UTC0", stamp(6, 1, 2020, 12, 0, 0, 5), stamp(6, 1, 2020, 12, 0, 0, 5)},
      {"JST-9", stamp(1, 1, 2000, 5, 30, 15, 250), stamp(12, 31, 1999, 20, 30, 15, 250)},
      {"EST5EDT,M3.2.0,M11.1.0", stamp(1, 15, 2009, 12, 0, 0, 1), stamp(1, 15, 2009, 17, 0, 0, 1)},
      {"EST5EDT,M3.2.0,M11.1.0", stamp(7, 1, 2009, 12, 0, 0, 1), stamp(7, 1, 2009, 16, 0, 0, 1)},
      {"EST5EDT,M3.2.0,M11.1.0", stamp(12, 31, 2009, 22, 0, 0, 999), stamp(1, 1, 2010, 3, 0, 0, 999)},
      {"<-0330>3:30", stamp(2, 28, 2024, 23, 0, 0), stamp(2, 29, 2024, 2, 30, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zone);
    setZone(c.zone);
    KvTimeStamp t = c.local;
    t.localToUniversal();
    EXPECT_EQ(t, c.universal);
    t.universalToLocal();
    EXPECT_EQ(t, c.local);
  }
  // Reading a value takes its date as getDate gives it: a zero value is midnight, 1 January 1990.
  setZone("JST-9");
  KvTimeStamp zero;
  zero.localToUniversal();
  EXPECT_EQ(zero, stamp(12, 31, 1989, 15));
}

TEST(KvTimeStamp, Strftime)
{
  const ClockScope clock;
  setZone("UTC0");
  const KvTimeStamp t = stamp(2, 13, 2009, 23, 31, 30, 999);
  const struct {
    const char16_t* format;
    const char16_t* expected;
  } cases[] = {
      {u"%Y-%m-%d %H:%M:%S", u"2009-02-13 23:31:30"},
      {u"%A %a %B %b", u"Friday Fri February Feb"},
      {u"%%%I %p", u"%11 PM"},
      {u"Zeit \u00fc %H \u20ac \U0001F600", u"Zeit \u00fc 23 \u20ac \U0001F600"},
      {u" ", u" "},
      {u"50%", u"50%"},
      {u"unpaired \xD800 %Y", u"unpaired \xFFFD 2009"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(qxtest::utf8(c.format));
    KvString result(u"old");
    t.strftime(c.format, result);
    EXPECT_EQ(result, KvString(c.expected));
  }

  KvString result(u"old");
  t.strftime(KvString(), result);
  // An empty format leaves the result as it was, and so does a text that is too long, so a caller
  // cannot take an unchanged result for an empty one.
  EXPECT_EQ(result, KvString(u"old"));
  // 255 characters and the terminator fit; one more does not.
  const KvString longest(u'x', 255);
  t.strftime(longest, result);
  EXPECT_EQ(result, longest);
  result = u"old";
  t.strftime(KvString(u'x', 256), result);
  EXPECT_EQ(result, KvString(u"old"));
  // The limit counts UTF-16 units, of which a character outside the basic plane takes two.
  KvString pairs;
  // 127 pairs are 254 units, so one more x reaches the limit of 255 exactly, while a 128th pair
  // makes 256 and is refused.
  for (int i = 0; i < 127; ++i)
    pairs += u"\U0001F600";
  KvString fits = pairs;
  fits += u'x';
  t.strftime(fits, result);
  EXPECT_EQ(result, fits);
  pairs += u"\U0001F600";
  t.strftime(pairs, result);
  EXPECT_EQ(result, fits);
  // A text that grows beyond the limit through its conversions.
  KvString growing;
  // The format is only 26 * 9 = 234 units long, but each piece expands to 11, making 286. The
  // limit thus applies to the finished text, not just to the format.
  for (int i = 0; i < 26; ++i)
    growing += u"%Y-%m-%d ";
  t.strftime(growing, result);
  EXPECT_EQ(result, fits);
}

// Every conversion, on dates across the years and hours across the day, against the C library's
// own strftime in the "C" locale (the record as a time stamp gives it: day of the year and zone
// fields zero). Years below 1000, conversions such as %j and the field flags of the C library take
// its path, and so must agree too.
TEST(KvTimeStamp, StrftimeAgreesWithTheCLibrary)
{
  const ClockScope clock;
  setZone("UTC0");
  const char* const formats[] = {
      "%a %A %b %h %B|%c|%C %d %D %e %F|%H %I %m %M%n%p %r %R %S%t%T|%u %w %x %X %y %Y %%",
      "[%Y%m%d]",
      "%j %U %W %V %G %g %k %l %P %-d %_H %10Y %Ey %Od %+",
      "plain text, no conversion",
  };
  const int years[] = {1, 999, 1000, 1582, 1899, 1900, 1969, 1970, 1999, 2000, 2009, 2038, 2100, 9999, 10000, 32767};
  const int hours[] = {0, 1, 9, 11, 12, 13, 23};
  for (const char* format : formats)
    for (int year : years)
      for (int month = 1; month <= 12; month += 5)
        for (int day : {1, 9, 10, 28})
          for (int hour : hours) {
            const KvTimeStamp t = stamp(month, day, year, hour, day * 2 - 1, 59 - day);
            // The expected record must be filled from the date read back, not from the loop
            // variables: year 999, for one, reads as 1 January 1601 whatever the month and day.
            const Date date = dateOf(t);  // years the stamp cannot hold are moved into its range
            tm record{};
            // The C record counts years from 1900 and months from 0, so 1601 is stored as -299 and
            // January as 0.
            record.tm_year = date.year - 1900;
            record.tm_mon = date.month - 1;
            record.tm_mday = date.day;
            record.tm_hour = hour;
            record.tm_min = day * 2 - 1;
            record.tm_sec = 59 - day;
            record.tm_wday = t.weekday();
            char expected[512];
            const std::size_t n = qxtest::strftimeInCLocale(expected, sizeof expected, format, &record);
            KvString result;
            // Copies each char into a 16-bit unit, which is a correct conversion only because the
            // formats above are plain ASCII.
            t.strftime(KvString(std::u16string(format, format + std::strlen(format)).c_str()), result);
            ASSERT_EQ(qxtest::utf8(result), std::string(expected, n))
                << format << " " << year << "-" << month << "-" << day << " " << hour;
          }
}

TEST(KvTimeStamp, Ctime)
{
  const ClockScope clock;
  // The text has no line break at the end, unlike that of the C library's ctime, and a one-digit
  // day is padded with a space. Milliseconds are left out.
  const struct {
    const char* zone;
    KvTimeStamp value;
    const char16_t* expected;
  } cases[] = {
      {"UTC0", stamp(1, 1, 1970), u"Thu Jan  1 00:00:00 1970"},
      {"UTC0", stamp(2, 13, 2009, 23, 31, 30, 999), u"Fri Feb 13 23:31:30 2009"},
      {"JST-9", stamp(1, 1, 1970, 9), u"Thu Jan  1 09:00:00 1970"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zone);
    setZone(c.zone);
    KvString result(u"old");
    c.value.ctime(result);
    EXPECT_EQ(result, KvString(c.expected));
  }
}

KvTimeStamp g_hostNow = stamp(1, 1, 2000, 9, 0, 0, 123);
// Counts over the whole process and is not reset by a test. HostClock expects exact totals, so
// another test that let hostClock run before it would upset them; BuiltInClock stores the function
// but replaces it before asking for the time.
int g_hostCalls = 0;
void hostClock(KvTimeStamp& now)
{
  ++g_hostCalls;
  now = g_hostNow;
}

TEST(KvTimeStamp, HostClock)
{
  const ClockScope clock;
  setZone("JST-9");
  g_pLocalTimeFunc = &hostClock;
  KvTimeStamp t;
  t.getLocalTime();
  EXPECT_EQ(t, g_hostNow);
  // Universal time is also derived from the host's local time: 09:00 in a zone nine hours ahead
  // becomes 00:00.
  t.getUniversalTime();
  EXPECT_EQ(t, stamp(1, 1, 2000, 0, 0, 0, 123));
  EXPECT_EQ(KvTimeStamp(KvTimeStamp::kInitLocalTime), g_hostNow);
  EXPECT_EQ(KvTimeStamp(KvTimeStamp::kInitUniversalTime), stamp(1, 1, 2000, 0, 0, 0, 123));
  // One call for each of the two methods and the two constructors above.
  EXPECT_EQ(g_hostCalls, 4);
  // Any other initial value leaves the value zero and asks no clock.
  for (int other : {0, 1, 4, -1}) {
    EXPECT_EQ(KvTimeStamp(static_cast<KvTimeStamp::InitialValue>(other)), KvTimeStamp());
  }
  EXPECT_EQ(g_hostCalls, 4);
}

TEST(KvTimeStamp, BuiltInClock)
{
  const ClockScope clock;
  setZone("UTC0");
  ASSERT_EQ(g_pLocalTimeFunc.load(), nullptr);
  // The clock is read between two calls of the C library's time, so its count must lie between
  // them. Whole seconds compare directly because the zone is UTC0 and packedValue drops the
  // milliseconds.
  const std::int64_t before = static_cast<std::int64_t>(std::time(nullptr));
  const KvTimeStamp now(KvTimeStamp::kInitLocalTime);
  const std::int64_t after = static_cast<std::int64_t>(std::time(nullptr));
  EXPECT_NE(g_pLocalTimeFunc.load(), nullptr);
  EXPECT_GE(now.packedValue(), before);
  EXPECT_LE(now.packedValue(), after);
  EXPECT_LT(now.msecsPastMidnight(), 86400000u);

  // In a zone nine hours ahead, local time runs nine hours ahead of universal time.
  setZone("JST-9");
  KvTimeStamp local, universal;
  // Local time must be read first. Any delay before the second reading then makes the difference
  // smaller than nine hours, never larger, and the 5000 ms allowed below cover that delay.
  local.getLocalTime();
  universal.getUniversalTime();
  const KvTimeStamp nine = raw(0, 9 * 3600000);
  const KvTimeStamp difference = local - universal;
  EXPECT_LE(difference, nine);
  EXPECT_GE(difference + raw(0, 5000), nine);

  // Storing null brings the built-in clock back.
  g_pLocalTimeFunc = &hostClock;
  g_pLocalTimeFunc = nullptr;
  // The hook is null again at this point, so this request has to install the built-in clock a
  // second time.
  local.getLocalTime();
  EXPECT_NE(g_pLocalTimeFunc.load(), &hostClock);
  EXPECT_NE(g_pLocalTimeFunc.load(), nullptr);
}

}  // namespace
