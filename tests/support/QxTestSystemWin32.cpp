/*
 * Answers the tests' questions to Windows through its wide-character calls, with wide and narrow
 * converting the UTF-8 texts on the way in and out. Environment variables are written twice, to
 * the system's block and to the C runtime's copy, because a change to the block alone does not
 * reach the copy. They are read back from the system's block.
 */
#include "QxTestSystem.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <locale.h>
#include <stdlib.h>
#include <time.h>

#include "rx/KvRxInitialize.h"

namespace qxtest {
namespace {

std::wstring wide(const std::string& text)
{
  // The conversion call reports a length of 0 as an error, and 0 is also its failure result, so
  // empty text is answered here.
  if (text.empty())
    return std::wstring();
  // The first call, without a buffer, counts the UTF-16 units; the second fills them. Since the
  // length is given explicitly, no terminator is counted or written.
  const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring result(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &result[0], n);
  return result;
}

std::string narrow(const std::wstring& text)
{
  if (text.empty())
    return std::string();
  const int n =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string result(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &result[0], n, nullptr, nullptr);
  return result;
}

}  // namespace

char pathListSeparator() { return ';'; }
bool isDirectorySeparator(char c) { return c == '\\' || c == '/'; }

bool getEnvironment(const std::string& name, std::string& value)
{
  // Large enough for the longest value Windows allows, 32767 characters with the terminator, so no
  // second call with a bigger buffer is needed.
  std::wstring buffer(32768, L'\0');
  // A variable with an empty value also gives the result 0. The error code tells it from a missing
  // one, and is cleared first because a successful call need not reset it.
  SetLastError(ERROR_SUCCESS);
  const DWORD n = GetEnvironmentVariableW(wide(name).c_str(), &buffer[0], static_cast<DWORD>(buffer.size()));
  if (n == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND) {
    value.clear();
    return false;
  }
  buffer.resize(n);
  value = narrow(buffer);
  return true;
}

void setEnvironment(const std::string& name, const std::string& value)
{
  SetEnvironmentVariableW(wide(name).c_str(), wide(value).c_str());
  _wputenv_s(wide(name).c_str(), wide(value).c_str());
}

void unsetEnvironment(const std::string& name)
{
  SetEnvironmentVariableW(wide(name).c_str(), nullptr);
  _wputenv_s(wide(name).c_str(), L"");  // an empty value removes the C runtime's copy
}

std::string runtimeLibraryFile()
{
  HMODULE hRuntime = nullptr;
  // Finds the module by an address inside it. The reference count stays unchanged, so the handle
  // must not be freed.
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          reinterpret_cast<LPCWSTR>(&kvrxInitialize), &hRuntime))
    return std::string();
  std::wstring name(32768, L'\0');
  const DWORD n = GetModuleFileNameW(hRuntime, &name[0], static_cast<DWORD>(name.size()));
  name.resize(n);
  return narrow(name);
}

void* openLibraryApart(const std::string& path) { return LoadLibraryW(wide(path).c_str()); }
void closeLibraryApart(void* hLibrary) { FreeLibrary(static_cast<HMODULE>(hLibrary)); }

void rereadTimeZone() { _tzset(); }

// Only the C runtime's functions follow it; the system's own local time keeps the machine's zone.
void setTimeZone(const char* zone)
{
  _putenv_s("TZ", zone);
  _tzset();
}

double strtodInCLocale(const char* pText, char** ppEnd)
{
  static const _locale_t cLocale = _create_locale(LC_ALL, "C");
  return _strtod_l(pText, ppEnd, cLocale);
}

std::size_t strftimeInCLocale(char* pBuffer, std::size_t size, const char* pFormat, const std::tm* pTime)
{
  return std::strftime(pBuffer, size, pFormat, pTime);  // every program starts in the "C" locale
}

}  // namespace qxtest
