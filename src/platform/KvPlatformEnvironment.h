// The process environment, in UTF-16 text.
//
// All access through the layer is serialised, since a C library's environment is not safe to
// change while another thread reads it; code outside the layer must not touch the environment
// directly. Names are compared as the system compares them (exactly on POSIX systems, ignoring
// case on Windows). A POSIX implementation stores names and values as UTF-8 (KvPlatformUtf8.h);
// a Windows one passes them to the wide environment functions as they are.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/KvInternalExport.h"
#include "text/KvChar.h"

namespace kvplatform {

// Separates the directories of "PATH" on this system: ':' on POSIX systems, ';' on Windows.
// Joining with anything else would break the search path of every program the process starts.
KV_INTERNAL_API extern const KvChar kPathListSeparator;

// The value of the variable named by the nName characters at pName, true when it exists
// (possibly empty). A missing variable, or an invalid name as below, gives false and an empty
// value; the last error is not touched.
KV_INTERNAL_API bool getEnvironmentVariable(const KvChar* pName, std::size_t nName, std::u16string& value);

// Sets or replaces a variable. False, with the last error set (kInvalidArgumentCode), for a name
// that is empty or holds "=" or a zero character, or a value that holds a zero character.
KV_INTERNAL_API bool setEnvironmentVariable(const KvChar* pName, std::size_t nName, const KvChar* pValue,
                                            std::size_t nValue);

// Removes a variable; removing one that does not exist succeeds. False for an invalid name, as
// above.
KV_INTERNAL_API bool removeEnvironmentVariable(const KvChar* pName, std::size_t nName);

// The program's arguments after its name, in UTF-8. POSIX systems pass them as bytes, taken as
// they are; Windows passes argv in the ANSI code page, so its own wide command line is read instead
// (CommandLineToArgvW).
std::vector<std::string> programArguments(int argc, char** pArgv);

}  // namespace kvplatform
