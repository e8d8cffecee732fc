#include "QxFileStream.h"

#include <algorithm>
#include <string>

#include "error/KvError.h"
#include "module/KvRxSystemServices.h"
#include "platform/KvPlatformFile.h"
#include "rx/KvRxObjectImpl.h"

namespace qxhost {
namespace {

using kvplatform::FileHandle;

// Reads and writes go straight to the file; the stream is used by one thread at a time. Failures
// of the system calls are thrown as file errors naming the file.
class FileStream : public KvStreamBuf {
 public:
  FileStream(FileHandle hFile, const KvString& fileName, std::uint32_t shareMode)
      : m_hFile(hFile), m_fileName(fileName), m_shareMode(shareMode)
  {
  }
  ~FileStream() override { kvplatform::closeFile(m_hFile); }

  KvString fileName() override { return m_fileName; }
  std::uint64_t length() override
  {
    std::uint64_t length = 0;
    if (!kvplatform::fileLength(m_hFile, length))
      throw KvError_FileException(eCantOpenFile, m_fileName);
    return length;
  }
  std::uint64_t tell() override { return seek(0, KvDb::kSeekFromCurrent); }
  bool isEof() override { return tell() >= length(); }
  std::uint64_t seek(std::int64_t offset, KvDb::FilerSeekType seekType) override
  {
    int origin = 0;
    switch (seekType) {
      case KvDb::kSeekFromStart: origin = 0; break;
      case KvDb::kSeekFromCurrent: origin = 1; break;
      case KvDb::kSeekFromEnd: origin = 2; break;
      default: throw KvError(eInvalidInput);
    }
    // A file may be sought beyond its end for writing; reading there reports the end of the file.
    std::uint64_t position = 0;
    if (!kvplatform::seekFile(m_hFile, offset, origin, position))
      throw KvError(eInvalidInput);
    return position;
  }
  void truncate() override
  {
    if (!kvplatform::truncateFile(m_hFile))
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
      std::uint32_t n = 0;
      if (!kvplatform::readFile(m_hFile, p + done, nBytes - done, n) || n == 0) {
        std::uint64_t ignored = 0;
        kvplatform::seekFile(m_hFile, static_cast<std::int64_t>(start), 0, ignored);
        throw KvError(eEndOfFile);
      }
      done += n;
    }
  }
  void putBytes(const void* pSource, std::uint32_t nBytes) override
  {
    if (!kvplatform::writeFile(m_hFile, pSource, nBytes))
      throw KvError_FileWriteError(m_fileName);
  }
  std::uint32_t getShareMode() override { return m_shareMode; }

 private:
  FileHandle m_hFile;
  KvString m_fileName;
  std::uint32_t m_shareMode;
};

std::uint32_t platformAccess(std::uint32_t accessMode)
{
  return ((accessMode & KvRxFileAccess::kRead) != 0 ? kvplatform::kFileRead : 0u) |
         ((accessMode & KvRxFileAccess::kWrite) != 0 ? kvplatform::kFileWrite : 0u);
}

// The C runtime's sharing values (deny read and write, deny write, deny read, deny none: 0x10 to
// 0x40, the last being what the library itself asks for) become the system's share flags; any
// other value is taken as the system's flags themselves (read 1, write 2, delete 4), so a value
// that is neither reaches the system, which refuses it where sharing is enforced.
std::uint32_t platformShare(std::uint32_t shareMode)
{
  switch (shareMode) {
    case 0x10: return 0;
    case 0x20: return kvplatform::kShareRead;
    case 0x30: return kvplatform::kShareWrite;
    case KvRxFileShare::kDenyNone: return kvplatform::kShareRead | kvplatform::kShareWrite;
    default: return shareMode;
  }
}

}  // namespace

KvSmartPtr<KvStreamBuf> openFileStream(const KvString& fileName, std::uint32_t accessMode, std::uint32_t shareMode,
                                       std::uint32_t creationDisposition)
{
  const std::u16string path(fileName.c_str(), static_cast<std::size_t>(fileName.getLength()));
  const FileHandle hFile =
      kvplatform::openFile(path, platformAccess(accessMode), platformShare(shareMode), creationDisposition);
  if (hFile == kvplatform::kNoFile)
    return KvSmartPtr<KvStreamBuf>();
  return KvRxObjectImpl<FileStream, KvStreamBuf>::createObject(hFile, fileName, shareMode);
}

}  // namespace qxhost
