// Calendar conversions of time stamps against the C library's, and text formatting.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdint>

#include "units/KvTimeStamp.h"

namespace {

// Each pair of loops runs one conversion through KvTimeStamp and through the C library: day number
// to date, date to day number, and date to text. The loops of a pair step through the same dates,
// so their times can be compared. Results go to DoNotOptimize, which keeps the compiler from
// dropping the work.
constexpr std::uint32_t kJulianDay1970 = 2440588;
constexpr std::uint32_t kDays = 36500;  // a century of consecutive days

void BM_DateOfDay_Ours(benchmark::State& state)
{
  std::uint32_t n = 0;
  for (auto _ : state) {
    KvTimeStamp t;
    t.setJulianDay(kJulianDay1970 + n % kDays);
    std::int16_t month = 0, day = 0, year = 0;
    t.getDate(month, day, year);
    benchmark::DoNotOptimize(month + day + year);
    ++n;
  }
}

void BM_DateOfDay_PeerGmtime(benchmark::State& state)
{
  std::uint32_t n = 0;
  for (auto _ : state) {
    // The last day, 36499, gives 3153513600 seconds, more than a signed 32-bit time_t holds.
    const time_t seconds = static_cast<time_t>(n % kDays) * 86400;
    tm record{};
    gmtime_r(&seconds, &record);
    benchmark::DoNotOptimize(record.tm_mon + record.tm_mday + record.tm_year);
    ++n;
  }
}

void BM_DayOfDate_Ours(benchmark::State& state)
{
  std::int16_t n = 0;
  for (auto _ : state) {
    KvTimeStamp t;
    // Days stop at 28, so that the date exists in February too. For n = 13 this is month 2, day
    // 14, year 1983.
    t.setDate(static_cast<std::int16_t>(1 + n % 12), static_cast<std::int16_t>(1 + n % 28),
              static_cast<std::int16_t>(1970 + n % 100));
    benchmark::DoNotOptimize(t);
    // The wrap at 1200 keeps n inside 16 bits.
    n = static_cast<std::int16_t>((n + 1) % 1200);
  }
}

void BM_DayOfDate_PeerTimegm(benchmark::State& state)
{
  int n = 0;
  for (auto _ : state) {
    tm record{};
    record.tm_mon = n % 12;
    record.tm_mday = 1 + n % 28;
    // A tm counts months from 0 and years from 1900: n = 13 gives tm_mon 1 and tm_year 83, again
    // 14 February 1983.
    record.tm_year = 70 + n % 100;
    benchmark::DoNotOptimize(timegm(&record));
    n = (n + 1) % 1200;
  }
}

void BM_Strftime_Ours(benchmark::State& state)
{
  KvTimeStamp t;
  t.setDate(2, 13, 2009);
  t.setTime(23, 31, 30, 0);
  const KvString format(u"%Y-%m-%d %H:%M:%S");
  KvString result;
  for (auto _ : state) {
    t.strftime(format, result);
    benchmark::DoNotOptimize(result);
  }
}

void BM_Strftime_PeerNarrowStrftime(benchmark::State& state)
{
  tm record{};
  record.tm_year = 109;
  record.tm_mon = 1;
  record.tm_mday = 13;
  record.tm_hour = 23;
  record.tm_min = 31;
  record.tm_sec = 30;
  char text[256];
  for (auto _ : state) {
    benchmark::DoNotOptimize(strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &record));
    benchmark::ClobberMemory();
  }
}

}  // namespace

BENCHMARK(BM_DateOfDay_Ours);
BENCHMARK(BM_DateOfDay_PeerGmtime);
BENCHMARK(BM_DayOfDate_Ours);
BENCHMARK(BM_DayOfDate_PeerTimegm);
BENCHMARK(BM_Strftime_Ours);
BENCHMARK(BM_Strftime_PeerNarrowStrftime);
