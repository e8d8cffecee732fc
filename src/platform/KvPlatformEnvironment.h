// The process environment, in UTF-16 text.
//
// Names and values are converted to and from UTF-8 (KvPlatformSystemText.h). All access through the
// layer is serialised by one lock, since the C library's environment is not safe to change while
// another thread reads it; code outside the layer must not touch the environment directly.
#pragma once

#include <string>

#include "text/KvString.h"

namespace kvplatform {

// Separates the directories of "PATH" on this platform. Joining with anything else would break
// the search path of every program the process starts.
constexpr KvChar kPathListSeparator = u':';

// The value of a variable, true when it exists (possibly empty). A missing variable gives false
// and an empty value; the last error is not touched.
bool getEnvironmentVariable(const KvString& name, KvString& value);

// Sets or replaces a variable. False, with the last error set (code EINVAL), for a name that is
// empty or holds "=" or a zero character, or a value that holds a zero character.
bool setEnvironmentVariable(const KvString& name, const KvString& value);

// Removes a variable; removing one that does not exist succeeds. False for an invalid name, as
// above.
bool removeEnvironmentVariable(const KvString& name);

// The layer's own access to the raw bytes of a variable (for searching "PATH" without a round trip
// through UTF-16).
bool getEnvironmentBytes(const char* pName, std::string& value);

}  // namespace kvplatform
