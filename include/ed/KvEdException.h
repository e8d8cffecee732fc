/// \file
/// The input exceptions: how a host's user input reports an outcome that is not a plain answer.
///
/// A prompt (KvEdUserIO) throws KvEdCancel when the user cancels, KvEdKeyword when a keyword was
/// chosen, KvEdOtherInput when text was typed that the prompt does not take, and KvEdEmptyInput
/// for an empty answer. All are KvError values holding only the error's counted context, so they
/// are cheap to copy and are thrown and caught by value; copies share the context.
///
/// KvEdOtherInput and KvEdEmptyInput derive from KvEdCancel: a handler for KvEdCancel catches them
/// too, and the command stack reports a command that ends with any of the three as cancelled.
/// KvEdKeyword is caught only as KvEdException or KvError, and a command that ends with one is
/// reported as failed.
#pragma once

#include <cstdint>

#include "ed/KvEdExceptionContexts.h"
#include "error/KvError.h"
#include "text/KvString.h"

/// The base of the input exceptions: a KvError whose context is an EdExceptionCtx.
class KVROOT_API KvEdException : public KvError {
 public:
  ///@{
  /// Copies share the context.
  KvEdException(const KvEdException& source) : KvError(source) {}
  KvEdException& operator=(const KvEdException& source)
  {
    KvError::operator=(source);
    return *this;
  }
  ~KvEdException() = default;
  ///@}

 protected:
  /// Without context; such an error must not be asked for its code or description.
  KvEdException();
  /// Takes a reference to pContext, as KvError does.
  explicit KvEdException(KvErrorContext* pContext) : KvError(pContext) {}
  /// Takes over the creation reference of a new context.
  KvEdException(KvErrorContext* pNewContext, KvRxObjMod) : KvError(pNewContext, kKvRxObjAttach) {}
};

/// The user cancelled the prompt.
class KVROOT_API KvEdCancel : public KvEdException {
 public:
  /// A new CancelException context.
  KvEdCancel();
  /// Takes a reference to pContext (null: no context).
  explicit KvEdCancel(KvErrorContext* pContext) : KvEdException(pContext) {}
  ///@{
  /// Copies share the context.
  KvEdCancel(const KvEdCancel& source) : KvEdException(source) {}
  KvEdCancel& operator=(const KvEdCancel& source)
  {
    KvEdException::operator=(source);
    return *this;
  }
  ~KvEdCancel() = default;
  ///@}

 protected:
  /// Takes over the creation reference of a new context.
  KvEdCancel(KvErrorContext* pNewContext, KvRxObjMod) : KvEdException(pNewContext, kKvRxObjAttach) {}
};

/// A keyword was chosen instead of an answer.
class KVROOT_API KvEdKeyword : public KvEdException {
 public:
  /// A new KeywordException context holding the index and a copy of the text.
  KvEdKeyword(std::int32_t keywordIndex, const KvString& keyword);
  ///@{
  /// Copies share the context.
  KvEdKeyword(const KvEdKeyword& source) : KvEdException(source) {}
  KvEdKeyword& operator=(const KvEdKeyword& source)
  {
    KvEdException::operator=(source);
    return *this;
  }
  ~KvEdKeyword() = default;
  ///@}

  ///@{
  /// The fields of the error's own context. Code 63 (eNotThatKindOfClass) when the context was
  /// replaced (setContext) by one that is not a KeywordException.
  std::int32_t keywordIndex() const;
  const KvString& keyword() const;
  ///@}
};

/// Text was typed that the prompt does not take.
class KVROOT_API KvEdOtherInput : public KvEdCancel {
 public:
  /// A new OtherInput context holding a copy of the text.
  explicit KvEdOtherInput(const KvString& input);
  ///@{
  /// Copies share the context.
  KvEdOtherInput(const KvEdOtherInput& source) : KvEdCancel(source) {}
  KvEdOtherInput& operator=(const KvEdOtherInput& source)
  {
    KvEdCancel::operator=(source);
    return *this;
  }
  ~KvEdOtherInput() = default;
  ///@}

  /// The text of the error's own context; code 63 as for KvEdKeyword.
  const KvString& string() const;
};

/// The answer was empty.
class KVROOT_API KvEdEmptyInput : public KvEdCancel {
 public:
  /// A new EmptyInput context.
  KvEdEmptyInput();
  ///@{
  /// Copies share the context.
  KvEdEmptyInput(const KvEdEmptyInput& source) : KvEdCancel(source) {}
  KvEdEmptyInput& operator=(const KvEdEmptyInput& source)
  {
    KvEdCancel::operator=(source);
    return *this;
  }
  ~KvEdEmptyInput() = default;
  ///@}
};
