/*
 * Implements the layer's file operations on POSIX descriptors, with the descriptor itself serving
 * as the FileHandle. Paths pass through systemPath before they reach the system, and operations
 * that return a bool end in fail or succeed, which set or clear the last error. Reading, writing,
 * seeking and truncating share the descriptor's file position, so their order matters.
 */
#include "platform/KvPlatformFile.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/KvPlatformError.h"
#include "platform/KvPlatformUtf8.h"
#include "platform/posix/KvPosixError.h"

namespace kvplatform {
namespace {

// Takes the errno value as an argument so that it is read before another call can change it.
bool fail(int errnoValue)
{
  setLastError(errnoValue, nullptr);
  return false;
}

bool succeed()
{
  clearLastError();
  return true;
}

// The UTF-8 form of a path; false (EINVAL) for one that cannot reach the system.
bool systemPath(const std::u16string& path, std::string& result)
{
  result = toUtf8(path.data(), path.size());
  // The system would stop at an embedded zero and so act on a different, shorter path.
  if (result.empty() || result.find('\0') != std::string::npos)
    return fail(EINVAL);
  return true;
}

// The open(2) flags; -1 when the arguments mean nothing.
int openFlags(std::uint32_t access, std::uint32_t creation)
{
  const bool read = (access & kFileRead) != 0;
  const bool write = (access & kFileWrite) != 0;
  if (!read && !write)
    return -1;
  // O_CLOEXEC keeps the descriptor from leaking into programs started with exec.
  int flags = O_CLOEXEC | (read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY);
  switch (creation) {
    case kOpenExisting: break;
    // O_EXCL makes the open fail with EEXIST when the file is already there.
    case kCreateNew: flags |= O_CREAT | O_EXCL; break;
    case kCreateAlways: flags |= O_CREAT | O_TRUNC; break;
    case kOpenAlways: flags |= O_CREAT; break;
    case kTruncateExisting: flags |= O_TRUNC; break;
    default: return -1;
  }
  // Creating or truncating requires write access: kFileRead alone with kCreateAlways ends here,
  // and openFile reports EINVAL.
  if ((flags & (O_CREAT | O_TRUNC)) != 0 && !write)
    return -1;
  return flags;
}

}  // namespace

// Sharing is not checked: Linux has no mandatory file sharing.
FileHandle openFile(const std::u16string& path, std::uint32_t access, std::uint32_t, std::uint32_t creation)
{
  const int flags = openFlags(access, creation);
  std::string file;
  if (flags < 0) {
    fail(EINVAL);
    return kNoFile;
  }
  if (!systemPath(path, file))
    return kNoFile;
  // The process's umask takes its bits away from 0666 when a file is created.
  const int fd = ::open(file.c_str(), flags, 0666);
  if (fd < 0) {
    fail(errno);
    return kNoFile;
  }
  struct stat info {};
  // open succeeds on a directory opened for reading, so the file type has to be checked on the
  // descriptor.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    const int error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    fail(error);
    return kNoFile;
  }
  succeed();
  return fd;
}

void closeFile(FileHandle hFile) noexcept
{
  if (hFile != kNoFile)
    ::close(static_cast<int>(hFile));
}

bool readFile(FileHandle hFile, void* pBuffer, std::uint32_t nBytes, std::uint32_t& nDone)
{
  nDone = 0;
  for (;;) {
    const ssize_t n = ::read(static_cast<int>(hFile), pBuffer, nBytes);
    if (n >= 0) {
      // A single read may give fewer bytes than asked for. Success with nDone at 0 means the end
      // of the file, when nBytes is not 0.
      nDone = static_cast<std::uint32_t>(n);
      return succeed();
    }
    // A signal arrived before any byte was read, so the call is simply repeated.
    if (errno != EINTR)
      return fail(errno);
  }
}

bool writeFile(FileHandle hFile, const void* pBuffer, std::uint32_t nBytes)
{
  const auto* p = static_cast<const char*>(pBuffer);
  std::uint32_t done = 0;
  while (done < nBytes) {
    // write may accept only part of the data: if it takes 4 of 10 bytes, the next round starts at
    // p + 4 with 6 left. After a failure, the bytes already accepted stay written.
    const ssize_t n = ::write(static_cast<int>(hFile), p + done, nBytes - done);
    if (n < 0 && errno == EINTR)
      continue;
    // A result of 0 sets no errno and could repeat forever, so it is reported as EIO.
    if (n <= 0)
      return fail(n < 0 ? errno : EIO);
    done += static_cast<std::uint32_t>(n);
  }
  return succeed();
}

bool seekFile(FileHandle hFile, std::int64_t offset, int origin, std::uint64_t& position)
{
  const int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : -1;
  if (whence < 0)
    return fail(EINVAL);
  const off_t result = ::lseek(static_cast<int>(hFile), static_cast<off_t>(offset), whence);
  if (result < 0)
    return fail(errno);
  // Set on success only; after a failure the caller's value is unchanged.
  position = static_cast<std::uint64_t>(result);
  return succeed();
}

bool fileLength(FileHandle hFile, std::uint64_t& length)
{
  struct stat info {};
  if (::fstat(static_cast<int>(hFile), &info) != 0)
    return fail(errno);
  length = static_cast<std::uint64_t>(info.st_size);
  return succeed();
}

bool truncateFile(FileHandle hFile)
{
  // Moving by 0 from the current position just reads it. The file is cut there, or extended with
  // zero bytes when the position lies past its end.
  const off_t position = ::lseek(static_cast<int>(hFile), 0, SEEK_CUR);
  if (position < 0 || ::ftruncate(static_cast<int>(hFile), position) != 0)
    return fail(errno);
  return succeed();
}

// Linux file systems do not all record a creation time: the birth time where there is one, else
// the time of the last status change.
bool fileStatus(const std::u16string& path, FileStatus& status)
{
  std::string file;
  if (!systemPath(path, file))
    return false;
  struct statx info {};
  // With flags 0, symbolic links are followed, so the status is that of the target. On failure,
  // status is left untouched.
  if (::statx(AT_FDCWD, file.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &info) != 0)
    return fail(errno);
  status.regular = S_ISREG(info.stx_mode);
  status.size = static_cast<std::int64_t>(info.stx_size);
  status.created = (info.stx_mask & STATX_BTIME) != 0 ? info.stx_btime.tv_sec : info.stx_ctime.tv_sec;
  status.modified = info.stx_mtime.tv_sec;
  return succeed();
}

bool fileAccessible(const std::u16string& path, std::uint32_t access)
{
  std::string file;
  if (!systemPath(path, file))
    return false;
  // With neither access bit set, only the file's existence is tested.
  int mode = F_OK;
  if ((access & kFileRead) != 0)
    mode |= R_OK;
  if ((access & kFileWrite) != 0)
    mode |= W_OK;
  if (::access(file.c_str(), mode) != 0)
    return fail(errno);
  return succeed();
}

std::u16string programFileName()
{
  char buffer[PATH_MAX];
  // readlink adds no terminator, so the count it returns is what delimits the text below.
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  if (n <= 0) {
    fail(n < 0 ? errno : ENOENT);
    return std::u16string();
  }
  succeed();
  return fromUtf8(buffer, static_cast<std::size_t>(n));
}

// POSIX streams make no distinction between text and binary mode, so there is nothing to switch.
void useBinaryStandardStreams() noexcept {}

// A backslash is an ordinary file name character here.
bool isDirectorySeparator(KvChar ch) noexcept { return ch == u'/'; }

}  // namespace kvplatform
