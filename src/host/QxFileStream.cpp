#include "QxFileStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "error/KvError.h"
#include "module/KvRxSystemServices.h"
#include "platform/KvPlatformUtf8.h"
#include "rx/KvRxObjectImpl.h"

namespace qxhost {
namespace {

// Reads and writes go straight to the descriptor; the stream is used by one thread at a time.
// Failures of the system calls are thrown as file errors naming the file.
class FileStream : public KvStreamBuf {
 public:
  FileStream(int fd, const KvString& fileName, std::uint32_t shareMode)
      : m_fd(fd), m_fileName(fileName), m_shareMode(shareMode)
  {
  }
  ~FileStream() override { ::close(m_fd); }

  KvString fileName() override { return m_fileName; }
  std::uint64_t length() override
  {
    struct stat info {};
    if (::fstat(m_fd, &info) != 0)
      throw KvError_FileException(eCantOpenFile, m_fileName);
    return static_cast<std::uint64_t>(info.st_size);
  }
  std::uint64_t tell() override { return seek(0, KvDb::kSeekFromCurrent); }
  bool isEof() override { return tell() >= length(); }
  std::uint64_t seek(std::int64_t offset, KvDb::FilerSeekType seekType) override
  {
    int whence = SEEK_SET;
    switch (seekType) {
      case KvDb::kSeekFromStart: whence = SEEK_SET; break;
      case KvDb::kSeekFromCurrent: whence = SEEK_CUR; break;
      case KvDb::kSeekFromEnd: whence = SEEK_END; break;
      default: throw KvError(eInvalidInput);
    }
    // A file may be sought beyond its end for writing; reading there reports the end of the file.
    const off_t position = ::lseek(m_fd, static_cast<off_t>(offset), whence);
    if (position < 0)
      throw KvError(eInvalidInput);
    return static_cast<std::uint64_t>(position);
  }
  void truncate() override
  {
    const std::uint64_t position = tell();
    if (::ftruncate(m_fd, static_cast<off_t>(position)) != 0)
      throw KvError_FileWriteError(m_fileName);
  }
  void getBytes(void* pDestination, std::uint32_t nBytes) override
  {
    // Nothing is consumed when the file holds fewer bytes than asked for.
    const std::uint64_t start = tell();
    if (nBytes > length() - std::min(start, length()))
      throw KvError(eEndOfFile);
    auto* p = static_cast<char*>(pDestination);
    std::uint32_t done = 0;
    while (done < nBytes) {
      const ssize_t n = ::read(m_fd, p + done, nBytes - done);
      if (n < 0 && errno == EINTR)
        continue;
      if (n <= 0) {
        ::lseek(m_fd, static_cast<off_t>(start), SEEK_SET);
        throw KvError(eEndOfFile);
      }
      done += static_cast<std::uint32_t>(n);
    }
  }
  void putBytes(const void* pSource, std::uint32_t nBytes) override
  {
    const auto* p = static_cast<const char*>(pSource);
    std::uint32_t done = 0;
    while (done < nBytes) {
      const ssize_t n = ::write(m_fd, p + done, nBytes - done);
      if (n < 0 && errno == EINTR)
        continue;
      if (n <= 0)
        throw KvError_FileWriteError(m_fileName);
      done += static_cast<std::uint32_t>(n);
    }
  }
  std::uint32_t getShareMode() override { return m_shareMode; }

 private:
  int m_fd;
  KvString m_fileName;
  std::uint32_t m_shareMode;
};

// The open(2) flags for createFile's arguments; -1 when they mean nothing.
int openFlags(std::uint32_t accessMode, std::uint32_t creationDisposition)
{
  const bool read = (accessMode & KvRxFileAccess::kRead) != 0;
  const bool write = (accessMode & KvRxFileAccess::kWrite) != 0;
  if (!read && !write)
    return -1;
  int flags = O_CLOEXEC | (read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY);
  switch (creationDisposition) {
    case KvRxFileCreation::kOpenExisting: break;
    case KvRxFileCreation::kCreateNew: flags |= O_CREAT | O_EXCL; break;
    case KvRxFileCreation::kCreateAlways: flags |= O_CREAT | O_TRUNC; break;
    case KvRxFileCreation::kOpenAlways: flags |= O_CREAT; break;
    case KvRxFileCreation::kTruncateExisting: flags |= O_TRUNC; break;
    default: return -1;
  }
  // Creating or truncating needs write access.
  if ((flags & (O_CREAT | O_TRUNC)) != 0 && !write)
    return -1;
  return flags;
}

}  // namespace

KvSmartPtr<KvStreamBuf> openFileStream(const KvString& fileName, std::uint32_t accessMode, std::uint32_t shareMode,
                                       std::uint32_t creationDisposition)
{
  const int flags = openFlags(accessMode, creationDisposition);
  const std::string path = kvplatform::toUtf8(fileName.c_str(), static_cast<std::size_t>(fileName.getLength()));
  if (flags < 0 || path.empty() || path.find('\0') != std::string::npos)
    return KvSmartPtr<KvStreamBuf>();
  const int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0)
    return KvSmartPtr<KvStreamBuf>();
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    // Directories and devices are no byte streams of a known length.
    ::close(fd);
    return KvSmartPtr<KvStreamBuf>();
  }
  return KvRxObjectImpl<FileStream, KvStreamBuf>::createObject(fd, fileName, shareMode);
}

}  // namespace qxhost
