// A host for the tests: system services with message texts and files from disk, which records
// what the library asks of it. Every test that needs an initialised runtime shares it, usually
// through RuntimeScope.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "host/QxHostServices.h"
#include "module/KvRxSystemServices.h"
#include "rx/KvRxObjectImpl.h"
#include "text/KvString.h"

namespace qxtest {

class TestHost : public QxHostServices {
 public:
  TestHost();

  // Counting (the host owns the object; reaching 0 destroys nothing) and files on disk come from
  // QxHostServices; the rest is recorded.

  // The text set for the code (setMessage, or a built-in text for the codes the library formats
  // with arguments), else "Message <code>". With an argument list, each "%s" or "%ls" takes the
  // next argument as a const KvChar*; "%%" is a "%".
  KvString formatMessage(std::uint32_t code, va_list* pArgs) override;
  KvString installationPath() override { return KvString(u"/opt/qxtest/"); }
  KvString findFile(const KvString&) override { return KvString(); }
  KvString productName() override { return KvString(u"QX test host"); }

  void warning(const KvString& message) override;
  KvRxModule* loadModule(const KvString& path, bool silent) override;
  void unloadModule(KvRxModule* pModule) override;

  void setMessage(std::uint32_t code, const KvString& text);
  // Reads "code<TAB>text" lines from a file; false when it cannot be read.
  bool loadMessages(const std::string& fileName);

  // What the library asked for, in order.
  struct FormatCall {
    std::uint32_t code;
    bool bWithArguments;
    std::vector<KvString> arguments;  // the arguments the text consumed
  };
  std::vector<FormatCall> formatCalls() const;
  std::vector<KvString> warnings() const;
  std::vector<KvString> loadRequests() const;  // paths given to loadModule
  int unloadCount() const;
  void clearRecords();

 private:
  mutable std::mutex m_mutex;
  std::map<std::uint32_t, KvString> m_messages;
  std::vector<FormatCall> m_formatCalls;
  std::vector<KvString> m_warnings;
  std::vector<KvString> m_loadRequests;
  int m_nUnloads = 0;
};

// Initialises the runtime with a TestHost for the life of the scope; the destructor ends the
// runtime (unloading every module that can go).
class RuntimeScope {
 public:
  RuntimeScope();
  ~RuntimeScope();
  RuntimeScope(const RuntimeScope&) = delete;
  RuntimeScope& operator=(const RuntimeScope&) = delete;

  TestHost& host() { return m_host; }

 private:
  TestHost m_host;
};

// The directory the module libraries of the tests are built into, with a trailing "/".
KvString moduleDirectory();
// moduleDirectory() + name + "_3.05_9.kvm".
KvString modulePath(const char* pName);

}  // namespace qxtest
