/*
 * Supplies the host services that tests run the library with, recording what the library asks of
 * them. Message formatting, warnings, module loads and unloads are logged under one mutex, then
 * read back as copies or cleared between steps. Loading and unloading still go on to the real
 * system services. A scope object starts the runtime on such a host and shuts it down at its end.
 */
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
TestHost::TestHost() : QxHostServices(KvString(u"QX test host"))
{
  m_messages[eIncompatibleModule] = KvString(u"Module %s is not compatible with this runtime");
  m_messages[eModuleUnloadError] = KvString(u"Module %s could not be unloaded cleanly: %s");
  m_messages[eNotThatKindOfClassMessage] = KvString(u"An object of class %s is not a %s");
}

KvString TestHost::formatMessage(std::uint32_t code, va_list* pArgs)
{
  // Held for the whole call, because the template lookup and the call record both use shared
  // state.
  std::lock_guard<std::mutex> lock(m_mutex);
  auto it = m_messages.find(code);
  const std::u16string text = it != m_messages.end()
                                  ? std::u16string(it->second.c_str())
                                  : std::u16string(fromUtf8("Message " + std::to_string(code)).c_str());
  FormatCall call{code, pArgs != nullptr, {}};
  std::u16string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Without an argument list the text is copied verbatim, so even "%%" stays doubled; a lone %
    // at the end is also kept.
    if (text[i] != u'%' || i + 1 >= text.size() || pArgs == nullptr) {
      out += text[i];
    } else if (text[i + 1] == u'%') {
      out += u'%';
      ++i;
    } else {
      // "%ls" skips 2 characters and "%s" skips 1. Anything else, such as "%d", gives 0: the % is
      // copied, no argument is consumed, and the d follows on the next pass.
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
    // The lock ends before the base call: the mutex is not recursive, so a load that reports back
    // through warning() or formatMessage() would deadlock.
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
    // setMessage() takes the lock for each line, so this function must not hold it. The text
    // before the tab has to start with a number, or std::stoul throws.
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

// Empties the records only; message templates stay.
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
  // A destructor is noexcept by default, so an escaping exception would end the process; it
  // becomes a test failure instead.
  try {
    kvrxUninitialize();
  } catch (const KvError& error) {
    ADD_FAILURE() << "kvrxUninitialize: " << utf8(error.description());
  } catch (...) {
    ADD_FAILURE() << "kvrxUninitialize threw an exception that is not a KvError";
  }
}

KvString moduleDirectory() { return fromUtf8(QX_TEST_MODULE_DIR "/"); }

KvString modulePath(const char* pName) { return moduleDirectory() + fromUtf8(pName) + KvString(u"_3.05_9.kvm"); }

}  // namespace qxtest
