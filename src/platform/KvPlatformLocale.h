// The C library locale, named in UTF-16.
#pragma once

#include "text/KvString.h"

namespace kvplatform {

// The name of the current locale of category (empty when the category is not valid).
KvString currentLocale(int category);
// Switches category to the locale named name; false when the C library refuses the name (or the
// name holds a zero character, which could not pass).
bool switchLocale(int category, const KvString& name);

}  // namespace kvplatform
