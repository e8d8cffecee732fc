// The Windows implementation's own helpers: the system headers, trimmed, the views of our UTF-16
// text as the wide characters that the system's functions take (the same 16-bit units), and the
// recording of the system's failures.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstddef>
#include <string>

#include "text/KvChar.h"

namespace kvplatform {

static_assert(sizeof(wchar_t) == sizeof(KvChar), "the system's wide characters are UTF-16 code units");

inline const wchar_t* wide(const KvChar* pText) { return reinterpret_cast<const wchar_t*>(pText); }
inline wchar_t* wide(KvChar* pText) { return reinterpret_cast<wchar_t*>(pText); }
inline const KvChar* units(const wchar_t* pText) { return reinterpret_cast<const KvChar*>(pText); }

// Text that a zero-terminated system call may take: false when it holds a zero character (the call
// would see a shorter text).
inline bool passable(const std::u16string& text) { return text.find(u'\0') == std::u16string::npos; }

// Records the failure code (GetLastError's, 0 taken as ERROR_GEN_FAILURE) with the system's text
// for it, and what follows it in parentheses when given; returns false.
bool recordSystemError(DWORD code, const std::u16string& detail = std::u16string());

// The full file name of a loaded module (null: the program); empty when the system cannot say.
std::u16string moduleFileName(HMODULE hModule);

}  // namespace kvplatform
