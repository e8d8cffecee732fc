/// \file
/// A KvError is a small value holding one counted pointer to its error context (KvErrorContext.h),
/// which carries the result code and the description. Errors are thrown and caught by value;
/// copies share the context. A handler that throws another error may attach the caught one as its
/// previous error, and description() then tells the whole chain.
///
/// Every error constructed from a context, a code or a text (and every file exception) is reported
/// once to the installed root extension (CFxRootExtension::onErrorCreated); copies are not.
#pragma once

#include "error/KvErrorContext.h"
#include "error/KvResult.h"
#include "rx/KvRxObject.h"
#include "text/KvString.h"

/// The one way the library reports a failure.
class KVROOT_API KvError {
 public:
  /// Takes a reference to pContext; null makes an error without context, which must not be asked
  /// for its code or description.
  explicit KvError(KvErrorContext* pContext);
  /// A new KvDefaultErrorContext for the code.
  explicit KvError(KvResult code);
  /// A new KvUserErrorContext with the text (code 313).
  explicit KvError(const KvString& text);
  /// The same, with the context of previous as its previous error.
  KvError(const KvString& text, const KvError& previous);
  /// Shares the context of source (one more reference).
  KvError(const KvError& source);
  /// Shares the context of source and releases the old one.
  KvError& operator=(const KvError& source);
  /// Releases the context.
  ~KvError();

  /// The result code of the context.
  [[nodiscard]] KvResult code() const;
  /// The whole chain's text (completeDescription of the context).
  KvString description() const;
  ///@{
  /// The context, without handing out a reference.
  KvErrorContext* context() { return m_pContext; }
  const KvErrorContext* context() const { return m_pContext; }
  ///@}
  /// Takes a reference to the new context and releases the old one.
  void setContext(KvErrorContext* pContext);
  /// Makes previous's context the previous error of this error's context, replacing any chain.
  void attachPreviousError(const KvError& previous);

 protected:
  /// Takes over the creation reference of a new context, then reports the error as created.
  KvError(KvErrorContext* pNewContext, KvRxObjMod);

 private:
  KvErrorContext* m_pContext;
};

/// A file operation that failed, with the file's name (KvFileExceptionContext).
class KVROOT_API KvError_FileException : public KvError {
 public:
  /// A new KvFileExceptionContext for the code and the file.
  KvError_FileException(KvResult code, const KvString& fileName);
  /// The name of the file the operation failed on.
  const KvString& getFileName() const;
};

/// The file could not be opened (code eCantOpenFile).
class KVROOT_API KvError_CantOpenFile : public KvError_FileException {
 public:
  /// An error for the file's name.
  explicit KvError_CantOpenFile(const KvString& fileName) : KvError_FileException(eCantOpenFile, fileName) {}
};

/// The file could not be written (code eFileWriteError).
class KVROOT_API KvError_FileWriteError : public KvError_FileException {
 public:
  /// An error for the file's name.
  explicit KvError_FileWriteError(const KvString& fileName) : KvError_FileException(eFileWriteError, fileName) {}
};

/// The file does not exist (code eFileNotFound).
class KVROOT_API KvError_FileNotFound : public KvError_FileException {
 public:
  /// An error for the file's name.
  explicit KvError_FileNotFound(const KvString& fileName) : KvError_FileException(eFileNotFound, fileName) {}
};

/// An index out of range (code eInvalidIndex).
class KVROOT_API KvError_InvalidIndex : public KvError {
 public:
  KvError_InvalidIndex() : KvError(eInvalidIndex) {}
};

/// A key that does not exist (code eInvalidKey).
class KVROOT_API KvError_InvalidKey : public KvError {
 public:
  KvError_InvalidKey() : KvError(eInvalidKey) {}
};

/// A variant asked for a type it does not hold (code eInvalidVariantType).
class KVROOT_API KvError_InvalidVariantType : public KvError {
 public:
  KvError_InvalidVariantType() : KvError(eInvalidVariantType) {}
};

/// An object that is not of the class asked for (code eNotThatKindOfClass).
class KVROOT_API KvError_NotThatKindOfClass : public KvError {
 public:
  /// The classes of the object and of the request; their names are stored in the context.
  KvError_NotThatKindOfClass(const KvRxClass* pFrom, const KvRxClass* pTo);
  /// The name of the object's class.
  const KvString& fromClassName() const;
  /// The name of the class asked for.
  const KvString& toClassName() const;
};
