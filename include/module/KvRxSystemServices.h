/// \file
/// The host derives a class from it, implements the pure operations and hands an instance to
/// kvrxInitialize. The library never creates one itself. The dynamic linker holds a counted
/// reference to it from kvrxInitialize until the last kvrxUninitialize; everything else reaches it
/// through kvrxSystemServices(). Reference counting is the host's: wrap the class in
/// KvRxObjectImpl<> (or count in any other way) and keep the object alive until the linker has
/// released it.
///
/// The library calls only createFile, formatMessage, formatMsg, loadModule, unloadModule,
/// findModule and warning. createFile, formatMessage and formatMsg are called from whatever thread
/// an error is described or a file opened on, so a host's versions must be thread-safe; the linker
/// calls the module operations and warning while it holds its lock.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "rx/KvRxObject.h"
#include "rx/KvSmartPtr.h"
#include "text/KvString.h"

class KvRxModule;
class KvStreamBuf;

/// createFile's access modes and the creation dispositions the library passes.
namespace KvRxFileAccess {
constexpr std::uint32_t kRead = 0x80000000u;   ///< open for reading
constexpr std::uint32_t kWrite = 0x40000000u;  ///< open for writing
}  // namespace KvRxFileAccess
/// createFile's share modes.
namespace KvRxFileShare {
constexpr std::uint32_t kDenyNone = 64;  ///< others may read and write the file meanwhile
}  // namespace KvRxFileShare
/// createFile's creation dispositions.
namespace KvRxFileCreation {
constexpr std::uint32_t kCreateNew = 1;         ///< create a new file; fail when it exists
constexpr std::uint32_t kCreateAlways = 2;      ///< create the file, truncating one that exists
constexpr std::uint32_t kOpenExisting = 3;      ///< open the file; fail when it does not exist
constexpr std::uint32_t kOpenAlways = 4;        ///< open the file, creating it when it does not exist
constexpr std::uint32_t kTruncateExisting = 5;  ///< open the file and truncate it; fail when it does not exist
}  // namespace KvRxFileCreation

/// The host application's services, the one way the library reaches the host's
/// files, message texts and module libraries.
class KVROOT_API KvRxSystemServices : public KvRxObject {
 public:
  /// Opens a file as a stream; an empty pointer when it cannot. The library asks only for reading an
  /// existing file (KvRxFileAccess::kRead, KvRxFileShare::kDenyNone, KvRxFileCreation::kOpenExisting);
  /// other modes mean what the host makes them mean.
  virtual KvSmartPtr<KvStreamBuf> createFile(const KvString& fileName, std::uint32_t accessMode,
                                             std::uint32_t shareMode, std::uint32_t creationDisposition) = 0;

  /// Host file queries that the library itself never calls; offered to modules.
  /// Whether the file exists and could be opened with accessMode.
  virtual bool accessFile(const KvString& fileName, std::uint32_t accessMode) = 0;
  ///@{
  /// The file's creation and last modification times (seconds since 1970-01-01 UTC) and its size in
  /// bytes; -1 when the file cannot be examined.
  virtual std::int64_t getFileCTime(const KvString& fileName) = 0;
  virtual std::int64_t getFileMTime(const KvString& fileName) = 0;
  virtual std::int64_t getFileSize(const KvString& fileName) = 0;
  ///@}

  /// The message text for a code. With pArgs, the arguments of the list are substituted into it: the
  /// library passes every text argument as a const KvChar* to zero-terminated text. pArgs null: the
  /// bare text, as used for the description of a result code.
  virtual KvString formatMessage(std::uint32_t code, va_list* pArgs = nullptr) = 0;
  /// formatMessage(code, the list of the arguments after code); it adds nothing of its own.
  virtual KvString formatMsg(std::uint32_t code, ...);

  /// The directory the host is installed in, with its trailing separator; never called by the
  /// library.
  virtual KvString installationPath() = 0;

  /// A new GUID as {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX} (upper-case digits); empty when the
  /// system's random source fails. The library offers it to hosts and modules.
  virtual KvString createGuid();

  /// Loads the module library at path and creates its module object; null (silent) or a KvError
  /// (not silent) when that fails. Default: path with the version suffix "_3.05_9" inserted before
  /// the "." of its file name's extension (a path that already holds the suffix is used as it is; a
  /// file name without an extension gets the suffix at its end), then loadModuleLib.
  virtual KvRxModule* loadModule(const KvString& path, bool silent);
  /// Destroys the module object and frees its library. Default: reads the library handle, calls
  /// deleteModule, then closes the library; a library that stays in the process is reported through
  /// warning.
  virtual void unloadModule(KvRxModule* pModule);
  /// The module file name for an application name. Default: the name trimmed of white space at
  /// both ends, then ".kvm" (always appended); the platform's library search does the rest.
  virtual KvString findModule(const KvString& appName);
  /// Tells the user about a problem that does not stop the program. Default: nothing.
  virtual void warning(const KvString& message);

  /// Host operations that the library never calls.
  /// The full path of a file found by the host's own search (support directories, project paths),
  /// or empty.
  virtual KvString findFile(const KvString& fileName) = 0;
  /// The name of the host application, for titles and messages.
  virtual KvString productName() = 0;

  /// Loads a module library and creates its module object, as the default loadModule does after
  /// naming:
  ///   1. The library at path (a bare file name is searched in the absolute directories of "PATH",
  ///      then by the system loader) with its entry point "kvrxCreateModuleObject"; when the
  ///      module it creates reports API version 3.5 through "kvrxGetAPIVersion", that module.
  ///   2. A library that loads but yields no module, has no version entry point or reports another
  ///      version: not silent, a KvError (IncompatibleModuleErrorCtx for path, with the load error
  ///      as its previous error); silent, the static module table is tried. The library then stays
  ///      loaded.
  ///   3. The static module table (kvrxInitStaticModuleMap): the first entry whose name equals path
  ///      or path without a final ".kvm" makes the module.
  ///   4. Nothing found: not silent, a KvError (LoadPLXModuleErrorCtx for path with the system
  ///      error); silent, null.
  static KvRxModule* loadModuleLib(const KvString& path, bool silent);

 protected:
  KvRxSystemServices() = default;
};

/// The services given to kvrxInitialize, not counted. Code 254 (eRuntimeNotInitialized) before
/// kvrxInitialize and after the last kvrxUninitialize.
KVROOT_API KvRxSystemServices* kvrxSystemServices();
