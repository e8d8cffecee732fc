/*
 * Writes date and time text into a StackText straight from calendar fields, and gives up with
 * false once the format or the fields hold something it does not cover. appendFixedTimeText checks
 * the fields once, then walks the format, copying plain characters and handing the letter after a
 * "%" to conversion. The small writers behind conversion pass a write position along: they take
 * it, write there and return the new end. They check nothing themselves, so ordinary must have
 * accepted the fields and room must have been reserved first.
 */
#include "units/KvTimeStampText.h"

namespace kvunits {
namespace {

// The "C" locale's names.
const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

// The longest text of one conversion ("%c", 24 characters), rounded up.
constexpr int kLongestConversion = 32;

bool isHighSurrogate(KvChar c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(KvChar c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The writers rely on these ranges: weekday and month - 1 index the name tables, and year / 100
// has to fit two digits. A leap second, 60, is refused here as well.
bool ordinary(const kvplatform::CalendarTime& f)
{
  return f.year >= 1000 && f.year <= 9999 && f.month >= 1 && f.month <= 12 && f.day >= 1 && f.day <= 31 &&
         f.hour >= 0 && f.hour <= 23 && f.minute >= 0 && f.minute <= 59 && f.second >= 0 && f.second <= 59 &&
         f.weekday >= 0 && f.weekday <= 6;
}

// The writers below take the position to write at and return the position after what they wrote.

KvChar* ascii(KvChar* w, const char* text)
{
  while (*text != 0)
    *w++ = static_cast<KvChar>(*text++);
  return w;
}

KvChar* name(KvChar* w, const char* text, bool abbreviated)
{
  if (!abbreviated)
    return ascii(w, text);
  // Three letters always exist, as the shortest name in the tables is "May".
  for (int i = 0; i < 3; ++i)
    *w++ = static_cast<KvChar>(text[i]);
  return w;
}

// n from 0 to 99 as two digits, the first a zero or the pad.
KvChar* two(KvChar* w, int n, KvChar pad = u'0')
{
  *w++ = n < 10 ? pad : static_cast<KvChar>(u'0' + n / 10);
  *w++ = static_cast<KvChar>(u'0' + n % 10);
  return w;
}

// A year from 1000 to 9999.
KvChar* year(KvChar* w, int n)
{
  // 2024 is split into 20 and 24, each written as two digits.
  w = two(w, n / 100);
  return two(w, n % 100);
}

KvChar* digit(KvChar* w, int n)
{
  *w++ = static_cast<KvChar>(u'0' + n);
  return w;
}

KvChar* separated(KvChar* w, int a, KvChar separator, int b)
{
  w = two(w, a);
  *w++ = separator;
  return two(w, b);
}

KvChar* hourMinuteSecond(KvChar* w, int hour, const kvplatform::CalendarTime& f)
{
  w = separated(w, hour, u':', f.minute);
  *w++ = u':';
  return two(w, f.second);
}

// Midnight and noon both give 12, and 13 gives 1.
int hour12(int hour) { return hour % 12 == 0 ? 12 : hour % 12; }

// One conversion; null when its text is not fixed here.
KvChar* conversion(KvChar* w, KvChar c, const kvplatform::CalendarTime& f)
{
  switch (c) {
    case u'a':
    case u'A': return name(w, kDays[f.weekday], c == u'a');
    case u'b':
    case u'h':
    case u'B': return name(w, kMonths[f.month - 1], c != u'B');
    case u'c':
      w = name(w, kDays[f.weekday], true);
      *w++ = u' ';
      w = name(w, kMonths[f.month - 1], true);
      *w++ = u' ';
      w = two(w, f.day, u' ');
      *w++ = u' ';
      w = hourMinuteSecond(w, f.hour, f);
      *w++ = u' ';
      return year(w, f.year);
    case u'C': return two(w, f.year / 100);
    case u'd': return two(w, f.day);
    case u'D':
    case u'x':
      w = separated(w, f.month, u'/', f.day);
      *w++ = u'/';
      return two(w, f.year % 100);
    case u'e': return two(w, f.day, u' ');
    case u'F':
      w = year(w, f.year);
      *w++ = u'-';
      return separated(w, f.month, u'-', f.day);
    case u'H': return two(w, f.hour);
    case u'I': return two(w, hour12(f.hour));
    case u'm': return two(w, f.month);
    case u'M': return two(w, f.minute);
    case u'n': return ascii(w, "\n");
    case u'p': return ascii(w, f.hour < 12 ? "AM" : "PM");
    case u'r': w = hourMinuteSecond(w, hour12(f.hour), f); return ascii(w, f.hour < 12 ? " AM" : " PM");
    case u'R': return separated(w, f.hour, u':', f.minute);
    case u'S': return two(w, f.second);
    case u't': return ascii(w, "\t");
    case u'T':
    case u'X': return hourMinuteSecond(w, f.hour, f);
    // Sunday is 0 in the fields but 7 for this conversion, which counts from Monday as 1.
    case u'u': return digit(w, f.weekday == 0 ? 7 : f.weekday);
    case u'w': return digit(w, f.weekday);
    case u'y': return two(w, f.year % 100);
    case u'Y': return year(w, f.year);
    case u'%': return ascii(w, "%");
    default: return nullptr;
  }
}

}  // namespace

bool appendFixedTimeText(StackText& out, const KvChar* pFormat, const kvplatform::CalendarTime& fields)
{
  if (!ordinary(fields))
    return false;
  for (const KvChar* p = pFormat; *p != 0; ++p) {
    // Room for the longest conversion is reserved on each pass, even for one plain character,
    // because the writers do not check bounds; commit then takes the position they reached.
    KvChar* w = out.reserve(kLongestConversion);
    if (*p == u'%') {
      // The terminator included: a format ending in "%" is the C library's to write.
      w = conversion(w, *++p, fields);
      // Leaving here also keeps the loop from stepping past the terminator when the format ends in
      // "%".
      if (w == nullptr)
        return false;
    } else if (isHighSurrogate(p[0]) && isLowSurrogate(p[1])) {
      *w++ = *p++;
      *w++ = *p;
    } else if (isHighSurrogate(*p) || isLowSurrogate(*p)) {
      // A proper pair was copied whole above, so only a half without its partner ends up here.
      return false;
    } else {
      *w++ = *p;
    }
    out.commit(w);
  }
  return true;
}

}  // namespace kvunits
