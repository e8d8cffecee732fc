/// \file
/// The error contexts of the input exceptions (KvEdException.h).
///
/// Every input exception makes its own context, which reports code 313 (eGeneralError) and a
/// description of its own: the host's message text for a cancel, fixed texts naming the exception
/// for the others. The keyword and other-input contexts keep the text the exception was made with.
#pragma once

#include <cstdint>

#include "error/KvErrorContext.h"
#include "text/KvString.h"

/// The base of the input exceptions' contexts: code 313 (eGeneralError).
class KVROOT_API EdExceptionCtx : public KvErrorContext {
 public:
  [[nodiscard]] KvResult code() const override { return eGeneralError; }

 protected:
  EdExceptionCtx() = default;
};

/// A cancelled input: the host's message 806 (eInputCancelled), without arguments.
class KVROOT_API CancelException : public EdExceptionCtx {
 public:
  KvString description() const override;
};

/// "Exception: KvEdKeyword(<keyword>)".
class KVROOT_API KeywordException : public EdExceptionCtx {
 public:
  /// The keyword's index and text.
  KeywordException(std::int32_t keywordIndex, const KvString& keyword)
      : m_keywordIndex(keywordIndex), m_keyword(keyword)
  {
  }
  KvString description() const override;

  std::int32_t m_keywordIndex;  ///< the keyword's index
  KvString m_keyword;           ///< the keyword's text
};

/// "Exception: KvEdOtherInput(<text>)".
class KVROOT_API OtherInput : public EdExceptionCtx {
 public:
  /// The text that was typed.
  explicit OtherInput(const KvString& input) : m_input(input) {}
  KvString description() const override;

  KvString m_input;  ///< the text that was typed
};

/// "Exception: KvEdEmptyInput()".
class KVROOT_API EmptyInput : public EdExceptionCtx {
 public:
  KvString description() const override;
};
