#include "platform/KvPlatformLocale.h"

#include <clocale>
#include <string>

#include "platform/win32/KvWin32.h"

namespace kvplatform {

// The C runtime's wide locale functions: there the code page names (".1252", ".932") are locales.
std::u16string currentLocale(int category)
{
  const wchar_t* pName = _wsetlocale(category, nullptr);
  return pName != nullptr ? std::u16string(units(pName)) : std::u16string();
}

bool switchLocale(int category, const KvChar* pName, std::size_t nLength)
{
  const std::u16string name(pName, nLength);
  return passable(name) && _wsetlocale(category, wide(name.c_str())) != nullptr;
}

}  // namespace kvplatform
