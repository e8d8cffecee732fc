/*
 * Answers the tests' questions to the system with POSIX and dynamic loader calls made in the test
 * process itself, so that the environment and time zone set here are those the runtime sees.
 */
#include "QxTestSystem.h"

#include <dlfcn.h>
#include <locale.h>
#include <stdlib.h>
#include <time.h>

#include "rx/KvRxInitialize.h"

namespace qxtest {

char pathListSeparator() { return ':'; }
bool isDirectorySeparator(char c) { return c == '/'; }

bool getEnvironment(const std::string& name, std::string& value)
{
  const char* p = getenv(name.c_str());
  value = p != nullptr ? p : "";
  return p != nullptr;
}

void setEnvironment(const std::string& name, const std::string& value) { setenv(name.c_str(), value.c_str(), 1); }
void unsetEnvironment(const std::string& name) { unsetenv(name.c_str()); }

std::string runtimeLibraryFile()
{
  Dl_info info;
  // The address of a function in the runtime leads dladdr to the file that contains it. The name
  // it gives may be relative or a symbolic link, which realpath resolves; the unresolved name
  // serves when that fails.
  if (dladdr(reinterpret_cast<void*>(&kvrxInitialize), &info) == 0 || info.dli_fname == nullptr)
    return std::string();
  char* pReal = realpath(info.dli_fname, nullptr);
  std::string path = pReal != nullptr ? pReal : info.dli_fname;
  free(pReal);
  return path;
}

void* openLibraryApart(const std::string& path) { return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); }
void closeLibraryApart(void* hLibrary) { dlclose(hLibrary); }

void rereadTimeZone() { tzset(); }

void setTimeZone(const char* zone)
{
  setenv("TZ", zone, 1);
  // The C library may keep the zone it read earlier, so it is told to read TZ again.
  tzset();
}

double strtodInCLocale(const char* pText, char** ppEnd)
{
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
  return strtod_l(pText, ppEnd, cLocale);
}

std::size_t strftimeInCLocale(char* pBuffer, std::size_t size, const char* pFormat, const std::tm* pTime)
{
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
  return strftime_l(pBuffer, size, pFormat, pTime, cLocale);
}

}  // namespace qxtest
