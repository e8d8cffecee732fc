// The POSIX implementation's own access to the environment's bytes.
#pragma once

#include <string>

namespace kvplatform {

// The raw bytes of a variable, under the layer's environment lock (for searching "PATH" without a
// round trip through UTF-16). False, and an empty value, when it does not exist.
bool getEnvironmentBytes(const char* pName, std::string& value);

}  // namespace kvplatform
