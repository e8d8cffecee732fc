#include "host/QxTerminateHandler.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <sstream>
#include <string>

#include "error/KvError.h"

namespace {

std::terminate_handler g_previous = nullptr;

// The current exception's text when it is a KvError, else nothing: the previous handler already
// tells the what() of a std::exception.
std::string describeCurrentError()
{
  const std::exception_ptr pCurrent = std::current_exception();
  if (!pCurrent)
    return std::string();
  try {
    std::rethrow_exception(pCurrent);
  } catch (const KvError& error) {
    // An error without context has neither code nor description.
    if (error.context() == nullptr)
      return "uncaught KvError without context";
    std::ostringstream text;
    text << "uncaught KvError " << static_cast<int>(error.code());
    // The description comes from the host's texts, which may fail in a runtime that is going.
    try {
      text << ": " << error.description();
    } catch (...) {
      text << " (no description available)";
    }
    return text.str();
  } catch (...) {
  }
  return std::string();
}

[[noreturn]] void describeAndTerminate()
{
  try {
    const std::string text = describeCurrentError();
    if (!text.empty())
      std::fprintf(stderr, "terminate: %s\n", text.c_str());
  } catch (...) {
    // Out of memory for the text: go on to the previous handler all the same.
  }
  if (g_previous != nullptr)
    g_previous();
  std::abort();
}

}  // namespace

void qxInstallTerminateHandler()
{
  const std::terminate_handler pPrevious = std::set_terminate(&describeAndTerminate);
  if (pPrevious != &describeAndTerminate)
    g_previous = pPrevious;
}
