/*
 * Keeps one failure record, a code with its text, in thread-local storage, so no lock is needed.
 * Failures fill it through setLastError and successes empty it; the text stays in UTF-8 and is
 * converted on each reading. A caller can save the record and put it back around a clean-up call.
 */
#include "platform/KvPlatformError.h"

#include <string.h>

#include <string>

#include "platform/KvPlatformSystemText.h"

namespace kvplatform {
namespace {

thread_local LastError t_lastFailure;

std::string errnoText(int errnoValue)
{
  char buffer[256];
  // The GNU form: returns the text, which may or may not be in the buffer.
  const char* pText = strerror_r(errnoValue, buffer, sizeof(buffer));
  return pText != nullptr ? std::string(pText) : std::string();
}

}  // namespace

std::uint32_t lastErrorCode() { return t_lastFailure.code; }

KvString lastErrorText() { return fromSystemText(t_lastFailure.text.data(), t_lastFailure.text.size()); }

KvString messageText(std::uint32_t code)
{
  if (code == 0)
    return KvString();
  if (code == t_lastFailure.code)
    return lastErrorText();
  const std::string text = errnoText(static_cast<int>(code));
  return fromSystemText(text.data(), text.size());
}

LastError saveLastError() { return t_lastFailure; }

void restoreLastError(const LastError& saved) { t_lastFailure = saved; }

void clearLastError()
{
  t_lastFailure.code = 0;
  t_lastFailure.text.clear();
}

void setLastError(int errnoValue, const char* pText)
{
  // Code 0 means success to readers, so a failure without an errno value becomes 1, and its
  // default text is not the one for errno 1.
  t_lastFailure.code = errnoValue != 0 ? static_cast<std::uint32_t>(errnoValue) : 1u;
  if (pText != nullptr)
    t_lastFailure.text = pText;
  else
    t_lastFailure.text = errnoValue != 0 ? errnoText(errnoValue) : std::string("Unknown failure");
}

}  // namespace kvplatform
