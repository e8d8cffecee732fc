#include "QxTestHost.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>

#include "QxTestSupport.h"
#include "error/KvError.h"
#include "rx/KvRxInitialize.h"
#include "stream/KvStreamBuf.h"

namespace qxtest {
namespace {

// A stream over a file of the C library.
class FileStream : public KvStreamBuf {
 public:
  FileStream(std::FILE* pFile, const KvString& name) : m_pFile(pFile), m_name(name) {}
  ~FileStream() override { std::fclose(m_pFile); }

  KvString fileName() override { return m_name; }
  std::uint64_t length() override {
    const long at = std::ftell(m_pFile);
    std::fseek(m_pFile, 0, SEEK_END);
    const long end = std::ftell(m_pFile);
    std::fseek(m_pFile, at, SEEK_SET);
    return static_cast<std::uint64_t>(end);
  }
  std::uint64_t tell() override { return static_cast<std::uint64_t>(std::ftell(m_pFile)); }
  std::uint64_t seek(std::int64_t offset, KvDb::FilerSeekType seekType) override {
    std::int64_t base = 0;
    switch (seekType) {
      case KvDb::kSeekFromStart:
        break;
      case KvDb::kSeekFromCurrent:
        base = static_cast<std::int64_t>(tell());
        break;
      case KvDb::kSeekFromEnd:
        base = static_cast<std::int64_t>(length());
        break;
      default:
        throw KvError(eInvalidInput);
    }
    const std::int64_t target = base + offset;
    if (target < 0 || static_cast<std::uint64_t>(target) > length())
      throw KvError(eEndOfFile);
    std::fseek(m_pFile, static_cast<long>(target), SEEK_SET);
    return static_cast<std::uint64_t>(target);
  }
  void getBytes(void* pDestination, std::uint32_t nBytes) override {
    if (nBytes > length() - tell())
      throw KvError(eEndOfFile);
    if (std::fread(pDestination, 1, nBytes, m_pFile) != nBytes)
      throw KvError(eEndOfFile);
  }
  void putBytes(const void* pSource, std::uint32_t nBytes) override {
    if (std::fwrite(pSource, 1, nBytes, m_pFile) != nBytes)
      throw KvError_FileWriteError(m_name);
  }

