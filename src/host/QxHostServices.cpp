#include "host/QxHostServices.h"

#include <cstdio>
#include <string>

#include "QxFileStream.h"
#include "platform/KvPlatformEnvironment.h"
#include "platform/KvPlatformFile.h"
#include "platform/KvPlatformUtf8.h"

namespace {

std::u16string systemPath(const KvString& fileName)
{
  return std::u16string(fileName.c_str(), static_cast<std::size_t>(fileName.getLength()));
}

std::string utf8(const KvString& text)
{
  return kvplatform::toUtf8(text.c_str(), static_cast<std::size_t>(text.getLength()));
}

bool isRegularFile(const KvString& fileName)
{
  kvplatform::FileStatus status;
  return kvplatform::fileStatus(systemPath(fileName), status) && status.regular;
}

}  // namespace

QxHostServices::QxHostServices(const KvString& productName) : m_productName(productName) {}

void QxHostServices::addRef() { m_nRefs.fetch_add(1, std::memory_order_relaxed); }
// Only counts down: reaching zero deletes nothing, so the lifetime of the object is up to its
// creator.
void QxHostServices::release() { m_nRefs.fetch_sub(1, std::memory_order_acq_rel); }
std::int32_t QxHostServices::numRefs() const { return m_nRefs.load(std::memory_order_acquire); }

KvSmartPtr<KvStreamBuf> QxHostServices::createFile(const KvString& fileName, std::uint32_t accessMode,
                                                   std::uint32_t shareMode, std::uint32_t creationDisposition)
{
  return qxhost::openFileStream(fileName, accessMode, shareMode, creationDisposition);
}

bool QxHostServices::accessFile(const KvString& fileName, std::uint32_t accessMode)
{
  const std::uint32_t access = ((accessMode & KvRxFileAccess::kRead) != 0 ? kvplatform::kFileRead : 0u) |
                               ((accessMode & KvRxFileAccess::kWrite) != 0 ? kvplatform::kFileWrite : 0u);
  return kvplatform::fileAccessible(systemPath(fileName), access);
}

std::int64_t QxHostServices::getFileCTime(const KvString& fileName)
{
  kvplatform::FileStatus status;
  return kvplatform::fileStatus(systemPath(fileName), status) ? status.created : -1;
}

std::int64_t QxHostServices::getFileMTime(const KvString& fileName)
{
  kvplatform::FileStatus status;
  return kvplatform::fileStatus(systemPath(fileName), status) ? status.modified : -1;
}

std::int64_t QxHostServices::getFileSize(const KvString& fileName)
{
  kvplatform::FileStatus status;
  return kvplatform::fileStatus(systemPath(fileName), status) ? status.size : -1;
}

KvString QxHostServices::formatMessage(std::uint32_t code, va_list* pArgs)
{
  KvString text = messageText(code);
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
  std::u16string path = kvplatform::programFileName();
  std::size_t end = path.size();
  while (end > 0 && !kvplatform::isDirectorySeparator(path[end - 1]))
    --end;
  if (end == 0)
    return KvString(u"./");
  return KvString(path.data(), static_cast<int>(end));
}

KvString QxHostServices::findFile(const KvString& fileName)
{
  if (fileName.isEmpty())
    return KvString();
  if (isRegularFile(fileName))
    return fileName;
  for (const KvChar* p = fileName.c_str(); *p != 0; ++p) {
    if (kvplatform::isDirectorySeparator(*p))
      return KvString();
  }
  for (const KvString& directory : {KvString(u"./"), installationPath()}) {
    KvString candidate = directory + fileName;
    if (isRegularFile(candidate))
      return candidate;
  }
  return KvString();
}

void QxHostServices::addModuleDirectory(const KvString& directory)
{
  static const KvChar kPath[] = u"PATH";
  std::u16string path(directory.c_str(), static_cast<std::size_t>(directory.getLength()));
  std::u16string old;
  if (kvplatform::getEnvironmentVariable(kPath, 4, old) && !old.empty())
    path += kvplatform::kPathListSeparator + old;
  kvplatform::setEnvironmentVariable(kPath, 4, path.data(), path.size());
}

void QxHostServices::useBinaryStandardStreams() { kvplatform::useBinaryStandardStreams(); }

std::vector<std::string> QxHostServices::programArguments(int argc, char** pArgv)
{
  return kvplatform::programArguments(argc, pArgv);
}

KvString QxHostServices::productName() { return m_productName; }

void QxHostServices::warning(const KvString& message)
{
  std::fprintf(stderr, "%s: warning: %s\n", utf8(m_productName).c_str(), utf8(message).c_str());
  std::fflush(stderr);
}
