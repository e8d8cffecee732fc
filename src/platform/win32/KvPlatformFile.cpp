#include "platform/KvPlatformFile.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "platform/KvPlatformError.h"
#include "platform/win32/KvWin32.h"

namespace kvplatform {
namespace {

bool fail(DWORD code) { return recordSystemError(code); }

bool succeed()
{
  clearLastError();
  return true;
}

HANDLE handleOf(FileHandle hFile) { return reinterpret_cast<HANDLE>(hFile); }

// File times count 100 ns from 1601.
std::int64_t secondsSince1970(const FILETIME& time)
{
  const std::uint64_t ticks = (std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime;
  return static_cast<std::int64_t>(ticks / 10000000u) - 11644473600;
}

bool validPath(const std::u16string& path) { return !path.empty() && passable(path); }

}  // namespace

// The arguments go to CreateFileW as they are: the creation rules are its dispositions, the
// sharing its share mode, which the system enforces against every other opening.
FileHandle openFile(const std::u16string& path, std::uint32_t access, std::uint32_t share, std::uint32_t creation)
{
  const bool read = (access & kFileRead) != 0;
  const bool write = (access & kFileWrite) != 0;
  const bool creates =
      creation == kCreateNew || creation == kCreateAlways || creation == kOpenAlways || creation == kTruncateExisting;
  if ((!read && !write) || creation < kCreateNew || creation > kTruncateExisting || (creates && !write) ||
      (share & ~(kShareRead | kShareWrite | kShareDelete)) != 0) {
    fail(ERROR_INVALID_PARAMETER);
    return kNoFile;
  }
  if (!validPath(path)) {
    fail(ERROR_INVALID_NAME);
    return kNoFile;
  }
  const DWORD desired = (read ? GENERIC_READ : 0) | (write ? GENERIC_WRITE : 0);
  const HANDLE hFile =
      CreateFileW(wide(path.c_str()), desired, share, nullptr, creation, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (hFile == INVALID_HANDLE_VALUE) {
    fail(GetLastError());
    return kNoFile;
  }
  if (GetFileType(hFile) != FILE_TYPE_DISK) {
    CloseHandle(hFile);
    fail(ERROR_INVALID_PARAMETER);
    return kNoFile;
  }
  succeed();
  return reinterpret_cast<FileHandle>(hFile);
}

void closeFile(FileHandle hFile) noexcept
{
  if (hFile != kNoFile)
    CloseHandle(handleOf(hFile));
}

bool readFile(FileHandle hFile, void* pBuffer, std::uint32_t nBytes, std::uint32_t& nDone)
{
  DWORD n = 0;
  nDone = 0;
  if (!ReadFile(handleOf(hFile), pBuffer, nBytes, &n, nullptr))
    return fail(GetLastError());
  nDone = n;
  return succeed();
}

bool writeFile(FileHandle hFile, const void* pBuffer, std::uint32_t nBytes)
{
  const auto* p = static_cast<const char*>(pBuffer);
  std::uint32_t done = 0;
  while (done < nBytes) {
    DWORD n = 0;
    if (!WriteFile(handleOf(hFile), p + done, nBytes - done, &n, nullptr))
      return fail(GetLastError());
    if (n == 0)
      return fail(ERROR_WRITE_FAULT);
    done += n;
  }
  return succeed();
}

bool seekFile(FileHandle hFile, std::int64_t offset, int origin, std::uint64_t& position)
{
  const DWORD method = origin == 0 ? FILE_BEGIN : origin == 1 ? FILE_CURRENT : origin == 2 ? FILE_END : 3;
  if (method == 3)
    return fail(ERROR_INVALID_PARAMETER);
  LARGE_INTEGER distance;
  distance.QuadPart = offset;
  LARGE_INTEGER result;
  if (!SetFilePointerEx(handleOf(hFile), distance, &result, method))
    return fail(GetLastError());
  position = static_cast<std::uint64_t>(result.QuadPart);
  return succeed();
}

bool fileLength(FileHandle hFile, std::uint64_t& length)
{
  LARGE_INTEGER size;
  if (!GetFileSizeEx(handleOf(hFile), &size))
    return fail(GetLastError());
  length = static_cast<std::uint64_t>(size.QuadPart);
  return succeed();
}

bool truncateFile(FileHandle hFile)
{
  if (!SetEndOfFile(handleOf(hFile)))
    return fail(GetLastError());
  return succeed();
}

bool fileStatus(const std::u16string& path, FileStatus& status)
{
  if (!validPath(path))
    return fail(ERROR_INVALID_NAME);
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(wide(path.c_str()), GetFileExInfoStandard, &data))
    return fail(GetLastError());
  status.regular = (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
  status.size = static_cast<std::int64_t>((std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow);
  status.created = secondsSince1970(data.ftCreationTime);
  status.modified = secondsSince1970(data.ftLastWriteTime);
  return succeed();
}

// Existence and the read-only attribute: what the system says without opening the file.
bool fileAccessible(const std::u16string& path, std::uint32_t access)
{
  if (!validPath(path))
    return fail(ERROR_INVALID_NAME);
  const DWORD attributes = GetFileAttributesW(wide(path.c_str()));
  if (attributes == INVALID_FILE_ATTRIBUTES)
    return fail(GetLastError());
  if ((access & kFileWrite) != 0 && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
    return fail(ERROR_ACCESS_DENIED);
  return succeed();
}

std::u16string programFileName()
{
  std::u16string name(MAX_PATH, u'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, wide(&name[0]), static_cast<DWORD>(name.size()));
    if (n == 0) {
      fail(GetLastError());
      return std::u16string();
    }
    if (n < name.size()) {
      name.resize(n);
      succeed();
      return name;
    }
    name.resize(name.size() * 2);
  }
}

void useBinaryStandardStreams() noexcept
{
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

bool isDirectorySeparator(KvChar ch) noexcept { return ch == u'\\' || ch == u'/'; }

}  // namespace kvplatform