 private:
  std::FILE* m_pFile;
  KvString m_name;
};

struct stat* statOf(const KvString& fileName, struct stat& status)
{
  return ::stat(utf8(fileName).c_str(), &status) == 0 ? &status : nullptr;
}

}  // namespace

TestHost::TestHost()
{
  m_messages[eIncompatibleModule] = KvString(u"Module %s is not compatible with this runtime");
  m_messages[eModuleUnloadError] = KvString(u"Module %s could not be unloaded cleanly: %s");
  m_messages[eNotThatKindOfClassMessage] = KvString(u"An object of class %s is not a %s");
}

KvSmartPtr<KvStreamBuf> TestHost::createFile(const KvString& fileName, std::uint32_t accessMode, std::uint32_t,
                                             std::uint32_t creationDisposition)
{
  const char* pMode = nullptr;
  if (accessMode == KvRxFileAccess::kRead && creationDisposition == KvRxFileCreation::kOpenExisting)
    pMode = "rb";
  else if (accessMode == KvRxFileAccess::kWrite && creationDisposition == KvRxFileCreation::kCreateAlways)
    pMode = "wb";
  if (pMode == nullptr)
    return KvSmartPtr<KvStreamBuf>();
  std::FILE* pFile = std::fopen(utf8(fileName).c_str(), pMode);
  if (pFile == nullptr)
    return KvSmartPtr<KvStreamBuf>();
  return KvRxObjectImpl<FileStream, KvStreamBuf>::createObject(pFile, fileName);
}

bool TestHost::accessFile(const KvString& fileName, std::uint32_t)
{
  struct stat status;
  return statOf(fileName, status) != nullptr;
}

std::int64_t TestHost::getFileCTime(const KvString& fileName)
{
  struct stat status;
  return statOf(fileName, status) != nullptr ? static_cast<std::int64_t>(status.st_ctime) : -1;
}

std::int64_t TestHost::getFileMTime(const KvString& fileName)
{
  struct stat status;
  return statOf(fileName, status) != nullptr ? static_cast<std::int64_t>(status.st_mtime) : -1;
}

std::int64_t TestHost::getFileSize(const KvString& fileName)
{
  struct stat status;
  return statOf(fileName, status) != nullptr ? static_cast<std::int64_t>(status.st_size) : -1;
}

KvString TestHost::formatMessage(std::uint32_t code, va_list* pArgs)
{
  std::lock_guard<std::mutex> lock(m_mutex);
  auto it = m_messages.find(code);
  const std::u16string text = it != m_messages.end() ? std::u16string(it->second.c_str())
                                                     : std::u16string(fromUtf8("Message " + std::to_string(code)).c_str());
  FormatCall call{code, pArgs != nullptr, {}};
  std::u16string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'%' || i + 1 >= text.size() || pArgs == nullptr) {
      out += text[i];
    } else if (text[i + 1] == u'%') {
      out += u'%';
      ++i;
    } else {
      const std::size_t skip = text.compare(i + 1, 2, u"ls") == 0 ? 2 : (text[i + 1] == u's' ? 1 : 0);
      if (skip == 0) {
        out += text[i];
        continue;
      }
      const KvChar* pArgument = va_arg(*pArgs, const KvChar*);
      call.arguments.push_back(KvString(pArgument));
      if (pArgument != nullptr)
        out += pArgument;
      i += skip;
    }
  }
  m_formatCalls.push_back(call);
  return KvString(out.data(), static_cast<int>(out.size()));
}

void TestHost::warning(const KvString& message)
{
  std::lock_guard<std::mutex> lock(m_mutex);
  m_warnings.push_back(message);
}

KvRxModule* TestHost::loadModule(const KvString& path, bool silent)
{
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_loadRequests.push_back(path);
  }
  return KvRxSystemServices::loadModule(path, silent);
}

void TestHost::unloadModule(KvRxModule* pModule)
{
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_nUnloads;
  }
  KvRxSystemServices::unloadModule(pModule);
}

void TestHost::setMessage(std::uint32_t code, const KvString& text)
{
  std::lock_guard<std::mutex> lock(m_mutex);
  m_messages[code] = text;
}

bool TestHost::loadMessages(const std::string& fileName)
{
  std::ifstream in(fileName);
  if (!in)
    return false;
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos)
      continue;
    setMessage(static_cast<std::uint32_t>(std::stoul(line.substr(0, tab))), fromUtf8(line.substr(tab + 1)));
  }
  return true;
}

std::vector<TestHost::FormatCall> TestHost::formatCalls() const
{
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_formatCalls;
}

std::vector<KvString> TestHost::warnings() const
{
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_warnings;
}

std::vector<KvString> TestHost::loadRequests() const
{
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_loadRequests;
}

int TestHost::unloadCount() const
{
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_nUnloads;
}

void TestHost::clearRecords()
{
  std::lock_guard<std::mutex> lock(m_mutex);
  m_formatCalls.clear();
  m_warnings.clear();
  m_loadRequests.clear();
  m_nUnloads = 0;
}

RuntimeScope::RuntimeScope() { kvrxInitialize(&m_host); }

RuntimeScope::~RuntimeScope()
{
  try {
    kvrxUninitialize();
  } catch (const KvError& error) {
    ADD_FAILURE() << "kvrxUninitialize: " << utf8(error.description());
  }
}

KvString moduleDirectory() { return fromUtf8(QX_TEST_MODULE_DIR "/"); }

KvString modulePath(const char* pName) { return moduleDirectory() + fromUtf8(pName) + KvString(u"_3.05_9.kvm"); }

}  // namespace qxtest
