#include "platform/KvPlatformTime.h"

#include <locale.h>
#include <time.h>

#include <cerrno>
#include <string>

#include "platform/KvPlatformUtf8.h"

namespace kvplatform {

namespace {

tm toTm(const CalendarTime& fields)
{
  tm record{};
  record.tm_year = fields.year - 1900;
  record.tm_mon = fields.month - 1;
  record.tm_mday = fields.day;
  record.tm_hour = fields.hour;
  record.tm_min = fields.minute;
  record.tm_sec = fields.second;
  return record;
}

CalendarTime fromTm(const tm& record, int millisecond)
{
  CalendarTime fields;
  fields.year = record.tm_year + 1900;
  fields.month = record.tm_mon + 1;
  fields.day = record.tm_mday;
  fields.hour = record.tm_hour;
  fields.minute = record.tm_min;
  fields.second = record.tm_sec > 59 ? 59 : record.tm_sec;
  fields.millisecond = millisecond;
  fields.weekday = record.tm_wday;
  return fields;
}

// mktime and timegm give -1 both for an error and for the last second of 1969.
bool converted(time_t seconds) { return seconds != static_cast<time_t>(-1) || errno == 0; }

// The "C" locale for formatting, whatever locale the host has set.
class CLocale {
 public:
  CLocale() : m_locale(newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr))) {}
  ~CLocale()
  {
    if (m_locale != static_cast<locale_t>(nullptr))
      freelocale(m_locale);
  }
  CLocale(const CLocale&) = delete;
  CLocale& operator=(const CLocale&) = delete;
  locale_t get() const { return m_locale; }

 private:
  locale_t m_locale;
};

locale_t cLocale()
{
  static const CLocale locale;
  return locale.get();
}

int copyOut(const std::u16string& text, KvChar* pBuffer, int capacity) noexcept
{
  if (static_cast<std::size_t>(capacity) < text.size() + 1)
    return -1;
  text.copy(pBuffer, text.size());
  pBuffer[text.size()] = 0;
  return static_cast<int>(text.size());
}

}  // namespace

CalendarTime currentLocalTime() noexcept
{
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm record{};
  if (localtime_r(&now.tv_sec, &record) == nullptr)
    return CalendarTime();
  return fromTm(record, static_cast<int>(now.tv_nsec / 1000000));
}

bool localToUniversal(const CalendarTime& local, CalendarTime& universal) noexcept
{
  tm record = toTm(local);
  record.tm_isdst = -1;
  errno = 0;
  const time_t seconds = mktime(&record);
  tm result{};
  if (!converted(seconds) || gmtime_r(&seconds, &result) == nullptr)
    return false;
  universal = fromTm(result, local.millisecond);
  return true;
}

bool universalToLocal(const CalendarTime& universal, CalendarTime& local) noexcept
{
  tm record = toTm(universal);
  errno = 0;
  const time_t seconds = timegm(&record);
  tm result{};
  if (!converted(seconds) || localtime_r(&seconds, &result) == nullptr)
    return false;
  local = fromTm(result, universal.millisecond);
  return true;
}

std::int64_t localStandardTimeToSeconds(const CalendarTime& local) noexcept
{
  tm record = toTm(local);
  record.tm_isdst = 0;
  return static_cast<std::int64_t>(mktime(&record));
}

int formatTime(const KvChar* pFormat, const CalendarTime& fields, KvChar* pBuffer, int capacity)
{
  if (capacity <= 0)
    return -1;
  tm record = toTm(fields);
  record.tm_wday = fields.weekday;
  // strftime's 0 means "did not fit" and also "empty text"; a trailing space, dropped afterwards,
  // keeps every fitting result at least one byte long.
  const std::string format = toUtf8(pFormat) + ' ';
  // A UTF-16 unit takes at most three UTF-8 bytes, so a text that fits capacity units, with the
  // space and the terminator, fits this buffer; a text that does not fit the buffer cannot fit.
  std::string text(static_cast<std::size_t>(capacity) * 3 + 2, '\0');
  const std::size_t length = strftime_l(&text[0], text.size(), format.c_str(), &record, cLocale());
  if (length == 0)
    return -1;
  return copyOut(fromUtf8(text.data(), length - 1), pBuffer, capacity);
}

int timeText(std::int64_t seconds, KvChar* pBuffer, int capacity) noexcept
{
  static_assert(sizeof(time_t) == sizeof(std::int64_t), "time_t holds every 64-bit count of seconds");
  if (capacity <= 0)
    return -1;
  const time_t value = static_cast<time_t>(seconds);
  // ctime_r needs 26 bytes; more room costs nothing.
  char text[64];
  if (ctime_r(&value, text) == nullptr)
    return -1;
  int length = 0;
  for (; text[length] != 0 && length < capacity - 1; ++length)
    pBuffer[length] = static_cast<unsigned char>(text[length]);
  if (text[length] != 0)
    return -1;
  pBuffer[length] = 0;
  return length;
}

}  // namespace kvplatform
