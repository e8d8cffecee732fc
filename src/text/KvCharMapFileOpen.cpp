// Opening the code page map file: the file belongs to the host, so it is opened through the host
// services' createFile (read access, share mode "deny none", "open an existing file") and read
// through the stream that returns. Without an initialised runtime, or when the host cannot open
// the file, there is no map file.
#include <algorithm>

#include "error/KvError.h"
#include "module/KvRxSystemServices.h"
#include "stream/KvStreamBuf.h"
#include "text/KvCharMapFile.h"
#include "text/KvString.h"

namespace kvcharmap {
namespace {

class StreamSource : public ByteSource {
 public:
  explicit StreamSource(KvSmartPtr<KvStreamBuf> stream) : m_stream(std::move(stream)), m_length(m_stream->length()) {}
  std::uint64_t length() override { return m_length; }
  bool readAt(std::uint64_t offset, void* pDest, std::size_t count) override
  {
    if (offset > m_length || count > m_length - offset)
      return false;
    // A host stream that fails (or a file cut short since it was opened) reads as missing data.
    try {
      m_stream->seek(static_cast<std::int64_t>(offset), KvDb::kSeekFromStart);
      for (std::size_t done = 0; done < count;) {
        const std::size_t n = std::min<std::size_t>(count - done, 0x40000000u);
        m_stream->getBytes(static_cast<char*>(pDest) + done, static_cast<std::uint32_t>(n));
        done += n;
      }
    } catch (const KvError&) {
      return false;
    }
    return true;
  }

 private:
  KvSmartPtr<KvStreamBuf> m_stream;
  std::uint64_t m_length;
};

}  // namespace

std::unique_ptr<ByteSource> openMapFile(const KvString& path)
{
  try {
    KvSmartPtr<KvStreamBuf> stream = kvrxSystemServices()->createFile(
        path, KvRxFileAccess::kRead, KvRxFileShare::kDenyNone, KvRxFileCreation::kOpenExisting);
    if (stream.isNull())
      return nullptr;
    return std::unique_ptr<ByteSource>(new StreamSource(std::move(stream)));
  } catch (const KvError&) {
    return nullptr;
  }
}

}  // namespace kvcharmap
