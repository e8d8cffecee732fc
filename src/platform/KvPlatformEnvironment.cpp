/*
 * Reads and changes the process environment through the C library, converting names and values
 * between UTF-16 and UTF-8. Conversion and name checks run before the lock is taken, and each call
 * takes it once, around its access to the environment. The setters record their outcome in the
 * thread's last error, while the readers leave that record alone.
 */
#include "platform/KvPlatformEnvironment.h"

#include <errno.h>
#include <stdlib.h>

#include <mutex>

#include "platform/KvPlatformError.h"
#include "platform/KvPlatformSystemText.h"

namespace kvplatform {
namespace {

std::mutex& environmentLock()
{
  static std::mutex* const pLock = new std::mutex();  // never destroyed: usable until exit
  return *pLock;
}

bool validName(const std::string& name)
{
  // A zero character would end the name early at c_str(), so a different variable would be read or
  // changed.
  return !name.empty() && name.find('=') == std::string::npos && name.find('\0') == std::string::npos;
}

bool fail(int errnoValue)
{
  setLastError(errnoValue, nullptr);
  return false;
}

}  // namespace

bool getEnvironmentBytes(const char* pName, std::string& value)
{
  std::lock_guard<std::mutex> lock(environmentLock());
  const char* pValue = getenv(pName);
  if (pValue == nullptr) {
    value.clear();
    return false;
  }
  // Copied while the lock is held: a later setenv or unsetenv may change or release the storage
  // that getenv points to.
  value = pValue;
  return true;
}

bool getEnvironmentVariable(const KvString& name, KvString& value)
{
  const std::string utf8Name = toSystemText(name);
  std::string bytes;
  if (!validName(utf8Name) || !getEnvironmentBytes(utf8Name.c_str(), bytes)) {
    value.empty();
    return false;
  }
  value = fromSystemText(bytes.data(), bytes.size());
  return true;
}

bool setEnvironmentVariable(const KvString& name, const KvString& value)
{
  const std::string utf8Name = toSystemText(name);
  const std::string utf8Value = toSystemText(value);
  if (!validName(utf8Name) || utf8Value.find('\0') != std::string::npos)
    return fail(EINVAL);
  std::lock_guard<std::mutex> lock(environmentLock());
  if (setenv(utf8Name.c_str(), utf8Value.c_str(), 1) != 0)
    return fail(errno);
  clearLastError();
  return true;
}

bool removeEnvironmentVariable(const KvString& name)
{
  const std::string utf8Name = toSystemText(name);
  if (!validName(utf8Name))
    return fail(EINVAL);
  std::lock_guard<std::mutex> lock(environmentLock());
  if (unsetenv(utf8Name.c_str()) != 0)
    return fail(errno);
  clearLastError();
  return true;
}

}  // namespace kvplatform
