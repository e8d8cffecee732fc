#include "platform/KvPlatformLocale.h"

#include <clocale>
#include <string>

#include "platform/KvPlatformSystemText.h"

namespace kvplatform {

KvString currentLocale(int category) { return fromSystemText(std::setlocale(category, nullptr)); }

bool switchLocale(int category, const KvString& name)
{
  const std::string utf8 = toSystemText(name);
  if (utf8.find('\0') != std::string::npos)
    return false;
  return std::setlocale(category, utf8.c_str()) != nullptr;
}

}  // namespace kvplatform
