/// \file
/// Error contexts: the counted objects inside a KvError.
///
/// A context knows its result code and describes itself; it may point to the context of the error
/// that led to it (previousError), so that an error carries the whole chain, newest first.
/// completeDescription() gives the chain's text. Contexts are counted (KvRxObjectImpl), so an
/// error may be copied and destroyed on any thread.
///
/// Other parts of the library and modules derive their own contexts: implement description() and
/// code(), and create them with KvRxObjectImpl<YourContext>::createObject(...).
#pragma once

#include "error/KvResult.h"
#include "rx/KvRxObject.h"
#include "text/KvString.h"

/// The counted object inside a KvError: a result code, its text, and the context of the error that led to it.
class KVROOT_API KvErrorContext : public KvRxObject {
 public:
  ~KvErrorContext() override;

  /// The text of this context alone.
  virtual KvString description() const = 0;
  /// The result code of this context.
  [[nodiscard]] virtual KvResult code() const = 0;

  /// The previous context, without handing out a reference.
  KvErrorContext* getPreviousError() const { return m_pPreviousError; }
  /// Takes a reference to pPrevious (when not null), then releases the old one.
  void setPreviousError(KvErrorContext* pPrevious);
  /// This context's description, then "\n Previous error: " and the description of each context
  /// along the chain.
  KvString completeDescription() const;

 protected:
  KvErrorContext() = default;
  /// Takes a reference to pPrevious (when not null) as the previous error.
  explicit KvErrorContext(KvErrorContext* pPrevious);

 private:
  KvErrorContext* m_pPreviousError = nullptr;
};

/// A result code described by the host's message text for it.
class KVROOT_API KvDefaultErrorContext : public KvErrorContext {
 public:
  /// The code, with pPrevious (when not null) as the previous error.
  explicit KvDefaultErrorContext(KvResult code, KvErrorContext* pPrevious = nullptr)
      : KvErrorContext(pPrevious), m_code(code)
  {
  }
  KvString description() const override;
  [[nodiscard]] KvResult code() const override { return m_code; }

 private:
  KvResult m_code;
};

/// A file operation that failed: the default description, then ": " and the file name in quotes.
class KVROOT_API KvFileExceptionContext : public KvDefaultErrorContext {
 public:
  /// The code and the name of the file the operation failed on.
  KvFileExceptionContext(KvResult code, const KvString& fileName) : KvDefaultErrorContext(code), m_fileName(fileName) {}
  KvString description() const override;
  /// The name of the file the operation failed on.
  const KvString& fileName() const { return m_fileName; }

 private:
  KvString m_fileName;
};

/// An error that carries its own text; code 313 (eGeneralError).
class KVROOT_API KvUserErrorContext : public KvErrorContext {
 public:
  /// The text, with pPrevious (when not null) as the previous error.
  explicit KvUserErrorContext(const KvString& text, KvErrorContext* pPrevious = nullptr)
      : KvErrorContext(pPrevious), m_text(text)
  {
  }
  KvString description() const override { return m_text; }
  [[nodiscard]] KvResult code() const override { return eGeneralError; }

 private:
  KvString m_text;
};

/// An object that is not of the class asked for; code 63, described by the host's message 795.
class KVROOT_API KvError_NotThatKindOfClassContext : public KvErrorContext {
 public:
  KvString description() const override;
  [[nodiscard]] KvResult code() const override { return eNotThatKindOfClass; }

  /// The name of the object's class.
  KvString m_fromClassName;
  /// The name of the class asked for.
  KvString m_toClassName;
};
