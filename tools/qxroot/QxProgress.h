// A progress line on standard error for long conversions: bytes done, rate and time left. Shown only
// when standard error is a terminal and the input is large, so scripts and logs never see it.
#pragma once

#include <chrono>
#include <cstdint>

namespace qxtool {

class Progress {
 public:
  // total: the input's size, or -1 when unknown.
  Progress(std::int64_t total, bool wanted);
  ~Progress();
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  void update(std::uint64_t done);
  // Leaves the last line standing, done.
  void finish();

 private:
  void draw(std::uint64_t done);
  std::int64_t m_total;
  bool m_enabled;
  bool m_drawn = false;
  std::chrono::steady_clock::time_point m_start;
  std::chrono::steady_clock::time_point m_last;
  std::uint64_t m_done = 0;
};

}  // namespace qxtool
