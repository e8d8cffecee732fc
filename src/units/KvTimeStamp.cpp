#include "units/KvTimeStamp.h"

#include <algorithm>
#include <cmath>

#include "error/KvError.h"
#include "platform/KvPlatformTime.h"
#include "units/KvTimeStampText.h"

std::atomic<KvLocalTimeFunc> g_pLocalTimeFunc{nullptr};

static_assert(sizeof(KvTimeStamp) == 8, "a time stamp is its two 32-bit fields, which hosts store as they are");
static_assert(sizeof(g_pLocalTimeFunc) == sizeof(KvLocalTimeFunc), "the hook is one plain function pointer");

namespace {

constexpr std::int64_t kMsecsPerDay = 86400000;
constexpr std::uint32_t kMsecsPerHour = 3600000;
constexpr std::uint32_t kMsecsPerMinute = 60000;
constexpr std::uint32_t kMsecsPerSecond = 1000;

struct Date {
  int month;
  int day;
  int year;
};

// The Julian day number of a Gregorian date; month 1 to 12, day 1 to 31, year 1 to 32767.
constexpr std::uint32_t julianDayOf(int month, int day, int year)
{
  const int m = month - 14;
  const int q = m / 12;
  const int jd = (1461 * (year + 4800 + q)) / 4 + (367 * (m - 12 * q + 12)) / 12 - (3 * ((year + 4900 + q) / 100)) / 4 +
                 day - 32075;
  return static_cast<std::uint32_t>(jd);
}

// Fliegel and Van Flandern's Gregorian date of a Julian day number; every day outside the
// supported years reads as 1 January 1601. Within them no step of the arithmetic leaves 32 unsigned
// bits, whose divisions by constants are the cheapest.
Date dateOf(std::uint32_t julianDay)
{
  if (julianDay == 0)
    return {1, 1, 1990};
  if (julianDay < julianDayOf(1, 1, 1801) || julianDay > julianDayOf(12, 31, 2099))
    return {1, 1, 1601};
  std::uint32_t l = julianDay + 68569;
  const std::uint32_t n = 4 * l / 146097;
  l -= (146097 * n + 3) / 4;
  const std::uint32_t i = 4000 * (l + 1) / 1461001;
  l = l - 1461 * i / 4 + 31;
  const std::uint32_t k = 80 * l / 2447;
  const std::uint32_t day = l - 2447 * k / 80;
  const std::uint32_t l2 = k / 11;
  const std::uint32_t month = k + 2 - 12 * l2;
  const std::uint32_t year = 100 * (n - 49) + i + l2;
  return {static_cast<int>(month), static_cast<int>(day), static_cast<int>(year)};
}

constexpr std::uint32_t kJulianDay1970 = julianDayOf(1, 1, 1970);

// The fields of the time of day and the weekday, as the accessors give them.
std::int16_t hourOf(std::uint32_t msecs) { return static_cast<std::int16_t>(msecs / kMsecsPerHour); }
std::int16_t minuteOf(std::uint32_t msecs) { return static_cast<std::int16_t>(msecs / kMsecsPerMinute % 60); }
std::int16_t secondOf(std::uint32_t msecs) { return static_cast<std::int16_t>(msecs / kMsecsPerSecond % 60); }
std::int16_t millisecondOf(std::uint32_t msecs) { return static_cast<std::int16_t>(msecs % kMsecsPerSecond); }
std::int16_t weekdayOf(std::uint32_t julianDay) { return static_cast<std::int16_t>((julianDay + 1) % 7); }

[[noreturn]] void throwInvalidDateTime() { throw KvError(eInvalidDateTime); }

// Time setters read their argument as an unsigned 16-bit value, so negative values fail too.
std::uint32_t checkedField(std::int16_t value, std::uint32_t limit)
{
  const std::uint16_t field = static_cast<std::uint16_t>(value);
  if (field >= limit)
    throwInvalidDateTime();
  return field;
}

// Floor division, so that the remainder is always 0 to divisor - 1, also for negative values.
std::int64_t floorDivide(std::int64_t value, std::int64_t divisor, std::int64_t& rest)
{
  std::int64_t quotient = value / divisor;
  rest = value % divisor;
  if (rest < 0) {
    rest += divisor;
    --quotient;
  }
  return quotient;
}

// Day counts that do not fit the field wrap around modulo 2^32.
std::uint32_t wrapDays(std::int64_t days) { return static_cast<std::uint32_t>(static_cast<std::uint64_t>(days)); }

// A signed count of milliseconds as days and the milliseconds of the last day. For counts of
// zero or more this is the plain 64-bit split; a negative count (a later value subtracted) gives
// the day before, wrapped, and a positive remainder, so that adding the subtrahend back restores
// the original.
void split(std::int64_t msecs, std::uint32_t& julianDay, std::uint32_t& msecsPastMidnight)
{
  std::int64_t rest = 0;
  julianDay = wrapDays(floorDivide(msecs, kMsecsPerDay, rest));
  msecsPastMidnight = static_cast<std::uint32_t>(rest);
}

void defaultLocalTime(KvTimeStamp& now)
{
  const kvplatform::CalendarTime local = kvplatform::currentLocalTime();
  now.setDate(static_cast<std::int16_t>(local.month), static_cast<std::int16_t>(local.day),
              static_cast<std::int16_t>(local.year));
  now.setTime(static_cast<std::int16_t>(local.hour), static_cast<std::int16_t>(local.minute),
              static_cast<std::int16_t>(local.second), static_cast<std::int16_t>(local.millisecond));
}

KvLocalTimeFunc localTimeFunc()
{
  KvLocalTimeFunc function = g_pLocalTimeFunc.load(std::memory_order_acquire);
  if (function == nullptr) {
    // Installs the built-in clock unless a host function arrived meanwhile; either way the
    // function now stored is used.
    if (g_pLocalTimeFunc.compare_exchange_strong(function, &defaultLocalTime, std::memory_order_acq_rel,
                                                 std::memory_order_acquire))
      function = &defaultLocalTime;
  }
  return function;
}

}  // namespace

