// The standard-library side of the two string types: views, UTF-8 and stream output.
#include <climits>
#include <ostream>

#include "error/KvError.h"
#include "platform/KvPlatformUtf8.h"
#include "text/KvAnsiString.h"
#include "text/KvString.h"

namespace {

int countedLength(std::size_t nLength)
{
  if (nLength > static_cast<std::size_t>(INT_MAX))
    throw KvError(eOutOfMemory);
  return static_cast<int>(nLength);
}

bool hasLoneSurrogate(std::u16string_view text)
{
  for (std::size_t i = 0; i < text.size(); ++i) {
    const KvChar ch = text[i];
    if (ch < 0xD800 || ch >= 0xE000)
      continue;
    if (ch >= 0xDC00 || i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] >= 0xE000)
      return true;
    ++i;  // the pair's second half
  }
  return false;
}

}  // namespace

KvString::KvString(std::u16string_view text) : KvString(text.data(), countedLength(text.size())) {}

KvString KvString::fromUtf8(std::string_view text)
{
  const std::u16string wide = kvplatform::fromUtf8(text.data(), text.size());
  // The reader replaces every ill-formed part by U+FFFD; well-formed text, and only that, writes
  // back to the very same bytes.
  if (kvplatform::toUtf8(wide.data(), wide.size()) != text)
    throw KvError(eInvalidInput);
  return KvString(std::u16string_view(wide));
}

std::string KvString::toUtf8() const
{
  const std::u16string_view text = *this;
  if (hasLoneSurrogate(text))
    throw KvError(eInvalidInput);
  return kvplatform::toUtf8(text.data(), text.size());
}

std::ostream& operator<<(std::ostream& out, const KvString& text)
{
  const std::u16string_view wide = text;
  const std::string utf8 = kvplatform::toUtf8(wide.data(), wide.size());
  return out.write(utf8.data(), static_cast<std::streamsize>(utf8.size()));
}

KvAnsiString::KvAnsiString(std::string_view text, KvCodePageId codePage)
    : KvAnsiString(text.data(), countedLength(text.size()), codePage)
{
}

std::ostream& operator<<(std::ostream& out, const KvAnsiString& text)
{
  return out.write(text.c_str(), text.getLength());
}
