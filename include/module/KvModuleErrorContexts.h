/// \file
/// The error contexts of module loading; both report code 313 (eGeneralError).
///
/// A KvError from a failed module load carries one of these: LoadPLXModuleErrorCtx when the library
/// could not be loaded or offers no module, IncompatibleModuleErrorCtx (with the load error as its
/// previous error) when it loads but its module or API version does not fit.
#pragma once

#include <cstdint>

#include "error/KvErrorContext.h"
#include "text/KvString.h"

/// A module library that could not be loaded, or that offers no module.
class KVROOT_API LoadPLXModuleErrorCtx : public KvErrorContext {
 public:
  /// systemErrorCode is the platform's last error at the failure (0 when none); its message text is
  /// taken at once, since only the failing thread's record holds the loader's detailed message.
  LoadPLXModuleErrorCtx(const KvString& path, std::uint32_t systemErrorCode);

  /// With a code: the platform's message text for it, a line break, then the path. Without: the
  /// path alone.
  KvString description() const override;
  [[nodiscard]] KvResult code() const override { return eGeneralError; }

  /// The path of the library.
  const KvString& path() const { return m_path; }
  /// The platform's error code at the failure; 0 when none.
  std::uint32_t systemErrorCode() const { return m_systemErrorCode; }

 private:
  KvString m_path;
  std::uint32_t m_systemErrorCode;
  KvString m_systemErrorText;
};

/// A module library that loads but whose module or API version does not fit.
class KVROOT_API IncompatibleModuleErrorCtx : public KvErrorContext {
 public:
  /// The path of the library.
  explicit IncompatibleModuleErrorCtx(const KvString& path) : m_path(path) {}

  /// The host's message 793 with the path: formatMsg(793, path).
  KvString description() const override;
  [[nodiscard]] KvResult code() const override { return eGeneralError; }

  /// The path of the library.
  const KvString& path() const { return m_path; }

 private:
  KvString m_path;
};
