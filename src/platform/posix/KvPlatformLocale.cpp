/*
 * Queries and switches the C library's process-wide locale, converting names to and from UTF-8.
 */
#include "platform/KvPlatformLocale.h"

#include <clocale>
#include <string>

#include "platform/KvPlatformUtf8.h"

namespace kvplatform {

std::u16string currentLocale(int category) { return fromUtf8(std::setlocale(category, nullptr)); }

bool switchLocale(int category, const KvChar* pName, std::size_t nLength)
{
  const std::string utf8 = toUtf8(pName, nLength);
  // setlocale stops at the first NUL, so "C\0x" would select "C".
  if (utf8.find('\0') != std::string::npos)
    return false;
  return std::setlocale(category, utf8.c_str()) != nullptr;
}

}  // namespace kvplatform
