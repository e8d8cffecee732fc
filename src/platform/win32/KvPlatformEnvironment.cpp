#include "platform/KvPlatformEnvironment.h"

#include <string>

#include "platform/KvPlatformError.h"
#include "platform/KvPlatformUtf8.h"
#include "platform/win32/KvWin32.h"

#include <shellapi.h>

namespace kvplatform {
namespace {

// The process's environment block is the system's, which serialises its own access. The C
// runtime's copy (getenv) is not used: the system's is the one that the loader searches and that
// new processes inherit.
bool validName(const std::u16string& name)
{
  return !name.empty() && name.find(u'=') == std::u16string::npos && passable(name);
}

// The value of a variable; false when it does not exist.
bool readVariable(const std::u16string& name, std::u16string& value)
{
  value.assign(64, u'\0');
  for (;;) {
    SetLastError(ERROR_SUCCESS);
    const DWORD n = GetEnvironmentVariableW(wide(name.c_str()), wide(&value[0]), static_cast<DWORD>(value.size()));
    if (n == 0) {
      value.clear();
      // An empty value also gives 0, but leaves no error behind.
      return GetLastError() != ERROR_ENVVAR_NOT_FOUND;
    }
    if (n < value.size()) {
      value.resize(n);
      return true;
    }
    value.assign(n, u'\0');  // too small: n counts the terminator
  }
}

}  // namespace

const KvChar kPathListSeparator = u';';

bool getEnvironmentVariable(const KvChar* pName, std::size_t nName, std::u16string& value)
{
  const std::u16string name(pName, nName);
  if (!validName(name) || !readVariable(name, value)) {
    value.clear();
    return false;
  }
  return true;
}

bool setEnvironmentVariable(const KvChar* pName, std::size_t nName, const KvChar* pValue, std::size_t nValue)
{
  const std::u16string name(pName, nName);
  const std::u16string value(pValue, nValue);
  if (!validName(name) || !passable(value))
    return recordSystemError(kInvalidArgumentCode);
  if (!SetEnvironmentVariableW(wide(name.c_str()), wide(value.c_str())))
    return recordSystemError(GetLastError());
  clearLastError();
  return true;
}

bool removeEnvironmentVariable(const KvChar* pName, std::size_t nName)
{
  const std::u16string name(pName, nName);
  if (!validName(name))
    return recordSystemError(kInvalidArgumentCode);
  if (!SetEnvironmentVariableW(wide(name.c_str()), nullptr) && GetLastError() != ERROR_ENVVAR_NOT_FOUND)
    return recordSystemError(GetLastError());
  clearLastError();
  return true;
}

std::vector<std::string> programArguments(int argc, char** pArgv)
{
  std::vector<std::string> arguments;
  int count = 0;
  wchar_t** ppWide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (ppWide == nullptr || count != argc) {
    // Not the command line of this argv (a caller's own vector): the bytes as they are.
    if (ppWide != nullptr)
      LocalFree(ppWide);
    for (int i = 1; i < argc; ++i)
      arguments.emplace_back(pArgv[i]);
    return arguments;
  }
  for (int i = 1; i < count; ++i) {
    const std::u16string text(units(ppWide[i]));
    arguments.push_back(toUtf8(text.data(), text.size()));
  }
  LocalFree(ppWide);
  return arguments;
}

}  // namespace kvplatform
