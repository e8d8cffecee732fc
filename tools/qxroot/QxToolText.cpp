/*
 * Converts text in both directions by one pattern: a buffer is sized by the mapper's bound for the
 * input length, the mapper fills it, and the result takes just the count of units the mapper
 * returns.
 */
#include "QxToolText.h"

#include <vector>

#include "text/KvCharMapper.h"

namespace qxtool {

std::string toUtf8(const KvString& text) {
  const int length = text.getLength();
  std::vector<char> out(KvCharMapper::unicodeToUtf8Bound(length));
  const int n = KvCharMapper::unicodeToUtf8(text.c_str(), length, out.data(), static_cast<int>(out.size()));
  return std::string(out.data(), static_cast<std::size_t>(n));
}

KvString fromUtf8(const std::string& text) {
  // Empty text returns at once, without calling the mapper.
  if (text.empty())
    return KvString();
  const int length = static_cast<int>(text.size());
  std::vector<KvChar> out(KvCharMapper::utf8ToUnicodeBound(length));
  const int n = KvCharMapper::utf8ToUnicode(text.data(), length, out.data(), static_cast<int>(out.size()));
  return KvString(out.data(), n);
}

}  // namespace qxtool
