// The last failure of the layer's system calls, kept per thread.
//
// Every function of the layer that can fail (opening, searching and closing libraries, setting
// environment variables, reading random bytes) clears the calling thread's record when it
// succeeds and fills it when it fails: a nonzero code (the errno value of the failure, or 1 when
// the call left none) and its text (the dynamic loader's message, or the C library's text for the
// errno value). Other threads never see the record.
#pragma once

#include <cstdint>
#include <string>

#include "text/KvString.h"

namespace kvplatform {

// 0 when the last call of this thread succeeded.
std::uint32_t lastErrorCode();
KvString lastErrorText();

// The message text for a code: the recorded text when the code is this thread's last failure,
// else the C library's text for it as an errno value; empty for 0. Capture lastErrorText() at the
// failure when the text is needed later or on another thread: only the record holds the loader's
// detailed message.
KvString messageText(std::uint32_t code);

// The calling thread's record, to put back after a clean-up call that would overwrite it.
struct LastError {
  std::uint32_t code = 0;
  std::string text;  // as the system gave it (UTF-8)
};
LastError saveLastError();
void restoreLastError(const LastError& saved);

// For the layer's own functions.
void clearLastError();
// errnoValue 0 is recorded as 1; a null text takes the C library's text for errnoValue.
void setLastError(int errnoValue, const char* pText);

}  // namespace kvplatform
