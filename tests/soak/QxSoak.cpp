// The soak: long runs of the shared parts of the library, watching resident memory.
//
//   qx_soak modules CYCLES     eight threads load and unload the test modules CYCLES times each
//   qx_soak stress SECONDS     eight threads copy and edit strings, dictionaries and variants for
//                              SECONDS
//
// Resident memory is sampled every second while the work runs (every 100 ms in the module phase,
// which lasts seconds only). The first minute (or, for a run shorter than three minutes, its first
// third) sets a high-water mark; the run fails when a later sample goes beyond it by more than the
// allocator's page noise (256 KiB or 1 %, the larger). The samples are printed, one
// "rss <seconds> <KiB>" line each, and a last line says whether the run held.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "QxTestHost.h"
#include "host/QxHostServices.h"
#include "QxTestSupport.h"
#include "dict/KvRxDictionary.h"
#include "module/KvRxDynamicLinker.h"
#include "rx/KvArray.h"
#include "rx/KvRxInitialize.h"
#include "rx/KvRxObjectImpl.h"
#include "text/KvAnsiString.h"
#include "text/KvString.h"
#include "variant/KvVariant.h"

namespace {

constexpr int kThreads = 8;
typedef std::chrono::steady_clock Clock;

long residentKiB()
{
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.compare(0, 6, "VmRSS:") == 0)
      return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

// Samples every intervalMs while the work runs; true when no sample after the warm-up (the first
// minute, or the first third of a run shorter than three minutes) went beyond the warm-up's
// high-water mark.
template <class Work>
bool watch(Work work, int intervalMs)
{
  std::atomic<bool> done{false};
  // Reserved, so that the record of the samples does not itself grow the process.
  std::vector<std::pair<double, long>> samples;
  samples.reserve(100000);
  const Clock::time_point start = Clock::now();
  std::thread sampler([&] {
    while (!done.load()) {
      samples.emplace_back(std::chrono::duration<double>(Clock::now() - start).count(), residentKiB());
      for (int waited = 0; waited < intervalMs && !done.load(); waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  work();
  const double total = std::chrono::duration<double>(Clock::now() - start).count();
  done = true;
  sampler.join();
  const double warmUp = total >= 180 ? 60 : total / 3;
  long mark = 0, later = 0;
  for (const auto& sample : samples) {
    std::printf("rss %.1f %ld\n", sample.first, sample.second);
    (sample.first <= warmUp ? mark : later) = std::max(sample.first <= warmUp ? mark : later, sample.second);
  }
  // The allocator's pages come and go by a few dozen KiB while the work runs; a leak of even one
  // byte per round grows by megabytes.
  const long noise = std::max(256L, mark / 100);
  const bool bFlat = later <= mark + noise;
  std::printf("%s: high-water %ld KiB in the first %.0f s, %ld KiB after it (allowed %ld), %zu samples over %.1f s\n",
              bFlat ? "flat" : "GREW", mark, warmUp, later, mark + noise, samples.size(), total);
  return bFlat;
}

template <class F>
void onThreads(F body)
{
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back(body, t);
  for (std::thread& thread : threads)
    thread.join();
}

bool soakModules(long cycles)
{
  const char* const modules[] = {"qxtest_good", "qxtest_a", "qxtest_b", "qxtest_commands"};
  std::atomic<long> next{0}, failures{0};
  const char* const pOnly = std::getenv("QX_SOAK_MODULE");  // one module alone, to find a leak
  const auto cycle = [&](int t) {
    const char* pName = pOnly != nullptr ? pOnly : modules[(next.load() + t) % 4];
    KvRxModulePtr module = kvrxDynamicLinker()->loadModule(qxtest::modulePath(pName), false);
    if (!module)
      failures.fetch_add(1);
    module.release();
    kvrxDynamicLinker()->unloadModule(qxtest::fromUtf8(pName));
  };
  const bool bFlat = watch(
      [&] {
        onThreads([&](int t) {
          for (long n = 0; n < cycles; ++n, next.fetch_add(1))
            cycle(t);
        });
      },
      100);
  kvrxDynamicLinker()->unloadUnreferenced();
  std::printf("modules: %ld cycles on each of %d threads, %ld failed loads, %d modules left\n", cycles, kThreads,
              failures.load(), kvrxDynamicLinker()->numModules());
  return bFlat && failures.load() == 0;
}

bool soakStress(double seconds)
{
  const KvString shared(u"a text that every thread copies, edits privately and drops");
  const KvVariant sharedVariant(shared);
  KvSmartPtr<KvRxDictionary> dictionary = kvrxCreateSyncRxDictionary();
  const Clock::time_point end =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  std::atomic<long> rounds{0};
  const bool bFlat = watch(
      [&] {
        onThreads([&](int t) {
          KvArray<KvString> keys;
          for (int k = 0; k < 64; ++k)
            keys.append(KvString().format(u"thread %d key %d", t, k));
          long n = 0;
          while (Clock::now() < end) {
            for (int i = 0; i < 200; ++i, ++n) {
              KvString text = shared;
              text += KvString().format(u" %d/%ld", t, n);
              text.makeUpper();
              KvAnsiString narrow(text, CP_ANSI_1252);
              KvVariant variant = sharedVariant;
              variant.setString(text);
              KvVariant copy(variant);
              const KvString& key = keys[static_cast<std::uint32_t>(n % 64)];
              if (n % 3 == 0)
                dictionary->remove(key);
              else
                dictionary->setAt(key, KvRxObjectPtr(new KvRxObjectImpl<KvRxObject>(), kKvRxObjAttach).get());
              if (copy.getString() != text || narrow.getLength() != text.getLength())
                std::abort();
            }
            rounds.fetch_add(200);
          }
        });
      },
      1000);
  std::printf("stress: %ld rounds on %d threads in %.0f s, %u dictionary entries left\n", rounds.load(), kThreads,
              seconds, dictionary->numItems());
  return bFlat;
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc != 3) {
    std::fprintf(stderr, "usage: qx_soak modules CYCLES | stress SECONDS\n");
    return 2;
  }
  const std::string mode = argv[1];
  bool bHeld = false;
  // The product's host services: the tests' host records every request, which would grow.
  QxHostServices host(u"qx_soak");
  kvrxInitialize(&host);
  {
    if (mode == "modules")
      bHeld = soakModules(std::atol(argv[2]));
    else if (mode == "stress")
      bHeld = soakStress(std::atof(argv[2]));
    else
      return 2;
  }
  kvrxUninitialize();
  std::printf("soak %s: %s\n", mode.c_str(), bHeld ? "held" : "FAILED");
  return bHeld ? 0 : 1;
}