KvTimeStamp::KvTimeStamp(InitialValue init)
{
  if (init == kInitLocalTime) {
    getLocalTime();
  } else if (init == kInitUniversalTime) {
    getUniversalTime();
  }
}

double KvTimeStamp::julianFraction() const noexcept
{
  return m_julianDay + m_msecsPastMidnight / static_cast<double>(kMsecsPerDay);
}

void KvTimeStamp::setJulianFraction(double value) noexcept
{
  // Also false for a value that is not a number.
  if (!(value >= 0.0 && value < 4294967296.0))
    return;
  double days = 0.0;
  const double fraction = std::modf(value, &days);
  m_julianDay = static_cast<std::uint32_t>(days);
  m_msecsPastMidnight = static_cast<std::uint32_t>(fraction * static_cast<double>(kMsecsPerDay));
}

void KvTimeStamp::getDate(std::int16_t& month, std::int16_t& day, std::int16_t& year) const noexcept
{
  const Date date = dateOf(m_julianDay);
  month = static_cast<std::int16_t>(date.month);
  day = static_cast<std::int16_t>(date.day);
  year = static_cast<std::int16_t>(date.year);
}

void KvTimeStamp::setDate(std::int16_t month, std::int16_t day, std::int16_t year)
{
  if (month < 1 || month > 12 || day < 1 || day > 31 || year <= 0)
    throwInvalidDateTime();
  m_julianDay = julianDayOf(month, day, year);
}

std::int16_t KvTimeStamp::month() const noexcept { return static_cast<std::int16_t>(dateOf(m_julianDay).month); }

std::int16_t KvTimeStamp::day() const noexcept { return static_cast<std::int16_t>(dateOf(m_julianDay).day); }

std::int16_t KvTimeStamp::year() const noexcept { return static_cast<std::int16_t>(dateOf(m_julianDay).year); }

