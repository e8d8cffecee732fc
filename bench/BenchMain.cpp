#include <benchmark/benchmark.h>

#include <condition_variable>
#include <mutex>
#include <thread>

// The library is built for multi-threaded processes, and the standard library's counted types
// switch to plain (non-atomic) counting while a process has a single thread. One idle thread for the
// whole run keeps every peer in the mode a threaded host gets.
int main(int argc, char** argv)
{
  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  std::thread idle([&] {
    std::unique_lock<std::mutex> lock(mutex);
    done.wait(lock, [&] { return finished; });
  });

  benchmark::Initialize(&argc, argv);
  int rc = 0;
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    rc = 1;
  else
    benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  {
    std::lock_guard<std::mutex> lock(mutex);
    finished = true;
  }
  done.notify_one();
  idle.join();
  return rc;
}
