#include "host/QxHostServices.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>

#include "QxFileStream.h"
#include "platform/KvPlatformUtf8.h"

namespace {

std::string systemPath(const KvString& fileName)
{
  return kvplatform::toUtf8(fileName.c_str(), static_cast<std::size_t>(fileName.getLength()));
}

// Paths holding a zero character cannot reach the system; they name no file.
bool usable(const std::string& path) { return !path.empty() && path.find('\0') == std::string::npos; }

bool isRegularFile(const std::string& path)
{
  struct stat info {};
  return usable(path) && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

QxHostServices::QxHostServices(const KvString& productName) : m_productName(productName) {}

void QxHostServices::addRef() { m_nRefs.fetch_add(1, std::memory_order_relaxed); }
void QxHostServices::release() { m_nRefs.fetch_sub(1, std::memory_order_acq_rel); }
std::int32_t QxHostServices::numRefs() const { return m_nRefs.load(std::memory_order_acquire); }

KvSmartPtr<KvStreamBuf> QxHostServices::createFile(const KvString& fileName, std::uint32_t accessMode,
                                                   std::uint32_t shareMode, std::uint32_t creationDisposition)
{
  return qxhost::openFileStream(fileName, accessMode, shareMode, creationDisposition);
}

bool QxHostServices::accessFile(const KvString& fileName, std::uint32_t accessMode)
{
  const std::string path = systemPath(fileName);
  if (!usable(path))
    return false;
  int mode = F_OK;
  if ((accessMode & KvRxFileAccess::kRead) != 0)
    mode |= R_OK;
  if ((accessMode & KvRxFileAccess::kWrite) != 0)
    mode |= W_OK;
  return ::access(path.c_str(), mode) == 0;
}

std::int64_t QxHostServices::getFileCTime(const KvString& fileName)
{
  const std::string path = systemPath(fileName);
  if (!usable(path))
    return -1;
  struct statx info {};
  if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_CTIME, &info) != 0)
    return -1;
  return (info.stx_mask & STATX_BTIME) != 0 ? info.stx_btime.tv_sec : info.stx_ctime.tv_sec;
}

std::int64_t QxHostServices::getFileMTime(const KvString& fileName)
{
  const std::string path = systemPath(fileName);
  struct stat info {};
  return usable(path) && ::stat(path.c_str(), &info) == 0 ? static_cast<std::int64_t>(info.st_mtime) : -1;
}

std::int64_t QxHostServices::getFileSize(const KvString& fileName)
{
  const std::string path = systemPath(fileName);
  struct stat info {};
  return usable(path) && ::stat(path.c_str(), &info) == 0 ? static_cast<std::int64_t>(info.st_size) : -1;
}

KvString QxHostServices::formatMessage(std::uint32_t code, va_list* pArgs)
{
  const KvString text = messageText(code);
  if (pArgs == nullptr)
    return text;
  // The texts are this library's own, so their only conversions are the "%ls" of their arguments.
  va_list args;
  va_copy(args, *pArgs);
  KvString result;
  result.formatV(text.c_str(), args);
  va_end(args);
  return result;
}

KvString QxHostServices::installationPath()
{
  char buffer[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  if (n <= 0)
    return KvString(u"./");
  std::string path(buffer, static_cast<std::size_t>(n));
  path.erase(path.rfind('/') + 1);
  const std::u16string text = kvplatform::fromUtf8(path.data(), path.size());
  return KvString(text.data(), static_cast<int>(text.size()));
}

KvString QxHostServices::findFile(const KvString& fileName)
{
  if (fileName.isEmpty())
    return KvString();
  if (isRegularFile(systemPath(fileName)))
    return fileName;
  if (fileName.find(u'/') >= 0)
    return KvString();
  for (const KvString& directory : {KvString(u"./"), installationPath()}) {
    const KvString candidate = directory + fileName;
    if (isRegularFile(systemPath(candidate)))
      return candidate;
  }
  return KvString();
}

KvString QxHostServices::productName() { return m_productName; }

void QxHostServices::warning(const KvString& message)
{
  std::fprintf(stderr, "%s: warning: %s\n", systemPath(m_productName).c_str(), systemPath(message).c_str());
  std::fflush(stderr);
}
