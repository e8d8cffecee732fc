/// \file
/// A host that has no services of its own declares one and hands it to kvrxInitialize:
///
///   QxHostServices services(u"my tool");
///   kvrxInitialize(&services);
///   ...
///   kvrxUninitialize();
///
/// It opens files from disk as byte streams, gives English message texts for every result code and
/// message code of the library (with their arguments substituted), and writes warnings to standard
/// error. Everything else (module loading and naming, GUIDs) is the library's default. Derive from it
/// to change one part, such as the warnings' destination or the texts of some codes.
///
/// The host owns the object: its count tracks the library's references but reaching 0 destroys
/// nothing, so it may live on the stack or as a member, as long as it outlives the last
/// kvrxUninitialize. Every operation may be called from any thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "module/KvRxSystemServices.h"
#include "rx/KvRootExport.h"
#include "stream/KvStreamBuf.h"
#include "text/KvString.h"

/// A ready-made implementation of the host's system services.
class KVHOST_API QxHostServices : public KvRxSystemServices {
 public:
  /// Services whose productName() is productName; warnings on standard error begin with it.
  explicit QxHostServices(const KvString& productName = KvString(u"QX host"));

  void addRef() override;
  void release() override;
  std::int32_t numRefs() const override;

  /// A stream over the file. accessMode is KvRxFileAccess::kRead, kWrite or both; the creation
  /// disposition is one of KvRxFileCreation's (kOpenExisting, kCreateAlways, kCreateNew,
  /// kOpenAlways, kTruncateExisting). An empty pointer when the file cannot be opened so, or the
  /// arguments mean nothing. shareMode is one of the C runtime's sharing values (0x10 deny reading
  /// and writing, 0x20 deny writing, 0x30 deny reading, KvRxFileShare::kDenyNone), or else the
  /// system's own share flags (1 read, 2 write, 4 delete). Windows enforces it against every other
  /// opening of the file and refuses a value it does not know; Linux has no mandatory file sharing
  /// and ignores it.
  KvSmartPtr<KvStreamBuf> createFile(const KvString& fileName, std::uint32_t accessMode, std::uint32_t shareMode,
                                     std::uint32_t creationDisposition) override;
  /// Whether the file exists and may be opened with accessMode (kRead, kWrite, or 0 for existence).
  bool accessFile(const KvString& fileName, std::uint32_t accessMode) override;
  /// Seconds since 1970 UTC, or -1. Linux file systems do not all record a creation time: the birth
  /// time where the file system has one, else the time of the last status change.
  std::int64_t getFileCTime(const KvString& fileName) override;
  std::int64_t getFileMTime(const KvString& fileName) override;
  std::int64_t getFileSize(const KvString& fileName) override;

  /// The English text of the code (messageText), with pArgs substituted for its "%ls" places.
  KvString formatMessage(std::uint32_t code, va_list* pArgs = nullptr) override;
  /// The directory of the running program, with its trailing separator.
  KvString installationPath() override;
  /// fileName when it names an existing file, else the first existing file of that name in the
  /// current directory or the installation directory; empty when there is none.
  KvString findFile(const KvString& fileName) override;
  KvString productName() override;
  /// "<product>: warning: <message>" on standard error.
  void warning(const KvString& message) override;

  /// Puts directory in front of the "PATH" environment variable (joined with the system's list
  /// separator, ";" on Windows and ":" on Linux), where the library's loader looks for modules
  /// named without a directory.
  static void addModuleDirectory(const KvString& directory);
  /// Makes the standard streams carry bytes unchanged, for a tool whose output is data: Windows
  /// otherwise writes every line feed as a carriage return and a line feed.
  static void useBinaryStandardStreams();
  /// The program's arguments after its name (main's argc and argv), in UTF-8: on Windows from the
  /// system's wide command line, since argv holds the ANSI code page's bytes there.
  static std::vector<std::string> programArguments(int argc, char** pArgv);

  /// The English text of a code: the result codes' descriptions and the message codes' texts (with
  /// "%ls" where their arguments go); "Unknown error <code>" for any other code.
  static KvString messageText(std::uint32_t code);

 private:
  std::atomic<std::int32_t> m_nRefs{0};
  KvString m_productName;
};
