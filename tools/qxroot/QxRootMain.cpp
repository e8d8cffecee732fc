// qxroot: the command-line host of the runtime.
#include <cstdlib>
#include <exception>
#include <iostream>

#include "QxCommandLine.h"
#include "QxStreams.h"
#include "QxToolText.h"
#include "error/KvError.h"
#include "host/QxHostServices.h"
#include "rx/KvRxInitialize.h"

namespace {

// The error's whole description chain; the code alone when no message texts are available.
std::string describe(const KvError& error)
{
  try {
    return qxtool::toUtf8(error.description());
  } catch (...) {
    return "error code " + std::to_string(static_cast<int>(error.code()));
  }
}

// Any failure of a run, whatever was thrown: one message, status 1.
int reportFailure(const std::exception_ptr& failure)
{
  try {
    std::rethrow_exception(failure);
  } catch (const qxtool::RunError& e) {
    std::cerr << "qxroot: " << e.message << '\n';
  } catch (const qxtool::UsageError& e) {
    std::cerr << "qxroot: " << e.message << '\n';
  } catch (const KvError& e) {
    std::cerr << "qxroot: " << describe(e) << '\n';
  } catch (const std::exception& e) {
    std::cerr << "qxroot: " << e.what() << '\n';
  } catch (...) {
    // A module may throw anything from its initApp.
    std::cerr << "qxroot: an exception that is neither a KvError nor a std::exception\n";
  }
  return 1;
}

// The last resort for an exception that escapes where none may (a destructor during unwinding):
// still a message and status 1, not an abort.
[[noreturn]] void onTerminate()
{
  std::cerr << "qxroot: the run ended on an exception that could not be handled\n";
  std::_Exit(1);
}

int runTool(int argc, char** pArgv)
{
  // The runtime is up for the whole run, so that every subcommand finds its registries and every
  // error its message text.
  QxHostServices services(u"qxroot");
  kvrxInitialize(&services);
  int status = 0;
  try {
    status = qxtool::runCommandLine(argc, pArgv);
    qxtool::StandardOutput::instance().check();
  } catch (...) {
    status = reportFailure(std::current_exception());
  }
  try {
    kvrxUninitialize();
  } catch (...) {
    status = reportFailure(std::current_exception());
  }
  return status;
}

}  // namespace

int main(int argc, char** argv)
{
  std::set_terminate(onTerminate);
  qxtool::occupyClosedStandardStreams();
  QxHostServices::useBinaryStandardStreams();
  qxtool::StandardOutput& output = qxtool::StandardOutput::instance();
  output.install();
  int status = 0;
  try {
    status = runTool(argc, argv);
  } catch (...) {
    status = reportFailure(std::current_exception());
  }
  output.uninstall();
  return status;
}
