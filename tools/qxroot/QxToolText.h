// Text between the library's UTF-16 strings and the tool's UTF-8 console.
#pragma once

#include <string>

#include "text/KvString.h"

namespace qxtool {

std::string toUtf8(const KvString& text);
KvString fromUtf8(const std::string& text);

// A command-line failure the user can fix: printed with a hint, exit status 2.
struct UsageError {
  std::string message;
};

}  // namespace qxtool
