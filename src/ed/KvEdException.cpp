/*
 * Builds the exceptions for user input, each a KvError whose context object holds the data and
 * writes the description. The constructors create a context and hand it over with kKvRxObjAttach;
 * the accessors read the keyword or the input back out of that context.
 */
#include "ed/KvEdException.h"

#include "error/KvErrorMessages.h"
#include "rx/KvRxObjectImpl.h"

namespace {

template <class TContext, class... Args>
KvErrorContext* newContext(Args&&... args)
{
  // detach() gives up the smart pointer's reference without releasing it, so the count passes to
  // the constructor called with kKvRxObjAttach.
  return KvRxObjectImpl<TContext>::createObject(std::forward<Args>(args)...).detach();
}

// The error's own context as the class that made it. The context is public on KvError and may
// have been replaced, so the class is checked rather than assumed.
template <class TContext>
const TContext& ownContext(const KvError& error)
{
  // A dynamic_cast of null gives null, so an error without a context ends in the same throw.
  const TContext* pContext = dynamic_cast<const TContext*>(error.context());
  if (pContext == nullptr)
    throw KvError(eNotThatKindOfClass);
  return *pContext;
}

}  // namespace

KvString CancelException::description() const { return kvrxResultMessage(eInputCancelled); }

KvString KeywordException::description() const { return KvString(u"Exception: KvEdKeyword(") + m_keyword + u")"; }

KvString OtherInput::description() const { return KvString(u"Exception: KvEdOtherInput(") + m_input + u")"; }

KvString EmptyInput::description() const { return KvString(u"Exception: KvEdEmptyInput()"); }

// Starts without a context; one must be set before code() or description() is called.
KvEdException::KvEdException() : KvError(static_cast<KvErrorContext*>(nullptr)) {}

KvEdCancel::KvEdCancel() : KvEdException(newContext<CancelException>(), kKvRxObjAttach) {}

KvEdKeyword::KvEdKeyword(std::int32_t keywordIndex, const KvString& keyword)
    : KvEdException(newContext<KeywordException>(keywordIndex, keyword), kKvRxObjAttach)
{
}

std::int32_t KvEdKeyword::keywordIndex() const { return ownContext<KeywordException>(*this).m_keywordIndex; }

// The reference points into the context, so it is valid only while that context lives.
const KvString& KvEdKeyword::keyword() const { return ownContext<KeywordException>(*this).m_keyword; }

KvEdOtherInput::KvEdOtherInput(const KvString& input) : KvEdCancel(newContext<OtherInput>(input), kKvRxObjAttach) {}

const KvString& KvEdOtherInput::string() const { return ownContext<OtherInput>(*this).m_input; }

KvEdEmptyInput::KvEdEmptyInput() : KvEdCancel(newContext<EmptyInput>(), kKvRxObjAttach) {}
