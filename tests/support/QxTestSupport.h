// Helpers shared by the test suites.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "error/KvError.h"
#include "text/KvString.h"

namespace qxtest {

// The UTF-8 form of a KvString, for readable assertion messages.
std::string utf8(const KvString& text);
// The KvString of UTF-8 text (well-formed input only: test literals and file names).
KvString fromUtf8(const std::string& text);

// A new, empty directory of its own under the system's temporary directory, named from prefix;
// its path uses "/" and has no trailing separator. The caller removes it.
std::string makeTempDirectory(const std::string& prefix);

// The code of the KvError that f throws, or eOk when it throws none.
template <class F>
KvResult codeOf(F&& f)
{
  try {
    f();
  } catch (const KvError& e) {
    return e.code();
  }
  return eOk;
}

// The error that f throws; a test failure when it throws none.
template <class F>
KvError errorOf(F&& f)
{
  try {
    f();
  } catch (const KvError& error) {
    return error;
  }
  ADD_FAILURE() << "no KvError";
  return KvError(eOk);
}

// The header of a string, read through the public knowledge that a KvString is one pointer to it.
inline const KvStringData* dataOf(const KvString& s) { return *reinterpret_cast<const KvStringData* const*>(&s); }
inline int countOf(const KvString& s) { return dataOf(s)->refCount.load(); }
inline bool isSharedEmpty(const KvString& s) { return dataOf(s) == &KvString::kEmptyData; }
// The whole text, embedded zero characters included.
inline std::u16string textOf(const KvString& s)
{
  return std::u16string(s.c_str(), static_cast<std::size_t>(s.getLength()));
}

}  // namespace qxtest

// Lets gtest print KvString values in failure messages.
void PrintTo(const KvString& text, std::ostream* pStream);
