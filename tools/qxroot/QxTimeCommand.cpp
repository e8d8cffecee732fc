// qxroot time: the current time, local and universal, with its Julian day.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "QxJson.h"
#include "QxToolCommands.h"
#include "QxToolText.h"
#include "text/KvNumberText.h"
#include "units/KvTimeStamp.h"

namespace qxtool {
namespace {

std::string formatted(const KvTimeStamp& time, const char16_t* pFormat)
{
  KvString text;
  time.strftime(KvString(pFormat), text);
  return toUtf8(text);
}

// Local minus universal time, in minutes.
long zoneOffsetMinutes(const KvTimeStamp& local, const KvTimeStamp& universal)
{
  // The day difference carries the sign across midnight. Local 00:30 against universal 23:30 of
  // the day before gives 86400000 + (1800000 - 84600000) = 3600000 ms, one hour. The sum is done
  // in long long because a day count times 86400000 soon exceeds 32 bits.
  const long long ms = (static_cast<long long>(local.julianDay()) - universal.julianDay()) * 86400000LL +
                       (static_cast<long long>(local.msecsPastMidnight()) - universal.msecsPastMidnight());
  // Integer division cuts toward zero, so half a minute is added away from zero first: 3599999 ms
  // gives 3629999 / 60000 = 60, and -3599999 ms gives -60.
  return static_cast<long>((ms >= 0 ? ms + 30000 : ms - 30000) / 60000);
}

// ISO 8601 with the zone offset: 2026-12-31T18:00:00+01:00.
std::string iso8601(const KvTimeStamp& local, long offset)
{
  // The sign is written on its own and the digits come from the absolute value, since -30 / 60 is
  // 0 and would lose it: -30 becomes -00:30 and -90 becomes -01:30.
  char zone[32];
  std::snprintf(zone, sizeof(zone), "%c%02ld:%02ld", offset < 0 ? '-' : '+', std::labs(offset) / 60,
                std::labs(offset) % 60);
  return formatted(local, u"%Y-%m-%dT%H:%M:%S") + zone;
}

}  // namespace

void runTime(bool json)
{
  // One reading of the clock for every field.
  const KvTimeStamp universal(KvTimeStamp::kInitUniversalTime);
  // The conversion changes the object in place, so it works on a copy; the offset and the Julian
  // values still need the universal time.
  KvTimeStamp local = universal;
  local.universalToLocal();
  const std::string iso = iso8601(local, zoneOffsetMinutes(local, universal));
  const std::string julianDate = toUtf8(kvDToStr(universal.julianFraction(), 'f', 6, 0));
  if (json) {
    std::cout << Json::object()
                     .text("local", formatted(local, u"%Y-%m-%d %H:%M:%S"))
                     .text("universal", formatted(universal, u"%Y-%m-%d %H:%M:%S"))
                     .text("iso8601", iso)
                     .integer("julian_day", universal.julianDay())
                     .real("julian_date", universal.julianFraction())
                     .str()
              << '\n';
    return;
  }
  std::cout << "local:       " << formatted(local, u"%Y-%m-%d %H:%M:%S") << '\n'
            << "universal:   " << formatted(universal, u"%Y-%m-%d %H:%M:%S") << '\n'
            << "iso 8601:    " << iso << '\n'
            << "julian day:  " << universal.julianDay() << '\n'
            << "julian date: " << julianDate << '\n';
}

}  // namespace qxtool
