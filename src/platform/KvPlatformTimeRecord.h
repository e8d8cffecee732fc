// The C library's broken-down time from the layer's calendar fields, for the layer's
// implementations (both systems format and convert through struct tm).
#pragma once

#include <ctime>

#include "platform/KvPlatformTime.h"

namespace kvplatform {

// The date and time of day of fields; the other members of the record are zero.
inline std::tm toTm(const CalendarTime& fields)
{
  std::tm record{};
  record.tm_year = fields.year - 1900;
  record.tm_mon = fields.month - 1;
  record.tm_mday = fields.day;
  record.tm_hour = fields.hour;
  record.tm_min = fields.minute;
  record.tm_sec = fields.second;
  return record;
}

}  // namespace kvplatform
