/// \file
/// The value is two 32-bit unsigned numbers: the Julian day number of the date (0 means no date is
/// set) and the milliseconds past midnight. Calendar dates are Gregorian. Reading a date gives
/// 1 January 1990 for Julian day 0, and 1 January 1601 for any day outside the years 1801 to 2099.
///
/// Setters of single fields check their argument and throw KvError code 145 (eInvalidDateTime)
/// before changing anything; setDate does not compare the day with the length of the month, so
/// 31 February is early March. setTime sets hour, minute, second and millisecond one after the
/// other, so a bad later field throws with the earlier ones already set.
///
/// Addition and subtraction treat both operands as durations of days and milliseconds. Results
/// are always normalised (milliseconds below one day); a day count that does not fit 32 bits wraps
/// around, so a - b + b gives a again even when b is later than a.
///
/// The current local time comes from the process-wide hook g_pLocalTimeFunc; zone conversions use
/// the process's time zone and its daylight-saving rules. A KvTimeStamp shared between threads
/// needs the caller's own lock.
#pragma once

#include <atomic>
#include <cstdint>

#include "rx/KvRootExport.h"
#include "text/KvString.h"

/// A date and time of day as a plain, copyable value.
class KVROOT_API KvTimeStamp {
 public:
  /// The argument of the second constructor; any value other than these two leaves the value zero.
  enum InitialValue : int { kInitZero = 1, kInitLocalTime = 2, kInitUniversalTime = 3 };

  KvTimeStamp() noexcept = default;
  /// Zero, the current local time or the current universal time, as init says.
  explicit KvTimeStamp(InitialValue init);
  ///@{
  /// Copies the value.
  KvTimeStamp(const KvTimeStamp&) noexcept = default;
  KvTimeStamp& operator=(const KvTimeStamp&) noexcept = default;
  ///@}

  ///@{
  /// Raw access; nothing is checked.
  std::uint32_t julianDay() const noexcept { return m_julianDay; }
  void setJulianDay(std::uint32_t julianDay) noexcept { m_julianDay = julianDay; }
  std::uint32_t msecsPastMidnight() const noexcept { return m_msecsPastMidnight; }
  void setMsecsPastMidnight(std::uint32_t msecs) noexcept { m_msecsPastMidnight = msecs; }
  void setJulianDate(std::uint32_t julianDay, std::uint32_t msecs) noexcept
  {
    m_julianDay = julianDay;
    m_msecsPastMidnight = msecs;
  }
  void setToZero() noexcept { setJulianDate(0, 0); }
  ///@}

  /// Days plus the fraction of the day.
  double julianFraction() const noexcept;
  /// Day and milliseconds from such a value, both truncated. A value that is negative, not a
  /// number, or whose day does not fit 32 bits changes nothing.
  void setJulianFraction(double value) noexcept;

  ///@{
  /// Calendar date, always in the order month, day, year.
  void getDate(std::int16_t& month, std::int16_t& day, std::int16_t& year) const noexcept;
  /// Month 1 to 12, day 1 to 31, year above 0, else code 145. Only the Julian day changes.
  void setDate(std::int16_t month, std::int16_t day, std::int16_t year);
  std::int16_t month() const noexcept;
  std::int16_t day() const noexcept;
  std::int16_t year() const noexcept;
  ///@}
  ///@{
  /// Each replaces one field of the date as getDate reads it.
  void setMonth(std::int16_t month);
  void setDay(std::int16_t day);
  void setYear(std::int16_t year);
  ///@}
  /// 0 for Sunday to 6 for Saturday.
  std::int16_t weekday() const noexcept;

