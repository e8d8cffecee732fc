#include "QxToolText.h"

#include "text/KvCharMapper.h"

namespace qxtool {

std::string toUtf8(const KvString& text)
{
  KvCharMapper::ByteArray bytes;
  const int n = KvCharMapper::unicodeToUtf8(text.c_str(), text.getLength(), bytes);
  return std::string(bytes.getPtr(), static_cast<std::size_t>(n));
}

KvString fromUtf8(const std::string& text)
{
  if (text.empty())
    return KvString();
  KvCharMapper::CharArray chars;
  const int n = KvCharMapper::utf8ToUnicode(text.data(), static_cast<int>(text.size()), chars);
  return KvString(chars.getPtr(), n);
}

}  // namespace qxtool
