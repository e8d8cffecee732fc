// Number text conversions on several threads while another thread keeps switching the C locale:
// every result must stay what it is in the "C" locale, and nothing may race (ThreadSanitizer).
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "QxTestSupport.h"
#include "text/KvNumberText.h"

namespace {

// Locales whose decimal point is a comma, when the system has one; "C.UTF-8" otherwise, which
// still switches the locale under the converting threads.
std::vector<const char*> switchableLocales()
{
  std::vector<const char*> names;
  for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8", "de_DE", "C.UTF-8"}) {
    if (std::setlocale(LC_ALL, name) != nullptr)
      names.push_back(name);
  }
  std::setlocale(LC_ALL, "C");
  return names;
}

struct ReadCase {
  std::string text;
  double value;
  bool rangeError;
};

struct WriteCase {
  double value;
  char format;
  int precision;
  int flag;
  std::string text;
};

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(KvNumberTextConcurrency, ConversionsIgnoreLocaleSwitchesOnOtherThreads)
{
  const std::vector<const char*> locales = switchableLocales();
  ASSERT_FALSE(locales.empty());

  // The expected results, taken in the "C" locale before any thread starts.
  std::vector<ReadCase> reads;
  for (const char* text : {"3.25", "-1234.5e-2", "0.1", "1e400", "2.5e-330", "  +7.", "1,5", "6.02214076e23"}) {
    errno = 0;
    const double value = kvStrToD(text);
    reads.push_back({text, value, errno == ERANGE});
  }
  std::vector<WriteCase> writes;
  for (double value : {3.25, -1234.5678, 0.1, 1e-7, 6.02214076e23}) {
    for (char format : {'f', 'e', 'g'})
      writes.push_back({value, format, 6, 1, qxtest::utf8(kvDToStr(value, format, 6, 1))});
  }
  ASSERT_EQ(writes[0].text, "3.250000");

  std::atomic<bool> stop{false};
  std::atomic<int> mismatches{0};
  std::atomic<long> conversions{0};
  std::thread switcher([&] {
    for (int i = 0; !stop.load(std::memory_order_relaxed); ++i)
      std::setlocale(LC_ALL, i % 2 == 0 ? locales[static_cast<std::size_t>(i / 2) % locales.size()] : "C");
  });
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t) {
    workers.emplace_back([&, t] {
      std::u16string wide;
      char buffer[kvDToStrBufferSize(6)];
      for (int round = 0; round < 400; ++round) {
        for (const ReadCase& c : reads) {
          errno = 0;
          double value;
          if ((round + t) % 2 == 0) {
            value = kvStrToD(c.text.c_str());
          } else {
            wide.assign(c.text.begin(), c.text.end());
            value = kvStrToD(wide.c_str());
          }
          if (!sameBits(value, c.value) || (errno == ERANGE) != c.rangeError)
            mismatches.fetch_add(1);
        }
        for (const WriteCase& c : writes) {
          kvDToStr(buffer, c.value, c.format, c.precision, c.flag);
          if (c.text != buffer || qxtest::utf8(kvDToStr(c.value, c.format, c.precision, c.flag)) != c.text)
            mismatches.fetch_add(1);
        }
        conversions.fetch_add(static_cast<long>(reads.size() + 2 * writes.size()), std::memory_order_relaxed);
      }
    });
  }
  for (std::thread& worker : workers)
    worker.join();
  stop = true;
  switcher.join();
  std::setlocale(LC_ALL, "C");

  EXPECT_EQ(mismatches.load(), 0) << "of " << conversions.load()
                                  << " conversions; locales switched: " << locales.size();
}

}  // namespace
