#include "platform/KvPlatformError.h"

#include "platform/win32/KvWin32.h"

namespace kvplatform {

const std::uint32_t kInvalidArgumentCode = ERROR_INVALID_PARAMETER;

// FormatMessageW from the system's message table, inserts ignored, the user's default language;
// without its trailing line break.
std::u16string systemMessageText(std::uint32_t code)
{
  wchar_t* pBuffer = nullptr;
  const DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
  const DWORD length = FormatMessageW(flags, nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                                      reinterpret_cast<wchar_t*>(&pBuffer), 0, nullptr);
  std::u16string text;
  if (length != 0 && pBuffer != nullptr)
    text.assign(units(pBuffer), length);
  if (pBuffer != nullptr)
    LocalFree(pBuffer);
  while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r' || text.back() == u' '))
    text.pop_back();
  return text;
}

bool recordSystemError(DWORD code, const std::u16string& detail)
{
  if (code == 0)
    code = ERROR_GEN_FAILURE;
  std::u16string text = systemMessageText(code);
  if (text.empty())
    text = u"Unknown failure";
  if (!detail.empty())
    text += u" (" + detail + u")";
  recordLastError(code, std::move(text));
  return false;
}

}  // namespace kvplatform
