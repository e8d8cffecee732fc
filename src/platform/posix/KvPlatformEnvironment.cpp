/*
 * Gives UTF-16 callers access to the process environment, which holds bytes, by converting names
 * and values to UTF-8 and back. One mutex covers the getenv, setenv and unsetenv calls made here.
 * Setting and removing record their outcome as the layer's last error, while reading reports only
 * through its result.
 */
#include "platform/KvPlatformEnvironment.h"

#include <errno.h>
#include <stdlib.h>

#include <mutex>

#include "platform/KvPlatformError.h"
#include "platform/KvPlatformUtf8.h"
#include "platform/posix/KvPosixEnvironment.h"
#include "platform/posix/KvPosixError.h"

namespace kvplatform {
namespace {

std::mutex& environmentLock()
{
  static std::mutex* const pLock = new std::mutex();  // never destroyed: usable until exit
  return *pLock;
}

bool validName(const std::string& name)
{
  // A zero character would end the name early at c_str(), so that a different variable would be
  // addressed.
  return !name.empty() && name.find('=') == std::string::npos && name.find('\0') == std::string::npos;
}

bool fail(int errnoValue)
{
  setLastError(errnoValue, nullptr);
  return false;
}

}  // namespace

const KvChar kPathListSeparator = u':';

bool getEnvironmentBytes(const char* pName, std::string& value)
{
  std::lock_guard<std::mutex> lock(environmentLock());
  const char* pValue = getenv(pName);
  if (pValue == nullptr) {
    value.clear();
    return false;
  }
  // Copied while the lock is held, because a later setenv or unsetenv may invalidate the pointer.
  value = pValue;
  return true;
}

bool getEnvironmentVariable(const KvChar* pName, std::size_t nName, std::u16string& value)
{
  const std::string utf8Name = toUtf8(pName, nName);
  std::string bytes;
  // getEnvironmentBytes takes the lock itself and the mutex is not recursive, so it must not be
  // held here.
  if (!validName(utf8Name) || !getEnvironmentBytes(utf8Name.c_str(), bytes)) {
    value.clear();
    return false;
  }
  value = fromUtf8(bytes.data(), bytes.size());
  return true;
}

bool setEnvironmentVariable(const KvChar* pName, std::size_t nName, const KvChar* pValue, std::size_t nValue)
{
  const std::string utf8Name = toUtf8(pName, nName);
  const std::string utf8Value = toUtf8(pValue, nValue);
  if (!validName(utf8Name) || utf8Value.find('\0') != std::string::npos)
    return fail(EINVAL);
  std::lock_guard<std::mutex> lock(environmentLock());
  // The 1 replaces an existing value. An empty value leaves the variable set but empty.
  if (setenv(utf8Name.c_str(), utf8Value.c_str(), 1) != 0)
    return fail(errno);
  clearLastError();
  return true;
}

bool removeEnvironmentVariable(const KvChar* pName, std::size_t nName)
{
  const std::string utf8Name = toUtf8(pName, nName);
  if (!validName(utf8Name))
    return fail(EINVAL);
  std::lock_guard<std::mutex> lock(environmentLock());
  // Removing a variable that is not set counts as success.
  if (unsetenv(utf8Name.c_str()) != 0)
    return fail(errno);
  clearLastError();
  return true;
}

std::vector<std::string> programArguments(int argc, char** pArgv)
{
  std::vector<std::string> arguments;
  // Starts at 1 to leave out the program's own name.
  for (int i = 1; i < argc; ++i)
    arguments.emplace_back(pArgv[i]);
  return arguments;
}

}  // namespace kvplatform
