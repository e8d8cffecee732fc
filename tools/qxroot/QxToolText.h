// Text between the library's UTF-16 strings and the tool's UTF-8 console, and the tool's failures.
#pragma once

#include <string>

#include "text/KvString.h"

namespace qxtool {

// Standard UTF-8 in both directions; invalid input becomes U+FFFD.
std::string toUtf8(const KvString& text);
KvString fromUtf8(const std::string& text);

// A command line the user can fix: printed with a hint to the help, exit status 2.
struct UsageError {
  std::string message;
};

// A run that failed (a file that cannot be read, a refused input): exit status 1.
struct RunError {
  std::string message;
};

// "name: the system's reason" for an errno value.
RunError systemError(const std::string& name, int error);

// A number argument read whole: UsageError when it is no number, RunError when it is too large for
// a double (the reader would give infinity).
double numberArgument(const std::string& text);
// The shortest text that reads back as the value, as the library writes numbers.
std::string shortestText(double value);
// The message for a number beyond the range of a double.
RunError outOfRange(const std::string& text);

}  // namespace qxtool
