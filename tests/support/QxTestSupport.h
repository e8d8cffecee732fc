// Helpers shared by the test suites.
#pragma once

#include <string>

#include "text/KvString.h"

namespace qxtest {

// The UTF-8 form of a KvString, for readable assertion messages.
std::string utf8(const KvString& text);
// The KvString of UTF-8 text (well-formed input only: test literals and file names).
KvString fromUtf8(const std::string& text);

}  // namespace qxtest

// Lets gtest print KvString values in failure messages.
void PrintTo(const KvString& text, std::ostream* pStream);