void KvTimeStamp::setMonth(std::int16_t month)
{
  if (month < 1 || month > 12)
    throwInvalidDateTime();
  const Date date = dateOf(m_julianDay);
  setDate(month, static_cast<std::int16_t>(date.day), static_cast<std::int16_t>(date.year));
}

void KvTimeStamp::setDay(std::int16_t day)
{
  if (day < 1 || day > 31)
    throwInvalidDateTime();
  const Date date = dateOf(m_julianDay);
  setDate(static_cast<std::int16_t>(date.month), day, static_cast<std::int16_t>(date.year));
}

void KvTimeStamp::setYear(std::int16_t year)
{
  if (year <= 0)
    throwInvalidDateTime();
  const Date date = dateOf(m_julianDay);
  setDate(static_cast<std::int16_t>(date.month), static_cast<std::int16_t>(date.day), year);
}

std::int16_t KvTimeStamp::weekday() const noexcept { return weekdayOf(m_julianDay); }

void KvTimeStamp::getTime(std::int16_t& hour, std::int16_t& minute, std::int16_t& second,
                          std::int16_t& millisecond) const noexcept
{
  hour = this->hour();
  minute = this->minute();
  second = this->second();
  millisecond = this->millisecond();
}

void KvTimeStamp::setTime(std::int16_t hour, std::int16_t minute, std::int16_t second, std::int16_t millisecond)
{
  setHour(hour);
  setMinute(minute);
  setSecond(second);
  setMillisecond(millisecond);
}

std::int16_t KvTimeStamp::hour() const noexcept { return hourOf(m_msecsPastMidnight); }

std::int16_t KvTimeStamp::minute() const noexcept { return minuteOf(m_msecsPastMidnight); }

std::int16_t KvTimeStamp::second() const noexcept { return secondOf(m_msecsPastMidnight); }

std::int16_t KvTimeStamp::millisecond() const noexcept { return millisecondOf(m_msecsPastMidnight); }

void KvTimeStamp::setHour(std::int16_t hour)
{
  const std::uint32_t value = checkedField(hour, 24);
  m_msecsPastMidnight = value * kMsecsPerHour + m_msecsPastMidnight % kMsecsPerHour;
}

// Minute and second move the value by the difference to the field's current value, which keeps
// every other field, hours beyond a day included.
void KvTimeStamp::setMinute(std::int16_t minute)
{
  const std::uint32_t value = checkedField(minute, 60);
  m_msecsPastMidnight =
      m_msecsPastMidnight - static_cast<std::uint32_t>(this->minute()) * kMsecsPerMinute + value * kMsecsPerMinute;
}

void KvTimeStamp::setSecond(std::int16_t second)
{
  const std::uint32_t value = checkedField(second, 60);
  m_msecsPastMidnight =
      m_msecsPastMidnight - static_cast<std::uint32_t>(this->second()) * kMsecsPerSecond + value * kMsecsPerSecond;
}

void KvTimeStamp::setMillisecond(std::int16_t millisecond)
{
  const std::uint32_t value = checkedField(millisecond, 1000);
  m_msecsPastMidnight = m_msecsPastMidnight / kMsecsPerSecond * kMsecsPerSecond + value;
}

void KvTimeStamp::getLocalTime() { localTimeFunc()(*this); }

void KvTimeStamp::getUniversalTime()
{
  getLocalTime();
  localToUniversal();
}

