// The mapper's whole-text conversions with std::string results, for the tests.
#pragma once

#include <string>
#include <vector>

#include "text/KvCharMapper.h"

namespace qxtest {

// The result is cut to the count the mapper returns, since the buffer is sized by the bound for
// this input length and is usually larger than the text.
inline std::string toNarrow(KvCodePageId id, const std::u16string& text)
{
  const int length = static_cast<int>(text.size());
  std::vector<char> out(KvCharMapper::wideCharToMultiByteBound(length));
  const int n = KvCharMapper::wideCharToMultiByte(id, text.data(), length, out.data(), static_cast<int>(out.size()));
  // Built from pointer and count, so zero bytes inside the converted text stay in the result.
  return std::string(out.data(), static_cast<std::size_t>(n));
}

inline std::u16string toWide(KvCodePageId id, const std::string& bytes)
{
  const int length = static_cast<int>(bytes.size());
  // The bound and the capacity passed below count KvChar units, not bytes.
  std::vector<KvChar> out(KvCharMapper::multiByteToWideCharBound(length));
  const int n = KvCharMapper::multiByteToWideChar(id, bytes.data(), length, out.data(), static_cast<int>(out.size()));
  return std::u16string(out.data(), static_cast<std::size_t>(n));
}

inline std::string wideToUtf8(const std::u16string& text)
{
  const int length = static_cast<int>(text.size());
  // The buffer is sized before converting, so one call is enough and no retry with a larger buffer
  // is needed.
  std::vector<char> out(KvCharMapper::unicodeToUtf8Bound(length));
  const int n = KvCharMapper::unicodeToUtf8(text.data(), length, out.data(), static_cast<int>(out.size()));
  return std::string(out.data(), static_cast<std::size_t>(n));
}

inline std::u16string utf8ToWide(const std::string& bytes)
{
  const int length = static_cast<int>(bytes.size());
  std::vector<KvChar> out(KvCharMapper::utf8ToUnicodeBound(length));
  const int n = KvCharMapper::utf8ToUnicode(bytes.data(), length, out.data(), static_cast<int>(out.size()));
  // Only the first n units were written; the rest of the buffer is dropped.
  return std::u16string(out.data(), static_cast<std::size_t>(n));
}

}  // namespace qxtest