  ///@{
  /// Clock time. hour() is not reduced modulo 24 (raw milliseconds may exceed a day).
  void getTime(std::int16_t& hour, std::int16_t& minute, std::int16_t& second,
               std::int16_t& millisecond) const noexcept;
  void setTime(std::int16_t hour, std::int16_t minute, std::int16_t second, std::int16_t millisecond);
  std::int16_t hour() const noexcept;
  std::int16_t minute() const noexcept;
  std::int16_t second() const noexcept;
  std::int16_t millisecond() const noexcept;
  ///@}
  ///@{
  /// Hour 0 to 23, minute and second 0 to 59, millisecond 0 to 999, else code 145. Each replaces
  /// only its own field.
  void setHour(std::int16_t hour);
  void setMinute(std::int16_t minute);
  void setSecond(std::int16_t second);
  void setMillisecond(std::int16_t millisecond);
  ///@}

  /// The current local time, through g_pLocalTimeFunc.
  void getLocalTime();
  /// The current local time converted to universal time.
  void getUniversalTime();
  ///@{
  /// Zone conversion of the value in place; a moment the platform cannot convert stays as it was.
  void localToUniversal();
  void universalToLocal();
  ///@}

  ///@{
  /// Durations: the days and milliseconds of other added or subtracted, the result normalised.
  KvTimeStamp& operator+=(const KvTimeStamp& other) noexcept;
  KvTimeStamp& operator-=(const KvTimeStamp& other) noexcept;
  void add(const KvTimeStamp& other) noexcept { *this += other; }
  void subtract(const KvTimeStamp& other) noexcept { *this -= other; }
  KvTimeStamp operator+(const KvTimeStamp& other) const noexcept { return KvTimeStamp(*this) += other; }
  KvTimeStamp operator-(const KvTimeStamp& other) const noexcept { return KvTimeStamp(*this) -= other; }
  ///@}

  ///@{
  /// Ordered by Julian day, then milliseconds.
  bool operator==(const KvTimeStamp& other) const noexcept
  {
    return m_julianDay == other.m_julianDay && m_msecsPastMidnight == other.m_msecsPastMidnight;
  }
  bool operator!=(const KvTimeStamp& other) const noexcept { return !(*this == other); }
  bool operator<(const KvTimeStamp& other) const noexcept
  {
    return m_julianDay != other.m_julianDay ? m_julianDay < other.m_julianDay
                                            : m_msecsPastMidnight < other.m_msecsPastMidnight;
  }
  bool operator>(const KvTimeStamp& other) const noexcept { return other < *this; }
  bool operator<=(const KvTimeStamp& other) const noexcept { return !(other < *this); }
  bool operator>=(const KvTimeStamp& other) const noexcept { return !(*this < other); }
  ///@}

  /// Seconds since 1970 of the date and time read as local standard time (milliseconds dropped);
  /// -1 when the platform cannot represent it.
  std::int64_t packedValue() const noexcept;
  /// The value seconds after 1 January 1970, 00:00, with no time zone applied: the inverse of
  /// packedValue only where local time is universal time. Negative counts give the moments before.
  void setPackedValue(std::int64_t seconds) noexcept;

  /// The value formatted with the C library's strftime conversions in the "C" locale (only date,
  /// time and weekday are known to them). An empty format, or a text longer than 255 characters,
  /// leaves result as it was.
  void strftime(const KvString& format, KvString& result) const;
  /// The classic 24-character text of packedValue() in local time, "Thu Jan  1 00:00:00 1970", no
  /// line feed; empty when the platform gives no text.
  void ctime(KvString& result) const;

 private:
  std::uint32_t m_julianDay = 0;
  std::uint32_t m_msecsPastMidnight = 0;
};

/// Sets its argument to the current local time.
typedef void (*KvLocalTimeFunc)(KvTimeStamp& now);

/// The process-wide source of the current local time. Null when the library is loaded; the first
/// request for the time that finds it null installs the built-in clock (a compare-and-swap, so a
/// function stored meanwhile is kept). A host may store its own function at any time; storing null
/// brings the built-in clock back at the next request.
KVROOT_API extern std::atomic<KvLocalTimeFunc> g_pLocalTimeFunc;