namespace {

kvplatform::CalendarTime toCalendar(std::uint32_t julianDay, std::uint32_t msecsPastMidnight)
{
  kvplatform::CalendarTime fields;
  const Date date = dateOf(julianDay);
  fields.month = date.month;
  fields.day = date.day;
  fields.year = date.year;
  fields.hour = hourOf(msecsPastMidnight);
  fields.minute = minuteOf(msecsPastMidnight);
  fields.second = secondOf(msecsPastMidnight);
  fields.millisecond = millisecondOf(msecsPastMidnight);
  fields.weekday = weekdayOf(julianDay);
  return fields;
}

void assign(KvTimeStamp& value, const kvplatform::CalendarTime& fields)
{
  // Built on a copy: the value changes only when every field was accepted.
  KvTimeStamp result(value);
  result.setDate(static_cast<std::int16_t>(fields.month), static_cast<std::int16_t>(fields.day),
                 static_cast<std::int16_t>(fields.year));
  result.setTime(static_cast<std::int16_t>(fields.hour), static_cast<std::int16_t>(fields.minute),
                 static_cast<std::int16_t>(fields.second), static_cast<std::int16_t>(fields.millisecond));
  value = result;
}

}  // namespace

void KvTimeStamp::localToUniversal()
{
  kvplatform::CalendarTime universal;
  if (kvplatform::localToUniversal(toCalendar(m_julianDay, m_msecsPastMidnight), universal))
    assign(*this, universal);
}

void KvTimeStamp::universalToLocal()
{
  kvplatform::CalendarTime local;
  if (kvplatform::universalToLocal(toCalendar(m_julianDay, m_msecsPastMidnight), local))
    assign(*this, local);
}

KvTimeStamp& KvTimeStamp::operator+=(const KvTimeStamp& other) noexcept
{
  const std::int64_t msecs =
      (std::int64_t{m_julianDay} + other.m_julianDay) * kMsecsPerDay + m_msecsPastMidnight + other.m_msecsPastMidnight;
  split(msecs, m_julianDay, m_msecsPastMidnight);
  return *this;
}

KvTimeStamp& KvTimeStamp::operator-=(const KvTimeStamp& other) noexcept
{
  const std::int64_t msecs = (std::int64_t{m_julianDay} - other.m_julianDay) * kMsecsPerDay + m_msecsPastMidnight -
                             std::int64_t{other.m_msecsPastMidnight};
  split(msecs, m_julianDay, m_msecsPastMidnight);
  return *this;
}

std::int64_t KvTimeStamp::packedValue() const noexcept
{
  return kvplatform::localStandardTimeToSeconds(toCalendar(m_julianDay, m_msecsPastMidnight));
}

void KvTimeStamp::setPackedValue(std::int64_t seconds) noexcept
{
  // Floor division: a count before 1970 gives the moment it names (-1 is 23:59:59 on the last day
  // of 1969), where a truncating split would give no date at all.
  std::int64_t rest = 0;
  m_julianDay = wrapDays(floorDivide(seconds, 86400, rest));
  m_msecsPastMidnight = static_cast<std::uint32_t>(rest * 1000);
  KvTimeStamp epoch;
  epoch.setJulianDay(kJulianDay1970);
  *this += epoch;
}

void KvTimeStamp::strftime(const KvString& format, KvString& result) const
{
  if (format.isEmpty())
    return;
  const kvplatform::CalendarTime fields = toCalendar(m_julianDay, m_msecsPastMidnight);
  kvunits::StackText text;
  if (kvunits::appendFixedTimeText(text, format.c_str(), fields)) {
    const int length = text.length();
    if (length >= kvplatform::kMaxTimeText)
      return;
    // Into the result's own buffer: a string formatted again and again allocates nothing.
    std::copy(text.data(), text.data() + length, result.getBuffer(length));
    result.releaseBuffer(length);
    return;
  }
  KvChar buffer[kvplatform::kMaxTimeText];
  const int length = kvplatform::formatTime(format.c_str(), fields, buffer, kvplatform::kMaxTimeText);
  if (length >= 0)
    result = KvString(buffer, length);
}

void KvTimeStamp::ctime(KvString& result) const
{
  KvChar text[64];
  const int length = kvplatform::timeText(packedValue(), text, 64);
  int kept = 0;
  for (int i = 0; i < length; ++i) {
    if (text[i] != u'\n')
      text[kept++] = text[i];
  }
  result = KvString(text, kept);
}
