#include "platform/KvPlatformTime.h"

#include <locale.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <string>

#include "platform/KvPlatformTimeRecord.h"
#include "platform/KvPlatformUtf8.h"

namespace kvplatform {

namespace {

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

// The C library keeps the zone's rules in process-wide state that tzset replaces (mktime and
// strftime's %Z call it too). Its own lock is not visible to the thread checker, so every use of
// that state here also holds this lock; uncontended, it costs next to nothing.
std::mutex& zoneMutex()
{
  static std::mutex mutex;
  return mutex;
}

// localtime_r, unlike mktime, need not read TZ again; the zone follows the environment as it is
// now. The caller holds zoneMutex().
bool toLocal(time_t seconds, tm& record)
{
  tzset();
  return localtime_r(&seconds, &record) != nullptr;
}

}  // namespace

CalendarTime currentLocalTime() noexcept
{
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm record{};
  const std::lock_guard<std::mutex> lock(zoneMutex());
  if (!toLocal(now.tv_sec, record))
    return CalendarTime();
  return fromTm(record, static_cast<int>(now.tv_nsec / 1000000));
}

bool localToUniversal(const CalendarTime& local, CalendarTime& universal) noexcept
{
  tm record = toTm(local);
  record.tm_isdst = -1;
  const std::lock_guard<std::mutex> lock(zoneMutex());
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
  const std::lock_guard<std::mutex> lock(zoneMutex());
  errno = 0;
  const time_t seconds = timegm(&record);
  tm result{};
  if (!converted(seconds) || !toLocal(seconds, result))
    return false;
  local = fromTm(result, universal.millisecond);
  return true;
}

std::int64_t localStandardTimeToSeconds(const CalendarTime& local) noexcept
{
  tm record = toTm(local);
  record.tm_isdst = 0;
  const std::lock_guard<std::mutex> lock(zoneMutex());
  return static_cast<std::int64_t>(mktime(&record));
}

int formatTime(const KvChar* pFormat, const CalendarTime& fields, KvChar* pBuffer, int capacity)
{
  if (capacity <= 0)
    return -1;
  capacity = capacity < kMaxTimeText ? capacity : kMaxTimeText;
  tm record = toTm(fields);
  record.tm_wday = fields.weekday;
  // strftime's 0 means "did not fit" and also "empty text"; a trailing space, dropped afterwards,
  // keeps every fitting result at least one byte long.
  // The C library formats narrow text: the format goes to it as UTF-8 and the result comes back.
  const std::size_t formatLength = pFormat != nullptr ? std::char_traits<KvChar>::length(pFormat) : 0;
  std::string format = toUtf8(pFormat, formatLength);
  format += ' ';
  // A UTF-16 unit takes at most three UTF-8 bytes, so a text that fits capacity units, with the
  // space and the terminator, fits this buffer; a text that does not fit the buffer cannot fit.
  char text[kMaxTimeText * 3 + 2];
  std::size_t length = 0;
  {
    const std::lock_guard<std::mutex> lock(zoneMutex());
    length = strftime_l(text, sizeof text, format.c_str(), &record, cLocale());
  }
  if (length == 0)
    return -1;
  const std::u16string result = fromUtf8(text, length - 1);
  const int units = static_cast<int>(result.size());
  if (units + 1 > capacity)
    return -1;
  std::copy(result.c_str(), result.c_str() + units + 1, pBuffer);
  return units;
}

int timeText(std::int64_t seconds, KvChar* pBuffer, int capacity) noexcept
{
  static_assert(sizeof(time_t) == sizeof(std::int64_t), "time_t holds every 64-bit count of seconds");
  if (capacity <= 0)
    return -1;
  const time_t value = static_cast<time_t>(seconds);
  // asctime_r needs 26 bytes; more room costs nothing.
  char text[64];
  tm record{};
  const std::lock_guard<std::mutex> lock(zoneMutex());
  if (!toLocal(value, record) || asctime_r(&record, text) == nullptr)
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
