#include "platform/KvPlatformLocale.h"

#include <clocale>
#include <string>

#include "platform/KvPlatformUtf8.h"

namespace kvplatform {

KvString currentLocale(int category) {
  return fromUtf8(std::setlocale(category, nullptr));
}

bool switchLocale(int category, const KvString& name) {
  const std::string utf8 = toUtf8(name);
  if (utf8.find('\0') != std::string::npos)
    return false;
  return std::setlocale(category, utf8.c_str()) != nullptr;
}

}  // namespace kvplatform
