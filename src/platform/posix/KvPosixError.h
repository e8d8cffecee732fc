// How the POSIX implementation records failures: from errno values and the loader's texts.
#pragma once

namespace kvplatform {

// Records a failure with the code errnoValue (0 is recorded as 1) and the UTF-8 text pText; a
// null text takes the C library's text for errnoValue.
void setLastError(int errnoValue, const char* pText);

}  // namespace kvplatform
