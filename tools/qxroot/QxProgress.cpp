/*
 * Draws one line on standard error again and again while input is consumed. The caller reports the
 * running total through update(), which decides whether a redraw is due; finish() redraws the last
 * total, and the destructor ends the line.
 */
#include "QxProgress.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace qxtool {
namespace {

// Inputs below this size finish before a progress line would tell anything.
constexpr std::uint64_t kLargeInput = 8u << 20;
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);

std::string mebibytes(double bytes)
{
  char text[32];
  std::snprintf(text, sizeof(text), "%.1f MiB", bytes / (1 << 20));
  return text;
}

}  // namespace

Progress::Progress(std::int64_t total, bool wanted)
    : m_total(total), m_enabled(wanted && ::isatty(2) == 1), m_start(std::chrono::steady_clock::now()), m_last(m_start)
{
}

Progress::~Progress()
{
  if (m_drawn)
    std::fputc('\n', stderr);
}

void Progress::update(std::uint64_t done)
{
  m_done = done;
  // With an unknown total the bytes done so far decide, so the line appears once 8 MiB have been
  // passed.
  if (!m_enabled || (m_total >= 0 ? static_cast<std::uint64_t>(m_total) : done) < kLargeInput)
    return;
  const auto now = std::chrono::steady_clock::now();
  // The first line is drawn without waiting; later ones keep the interval.
  if (m_drawn && now - m_last < kRedrawInterval)
    return;
  m_last = now;
  draw(done);
}

void Progress::finish()
{
  // The last update may have been skipped by the interval, so the final count is drawn here.
  if (m_drawn)
    draw(m_done);
}

void Progress::draw(std::uint64_t done)
{
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
  const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
  std::string line = "\r" + mebibytes(static_cast<double>(done));
  if (m_total >= 0)
    line += " of " + mebibytes(static_cast<double>(m_total));
  line += ", " + mebibytes(rate) + "/s";
  if (m_total >= 0 && rate > 0) {
    // With 300 MiB left at 2.4 MiB/s this gives 125 seconds, shown as "2:05 left".
    const long left = std::lround((static_cast<double>(m_total) - static_cast<double>(done)) / rate);
    char text[32];
    std::snprintf(text, sizeof(text), ", %ld:%02ld left", left / 60, left % 60);
    line += text;
  }
  // Clears what a longer line left.
  line += "\033[K";
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
  m_drawn = true;
}

}  // namespace qxtool
