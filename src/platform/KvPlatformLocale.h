// The C runtime's locale, named in UTF-16.
//
// Categories are the C library's LC_ values (<clocale>). Names are the system's: "C", "de_DE.UTF-8"
// on POSIX systems (passed to setlocale as UTF-8); "C", "German_Germany.1252", ".1252" on Windows
// (passed to _wsetlocale as they are).
#pragma once

#include <cstddef>
#include <string>

#include "text/KvChar.h"

namespace kvplatform {

// The name of the current locale of category (empty when the category is not valid).
std::u16string currentLocale(int category);
// Switches category to the locale named by the nLength characters at pName; false when the C
// runtime refuses the name (or the name holds a zero character, which could not pass).
bool switchLocale(int category, const KvChar* pName, std::size_t nLength);

}  // namespace kvplatform
