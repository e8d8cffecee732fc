/*
 * Converts KvString to and from UTF-8 through KvCharMapper, makes temporary directories for the
 * tests, and prints a KvString as quoted UTF-8 in gtest's failure messages.
 */
#include "QxTestSupport.h"

#include <filesystem>
#include <ostream>
#include <random>
#include <system_error>

#include "text/KvCharMapper.h"

namespace qxtest {

// Through the code page mapper's UTF-8 conversion: test texts are well-formed.
std::string utf8(const KvString& text)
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

std::string makeTempDirectory(const std::string& prefix)
{
  namespace fs = std::filesystem;
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (;;) {
    const fs::path candidate = fs::temp_directory_path() / (prefix + std::to_string(random() % 1000000000u));
    std::error_code error;
    // The drawn name may already exist: create_directory then returns false without setting error,
    // and the loop draws another number. A real failure, such as a missing parent directory, sets
    // error and ends the loop with an exception.
    if (fs::create_directory(candidate, error))
      return candidate.generic_string();
    if (error)
      throw fs::filesystem_error("cannot create a temporary directory", candidate, error);
  }
}

}  // namespace qxtest

void PrintTo(const KvString& text, std::ostream* pStream) { *pStream << '"' << qxtest::utf8(text) << '"'; }
