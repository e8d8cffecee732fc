#include "platform/KvPlatformError.h"

#include <utility>

namespace kvplatform {
namespace {

thread_local LastError t_lastFailure;

}  // namespace

std::uint32_t lastErrorCode() noexcept { return t_lastFailure.code; }

std::u16string lastErrorText() { return t_lastFailure.text; }

std::u16string messageText(std::uint32_t code)
{
  if (code == 0)
    return std::u16string();
  if (code == t_lastFailure.code)
    return t_lastFailure.text;
  return systemMessageText(code);
}

LastError saveLastError() { return t_lastFailure; }

void restoreLastError(const LastError& saved) { t_lastFailure = saved; }

void clearLastError() noexcept
{
  t_lastFailure.code = 0;
  t_lastFailure.text.clear();
}

void recordLastError(std::uint32_t code, std::u16string text)
{
  t_lastFailure.code = code != 0 ? code : 1u;
  t_lastFailure.text = std::move(text);
}

}  // namespace kvplatform
