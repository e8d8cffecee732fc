#include <benchmark/benchmark.h>

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// The console report, remembering whether any case failed (SkipWithError), so that the exit
// status tells.
class CheckingReporter : public benchmark::ConsoleReporter {
 public:
  bool failed() const { return m_bFailed; }
  void ReportRuns(const std::vector<Run>& runs) override
  {
    for (const Run& run : runs)
      m_bFailed = m_bFailed || run.error_occurred;
    benchmark::ConsoleReporter::ReportRuns(runs);
  }

 private:
  bool m_bFailed = false;
};

}  // namespace

// The library is built for multi-threaded processes, and the standard library's counted types
// switch to plain (non-atomic) counting while a process has a single thread. One idle thread for the
// whole run keeps every peer in the mode a threaded host gets.
//
// --quick runs every case for a moment only (one iteration, as a rule): the test command's check
// that every benchmark still builds and runs to its end, on the console, with exit status 1 when a
// case failed.
int main(int argc, char** argv)
{
  std::vector<char*> args(argv, argv + argc);
  std::string quickTime = "--benchmark_min_time=0.000001";
  bool bQuick = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (std::strcmp(args[i], "--quick") == 0) {
      args[i] = &quickTime[0];
      bQuick = true;
      break;
    }
  }
  int nArgs = int(args.size());
  args.push_back(nullptr);

  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  std::thread idle([&] {
    std::unique_lock<std::mutex> lock(mutex);
    done.wait(lock, [&] { return finished; });
  });

  benchmark::Initialize(&nArgs, args.data());
  int rc = 0;
  if (benchmark::ReportUnrecognizedArguments(nArgs, args.data())) {
    rc = 1;
  } else if (bQuick) {
    CheckingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    rc = reporter.failed() ? 1 : 0;
  } else {
    benchmark::RunSpecifiedBenchmarks();
  }
  benchmark::Shutdown();

  {
    std::lock_guard<std::mutex> lock(mutex);
    finished = true;
  }
  done.notify_one();
  idle.join();
  return rc;
}
