// The last failure of the layer's system calls, kept per thread.
//
// Every function of the layer that can fail (opening, searching and closing libraries, setting
// environment variables, reading random bytes) clears the calling thread's record when it
// succeeds and fills it when it fails: a nonzero code and its text. The code is the system's own
// number for the failure (an errno value on POSIX systems, a GetLastError value on Windows; 1 when
// the call left none) and the text the system's message for it, or the loader's more detailed
// message where there is one. Other threads never see the record.
#pragma once

#include <cstdint>
#include <string>

#include "platform/KvInternalExport.h"
#include "text/KvChar.h"

namespace kvplatform {

// The code the layer records for an argument it refuses before any system call (an empty name, a
// name holding a zero character): EINVAL on POSIX systems, ERROR_INVALID_PARAMETER on Windows.
KV_INTERNAL_API extern const std::uint32_t kInvalidArgumentCode;

// 0 when the last call of this thread succeeded.
KV_INTERNAL_API std::uint32_t lastErrorCode() noexcept;
KV_INTERNAL_API std::u16string lastErrorText();

// The message text for a code: the recorded text when the code is this thread's last failure,
// else the system's message for that code; empty for 0. Capture lastErrorText() at the failure
// when the text is needed later or on another thread: only the record holds the loader's detailed
// message.
KV_INTERNAL_API std::u16string messageText(std::uint32_t code);

// The calling thread's record, to put back after a clean-up call that would overwrite it.
struct LastError {
  std::uint32_t code = 0;
  std::u16string text;
};
KV_INTERNAL_API LastError saveLastError();
KV_INTERNAL_API void restoreLastError(const LastError& saved);

// Marks the last call of this thread as a success.
KV_INTERNAL_API void clearLastError() noexcept;

// For the layer's implementations only. Records a failure: code 0 is recorded as 1.
KV_INTERNAL_API void recordLastError(std::uint32_t code, std::u16string text);
// The system's message for a code that is not the thread's recorded one (nonzero).
KV_INTERNAL_API std::u16string systemMessageText(std::uint32_t code);

}  // namespace kvplatform
