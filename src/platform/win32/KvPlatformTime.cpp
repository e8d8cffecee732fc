#include "platform/KvPlatformTime.h"

#include <time.h>
#include <wchar.h>

#include <algorithm>
#include <cwchar>
#include <string>

#include "platform/KvPlatformTimeRecord.h"
#include "platform/win32/KvWin32.h"

namespace kvplatform {
namespace {

constexpr std::int64_t kTicksPerSecond = 10000000;  // file times count 100 ns
constexpr std::int64_t kDaysFrom1601To1970 = 134774;

// Days since 1970-01-01 of a proleptic Gregorian date; any month (13 is January of the next year).
std::int64_t daysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day)
{
  year += (month - 1) >= 0 ? (month - 1) / 12 : -((12 - month) / 12);
  month = ((month - 1) % 12 + 12) % 12 + 1;
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yoe = year - era * 400;
  const std::int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// The fields, normalised, as a system time; false outside what file times hold (1601 to 30827).
bool toSystemTime(const CalendarTime& fields, SYSTEMTIME& result)
{
  const std::int64_t days = daysFromCivil(fields.year, fields.month, fields.day) + kDaysFrom1601To1970;
  const std::int64_t seconds =
      days * 86400 + std::int64_t{fields.hour} * 3600 + std::int64_t{fields.minute} * 60 + fields.second;
  if (seconds < 0 || seconds > 0x7FFFFFFFFFFFFFFF / kTicksPerSecond - 1)
    return false;
  const std::uint64_t ticks = static_cast<std::uint64_t>(seconds * kTicksPerSecond);
  FILETIME fileTime{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
  return FileTimeToSystemTime(&fileTime, &result) != FALSE;
}

CalendarTime fromSystemTime(const SYSTEMTIME& time, int millisecond)
{
  CalendarTime fields;
  fields.year = time.wYear;
  fields.month = time.wMonth;
  fields.day = time.wDay;
  fields.hour = time.wHour;
  fields.minute = time.wMinute;
  fields.second = time.wSecond;
  fields.millisecond = millisecond;
  fields.weekday = time.wDayOfWeek;
  return fields;
}

// The conversions the C runtime's wcsftime knows, with the "#" flag. The runtime treats any other
// as an invalid parameter (which ends the program by default): those are written as they stand,
// as the C library of the other platform does.
bool knownConversion(wchar_t c) { return c != 0 && std::wcschr(L"aAbBcdHIjmMpSUwWxXyYzZ%", c) != nullptr; }

// The format's text around its conversions is copied here, and wcsftime gets one conversion at a
// time: the C runtime would take the whole format through its narrow code page, which drops
// whatever that code page lacks. A surrogate without its partner becomes U+FFFD, as in the UTF-8
// round trip of the other platform. False when the text grows beyond kMaxTimeText units.
bool formatInPieces(const KvChar* pFormat, const tm& record, std::u16string& text)
{
  for (const KvChar* p = pFormat; *p != 0; ++p) {
    const wchar_t* q = wide(p) + 1;
    if (*p == u'%' && *q == L'#')
      ++q;
    if (*p == u'%' && knownConversion(*q)) {
      const std::wstring directive(wide(p), q + 1);
      wchar_t piece[kMaxTimeText + 1];
      const std::size_t n = wcsftime(piece, kMaxTimeText + 1, directive.c_str(), &record);
      text.append(units(piece), n);
      p = units(q);
    } else if (*p >= 0xD800 && *p <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
      text.append(p, 2);
      ++p;
    } else {
      text += (*p >= 0xD800 && *p <= 0xDFFF) ? u'\uFFFD' : *p;
    }
    if (text.size() >= static_cast<std::size_t>(kMaxTimeText))
      return false;
  }
  return true;
}

}  // namespace

CalendarTime currentLocalTime() noexcept
{
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return fromSystemTime(now, now.wMilliseconds);
}

// The zone's rules for the date itself (not today's offset), as on the other platform.
bool localToUniversal(const CalendarTime& local, CalendarTime& universal) noexcept
{
  SYSTEMTIME localTime{};
  SYSTEMTIME universalTime{};
  if (!toSystemTime(local, localTime) || !TzSpecificLocalTimeToSystemTime(nullptr, &localTime, &universalTime))
    return false;
  universal = fromSystemTime(universalTime, local.millisecond);
  return true;
}

bool universalToLocal(const CalendarTime& universal, CalendarTime& local) noexcept
{
  SYSTEMTIME universalTime{};
  SYSTEMTIME localTime{};
  if (!toSystemTime(universal, universalTime) || !SystemTimeToTzSpecificLocalTime(nullptr, &universalTime, &localTime))
    return false;
  local = fromSystemTime(localTime, universal.millisecond);
  return true;
}

std::int64_t localStandardTimeToSeconds(const CalendarTime& local) noexcept
{
  tm record = toTm(local);
  record.tm_isdst = 0;
  return static_cast<std::int64_t>(_mktime64(&record));
}

int formatTime(const KvChar* pFormat, const CalendarTime& fields, KvChar* pBuffer, int capacity)
{
  if (capacity <= 0)
    return -1;
  capacity = capacity < kMaxTimeText ? capacity : kMaxTimeText;
  tm record = toTm(fields);
  record.tm_wday = fields.weekday;
  std::u16string text;
  if (!formatInPieces(pFormat, record, text) || static_cast<int>(text.size()) + 1 > capacity)
    return -1;
  std::copy(text.begin(), text.end(), pBuffer);
  pBuffer[text.size()] = 0;
  return static_cast<int>(text.size());
}

int timeText(std::int64_t seconds, KvChar* pBuffer, int capacity) noexcept
{
  if (capacity <= 0)
    return -1;
  const __time64_t value = static_cast<__time64_t>(seconds);
  const wchar_t* pText = _wctime64(&value);
  if (pText == nullptr)
    return -1;
  int length = 0;
  for (; pText[length] != 0 && length < capacity - 1; ++length)
    pBuffer[length] = static_cast<KvChar>(pText[length]);
  if (pText[length] != 0)
    return -1;
  pBuffer[length] = 0;
  return length;
}

}  // namespace kvplatform
