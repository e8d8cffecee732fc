// Opening the code page map file.
//
// The map file belongs to the host: it is to be opened through the host services' createFile
// (read access 0x80000000, share mode 64, creation disposition 3, "open an existing file") and
// read through the stream that returns, an empty pointer meaning a missing file. Until the host
// services exist in this library, openMapFile reads the path from the local file system with the
// standard streams; it is the only function to change when they arrive (a ByteSource over the
// returned stream: length() is the stream's length, readAt a seek from the start followed by
// getBytes, a thrown KvError turning into false).
#include <fstream>
#include <string>

#include "text/KvCharMapFile.h"
#include "text/KvString.h"

namespace kvcharmap {
namespace {

class LocalFileSource : public ByteSource {
 public:
  explicit LocalFileSource(const std::string& path) : m_file(path, std::ios::binary)
  {
    if (m_file) {
      m_file.seekg(0, std::ios::end);
      const std::streamoff end = m_file.tellg();
      m_length = end > 0 ? static_cast<std::uint64_t>(end) : 0;
    }
  }
  bool isOpen() const { return static_cast<bool>(m_file); }
  std::uint64_t length() override { return m_length; }
  bool readAt(std::uint64_t offset, void* pDest, std::size_t count) override
  {
    if (offset > m_length || count > m_length - offset)
      return false;
    m_file.clear();
    m_file.seekg(static_cast<std::streamoff>(offset), std::ios::beg);
    m_file.read(static_cast<char*>(pDest), static_cast<std::streamsize>(count));
    return m_file.gcount() == static_cast<std::streamsize>(count);
  }

 private:
  std::ifstream m_file;
  std::uint64_t m_length = 0;
};

// The UTF-8 form of a path (lone surrogates become U+FFFD).
std::string utf8Path(const KvString& path)
{
  std::string out;
  const KvChar* p = path.c_str();
  for (int i = 0, n = path.getLength(); i < n; ++i) {
    unsigned c = p[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && p[i + 1] >= 0xDC00 && p[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (p[++i] - 0xDC00u);
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace

std::unique_ptr<ByteSource> openMapFile(const KvString& path)
{
  std::unique_ptr<LocalFileSource> source(new LocalFileSource(utf8Path(path)));
  if (!source->isOpen())
    return nullptr;
  return source;
}

}  // namespace kvcharmap
