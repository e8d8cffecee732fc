// The system's clock, time zone and calendar-time formatting.
//
// Zone conversions use the process's time zone with its daylight-saving rules, as the system
// applies them (on POSIX systems the TZ environment variable, else the system's zone; on Windows
// the zone of the system's settings, through FileTimeToLocalFileTime and its inverse).
#pragma once

#include <cstdint>

#include "text/KvChar.h"

namespace kvplatform {

// A broken-down time as people write it. Out-of-range fields are normalised by the conversions
// (hour 25 is one o'clock of the next day).
struct CalendarTime {
  int year = 1970;  // the full year
  int month = 1;    // 1 to 12
  int day = 1;      // 1 to 31
  int hour = 0;
  int minute = 0;
  int second = 0;  // 0 to 59: a leap second reported by the zone is read as second 59
  int millisecond = 0;
  int weekday = 0;  // 0 for Sunday; only formatTime reads it
};

// The current local time, to the millisecond.
CalendarTime currentLocalTime() noexcept;

// Local time to universal time and back; millisecond and weekday are carried over unchanged.
// False, with result untouched, when the platform cannot represent the moment. A local time that
// falls in a daylight-saving gap or overlap is resolved as the C library resolves it.
bool localToUniversal(const CalendarTime& local, CalendarTime& universal) noexcept;
bool universalToLocal(const CalendarTime& universal, CalendarTime& local) noexcept;

// Seconds since 1970 of the time read as local standard time (the daylight-saving flag clear);
// milliseconds are dropped. -1 when the platform cannot represent it.
std::int64_t localStandardTimeToSeconds(const CalendarTime& local) noexcept;

// The longest text formatTime gives, its terminator included; a larger capacity gives no more.
constexpr int kMaxTimeText = 256;

// The fields formatted with the C runtime's strftime conversions (wcsftime on Windows) in the "C"
// locale: date, time
// and weekday from the fields, every other record field zero. The result goes to pBuffer,
// zero-terminated, when it fits capacity characters with its terminator: the result is its length;
// otherwise -1 and pBuffer holds nothing meaningful.
int formatTime(const KvChar* pFormat, const CalendarTime& fields, KvChar* pBuffer, int capacity);

// The C library's ctime text of seconds since 1970 in local time (ending in a line feed), the same
// way into pBuffer; -1 when the platform gives no text.
int timeText(std::int64_t seconds, KvChar* pBuffer, int capacity) noexcept;

}  // namespace kvplatform
