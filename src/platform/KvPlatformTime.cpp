#include "platform/KvPlatformTime.h"

#include <locale.h>
#include <time.h>

#include <cerrno>
#include <mutex>
#include <string>

namespace kvplatform {

namespace {

// The C library formats narrow text: the format goes to it as UTF-8 and the result comes back.
constexpr char32_t kReplacement = 0xFFFD;

void appendUtf8(std::string& out, char32_t c)
{
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Writes c as one or two UTF-16 units at pOut[length], when they fit capacity units.
bool putUtf16(KvChar* pOut, int capacity, int& length, char32_t c)
{
  const int units = c < 0x10000 ? 1 : 2;
  if (length + units > capacity)
    return false;
  if (units == 1) {
    pOut[length++] = static_cast<KvChar>(c);
  } else {
    c -= 0x10000;
    pOut[length++] = static_cast<KvChar>(0xD800 | (c >> 10));
    pOut[length++] = static_cast<KvChar>(0xDC00 | (c & 0x3FF));
  }
  return true;
}

bool isHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// UTF-16 up to the first zero character as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string toUtf8(const KvChar* pText)
{
  std::string out;
  if (pText == nullptr)
    return out;
  std::size_t units = 0;
  while (pText[units] != 0)
    ++units;
  // Three bytes at most for each unit, and one for a caller's suffix.
  out.reserve(units * 3 + 1);
  for (const KvChar* p = pText; *p != 0; ++p) {
    if (*p < 0x80) {
      out.push_back(static_cast<char>(*p));
      continue;
    }
    char32_t c = *p;
    if (isHighSurrogate(c) && isLowSurrogate(p[1])) {
      c = 0x10000 + ((c - 0xD800) << 10) + (p[1] - 0xDC00);
      ++p;
    } else if (isHighSurrogate(c) || isLowSurrogate(c)) {
      c = kReplacement;
    }
    appendUtf8(out, c);
  }
  return out;
}

// UTF-8 as UTF-16 into pOut, zero-terminated: the number of units, or -1 when they and the
// terminator do not fit capacity units. A byte that does not start a complete, shortest-form
// sequence of a scalar value becomes U+FFFD.
int fromUtf8(const char* pText, std::size_t length, KvChar* pOut, int capacity)
{
  const auto* p = reinterpret_cast<const unsigned char*>(pText);
  const int room = capacity - 1;  // the terminator's unit kept free
  int written = 0;
  std::size_t i = 0;
  while (i < length) {
    const unsigned char lead = p[i];
    if (lead < 0x80 && written < room) {
      pOut[written++] = lead;
      ++i;
      continue;
    }
    int trail = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
      c = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      trail = 1, c = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      trail = 2, c = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      trail = 3, c = lead & 0x07, minimum = 0x10000;
    } else {
      trail = -1;
    }
    std::size_t j = 1;
    for (; trail > 0 && j <= static_cast<std::size_t>(trail) && i + j < length && (p[i + j] & 0xC0) == 0x80; ++j)
      c = (c << 6) | (p[i + j] & 0x3F);
    if (trail < 0 || j <= static_cast<std::size_t>(trail) || c < minimum || c > 0x10FFFF ||
        (c >= 0xD800 && c <= 0xDFFF)) {
      // A broken sequence: its lead byte is replaced and decoding resumes after it.
      c = kReplacement;
      j = 1;
    }
    if (!putUtf16(pOut, room, written, c))
      return -1;
    i += j;
  }
  pOut[written] = 0;
  return written;
}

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
  std::string format = toUtf8(pFormat);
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
  return fromUtf8(text, length - 1, pBuffer, capacity);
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
