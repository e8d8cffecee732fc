#include "platform/KvPlatformLibrary.h"

#include <string>

#include "platform/KvPlatformCheckedImages.h"
#include "platform/KvPlatformError.h"
#include "platform/KvPlatformLibraryImage.h"
#include "platform/KvPlatformUtf8.h"
#include "platform/win32/KvWin32.h"

namespace kvplatform {
namespace {

// A path names a directory when it holds a separator or a drive ("C:x").
bool hasDirectory(const std::u16string& path) { return path.find_first_of(u"\\/:") != std::u16string::npos; }

bool isAbsolute(const std::u16string& path)
{
  if (path.size() >= 2 && (path[0] == u'\\' || path[0] == u'/') && (path[1] == u'\\' || path[1] == u'/'))
    return true;  // \\server\share or \\?\...
  return path.size() >= 3 && path[1] == u':' && (path[2] == u'\\' || path[2] == u'/');
}

std::int64_t nanosecondsSince1970(std::int64_t ticks)
{
  constexpr std::int64_t kTicksTo1970 = 116444736000000000;  // 100 ns ticks from 1601
  return (ticks - kTicksTo1970) * 100;
}

// What the record of checked files knows the open file by (KvPlatformCheckedImages.h); false when
// the system cannot say, and the file is then checked every time.
bool identityOf(HANDLE hFile, FileIdentity& identity)
{
  BY_HANDLE_FILE_INFORMATION info;
  FILE_BASIC_INFO basic;
  if (!GetFileInformationByHandle(hFile, &info) ||
      !GetFileInformationByHandleEx(hFile, FileBasicInfo, &basic, sizeof(basic)))
    return false;
  identity.device = info.dwVolumeSerialNumber;
  identity.file = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
  identity.size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
  identity.modifiedNs = nanosecondsSince1970(basic.LastWriteTime.QuadPart);
  identity.changedNs = nanosecondsSince1970(basic.ChangeTime.QuadPart);
  return true;
}

std::int64_t nowNs()
{
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  return nanosecondsSince1970(static_cast<std::int64_t>((std::uint64_t{now.dwHighDateTime} << 32) | now.dwLowDateTime));
}

// The whole file's image, checked; empty when it is sound.
std::u16string damageOf(HANDLE hFile)
{
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(hFile, &size))
    return u"not a regular file";
  std::string head(static_cast<std::size_t>(size.QuadPart), '\0');
  DWORD n = 0;
  if (size.QuadPart > 0x40000000 ||
      (!head.empty() && (!ReadFile(hFile, &head[0], static_cast<DWORD>(head.size()), &n, nullptr) || n != head.size())))
    return u"the file cannot be read";
  return libraryImageDamage(reinterpret_cast<const std::uint8_t*>(head.data()),
                            static_cast<std::size_t>(size.QuadPart));
}

// The file's headers, checked before the loader maps it; false (recorded) when it is refused. An
// unchanged file that passed before is not read again.
bool imageIsSound(const std::u16string& path)
{
  const std::int64_t startNs = nowNs();
  const HANDLE hFile = CreateFileW(wide(path.c_str()), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (hFile == INVALID_HANDLE_VALUE)
    return true;  // the loader's own failure says what is wrong
  std::u16string damage;
  FileIdentity identity;
  bool bKnown = false;
  if (GetFileType(hFile) != FILE_TYPE_DISK) {
    damage = u"not a regular file";
  } else {
    bKnown = identityOf(hFile, identity);
    if (!bKnown || !isCheckedImage(identity))
      damage = damageOf(hFile);
  }
  CloseHandle(hFile);
  if (damage.empty()) {
    if (bKnown)
      rememberCheckedImage(identity, startNs);
    return true;
  }
  recordLastError(kDamagedImageCode, path + u": " + damage);
  return false;
}

}  // namespace

std::u16string moduleFileName(HMODULE hModule)
{
  std::u16string name(MAX_PATH, u'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(hModule, wide(&name[0]), static_cast<DWORD>(name.size()));
    if (n == 0)
      return std::u16string();
    if (n < name.size()) {
      name.resize(n);
      return name;
    }
    name.resize(name.size() * 2);  // cut: a longer buffer
  }
}

// A bare name goes to the system's standard search (the program's directory, the system
// directories, the current directory, then "PATH"). An absolute path is used as given, and the
// libraries it needs are looked for beside it first.
LibraryHandle openLibrary(const KvChar* pPath, std::size_t nLength)
{
  const std::u16string file(pPath != nullptr ? pPath : u"", pPath != nullptr ? nLength : 0);
  if (file.empty() || !passable(file)) {
    recordSystemError(kInvalidArgumentCode);
    return nullptr;
  }
  if (hasDirectory(file) && !imageIsSound(file))
    return nullptr;
  const DWORD flags = isAbsolute(file) ? LOAD_WITH_ALTERED_SEARCH_PATH : 0;
  // No dialog box for a library that needs a missing one: the failure is reported instead.
  const UINT previousMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  HMODULE hModule = LoadLibraryExW(wide(file.c_str()), nullptr, flags);
  const DWORD code = GetLastError();
  SetErrorMode(previousMode);
  if (hModule == nullptr) {
    recordSystemError(code, file);
    return nullptr;
  }
  clearLastError();
  return reinterpret_cast<LibraryHandle>(hModule);
}

void* findSymbol(LibraryHandle hLibrary, const char* pName)
{
  if (hLibrary == nullptr || pName == nullptr) {
    recordSystemError(kInvalidArgumentCode);
    return nullptr;
  }
  FARPROC pSymbol = GetProcAddress(static_cast<HMODULE>(hLibrary), pName);
  if (pSymbol == nullptr) {
    // The system's text does not say which name was missing; the record does, as on POSIX.
    const DWORD code = GetLastError();
    recordSystemError(code != 0 ? code : ERROR_PROC_NOT_FOUND, fromUtf8(pName));
    return nullptr;
  }
  clearLastError();
  return reinterpret_cast<void*>(pSymbol);
}

bool closeLibrary(LibraryHandle hLibrary, bool* pbStillLoaded)
{
  if (pbStillLoaded != nullptr)
    *pbStillLoaded = true;
  if (hLibrary == nullptr)
    return recordSystemError(kInvalidArgumentCode);
  HMODULE hModule = static_cast<HMODULE>(hLibrary);
  // The file name tells the library apart from another that the system might map at the same
  // address once this one is gone.
  const std::u16string name = pbStillLoaded != nullptr ? moduleFileName(hModule) : std::u16string();
  if (!FreeLibrary(hModule))
    return recordSystemError(GetLastError());
  if (pbStillLoaded != nullptr) {
    HMODULE hStill = nullptr;
    const DWORD flags = GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
    *pbStillLoaded = GetModuleHandleExW(flags, reinterpret_cast<LPCWSTR>(hModule), &hStill) && hStill == hModule &&
                     moduleFileName(hStill) == name;
  }
  clearLastError();
  return true;
}

void pinLibraryContaining(const void* pAddress) noexcept
{
  // The pin lasts until the process ends; the last error is left as it was.
  const DWORD savedError = GetLastError();
  HMODULE hLibrary = nullptr;
  if (pAddress != nullptr)
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       static_cast<LPCWSTR>(pAddress), &hLibrary);
  SetLastError(savedError);
}

std::u16string runtimeLibraryFileName()
{
  HMODULE hSelf = nullptr;
  const DWORD flags = GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
  if (!GetModuleHandleExW(flags, reinterpret_cast<LPCWSTR>(&runtimeLibraryFileName), &hSelf)) {
    recordSystemError(GetLastError());
    return std::u16string();
  }
  const std::u16string name = moduleFileName(hSelf);
  if (name.empty()) {
    recordSystemError(GetLastError());
    return name;
  }
  clearLastError();
  return name;
}

}  // namespace kvplatform
