// KvError: the one way the library reports a failure.
//
// A KvError is a small value holding one counted pointer to its error context (KvErrorContext.h),
// which carries the result code and the description. Errors are thrown and caught by value;
// copies share the context. A handler that throws another error may attach the caught one as its
// previous error, and description() then tells the whole chain.
//
// Every error constructed from a context, a code or a text (and every file exception) is reported
// once to the installed root extension (CFxRootExtension::onErrorCreated); copies are not.
#pragma once

#include "error/KvErrorContext.h"
#include "error/KvResult.h"
#include "rx/KvRxObject.h"
#include "text/KvString.h"

class KVROOT_API KvError {
 public:
  // Takes a reference to pContext; null makes an error without context, which must not be asked
  // for its code or description.
  explicit KvError(KvErrorContext* pContext);
  // A new KvDefaultErrorContext for the code.
  explicit KvError(KvResult code);
  // A new KvUserErrorContext with the text (code 313).
  explicit KvError(const KvString& text);
  // The same, with the context of previous as its previous error.
  KvError(const KvString& text, const KvError& previous);
  KvError(const KvError& source);
  KvError& operator=(const KvError& source);
  ~KvError();

  [[nodiscard]] KvResult code() const;
  // The whole chain's text (completeDescription of the context).
  KvString description() const;
  // The context, without handing out a reference.
  KvErrorContext* context() { return m_pContext; }
  const KvErrorContext* context() const { return m_pContext; }
  // Takes a reference to the new context and releases the old one.
  void setContext(KvErrorContext* pContext);
  // Makes previous's context the previous error of this error's context, replacing any chain.
  void attachPreviousError(const KvError& previous);

 protected:
  // Takes over the creation reference of a new context, then reports the error as created.
  KvError(KvErrorContext* pNewContext, KvRxObjMod);

 private:
  KvErrorContext* m_pContext;
};

class KVROOT_API KvError_FileException : public KvError {
 public:
  KvError_FileException(KvResult code, const KvString& fileName);
  const KvString& getFileName() const;
};

class KVROOT_API KvError_CantOpenFile : public KvError_FileException {
 public:
  explicit KvError_CantOpenFile(const KvString& fileName) : KvError_FileException(eCantOpenFile, fileName) {}
};

class KVROOT_API KvError_FileWriteError : public KvError_FileException {
 public:
  explicit KvError_FileWriteError(const KvString& fileName) : KvError_FileException(eFileWriteError, fileName) {}
};

class KVROOT_API KvError_FileNotFound : public KvError_FileException {
 public:
  explicit KvError_FileNotFound(const KvString& fileName) : KvError_FileException(eFileNotFound, fileName) {}
};

class KVROOT_API KvError_InvalidIndex : public KvError {
 public:
  KvError_InvalidIndex() : KvError(eInvalidIndex) {}
};

class KVROOT_API KvError_InvalidKey : public KvError {
 public:
  KvError_InvalidKey() : KvError(eInvalidKey) {}
};

class KVROOT_API KvError_InvalidVariantType : public KvError {
 public:
  KvError_InvalidVariantType() : KvError(eInvalidVariantType) {}
};

class KVROOT_API KvError_NotThatKindOfClass : public KvError {
 public:
  // The classes of the object and of the request; their names are stored in the context.
  KvError_NotThatKindOfClass(const KvRxClass* pFrom, const KvRxClass* pTo);
  const KvString& fromClassName() const;
  const KvString& toClassName() const;
};
