// Dynamic libraries: opening, symbol lookup, closing, and the runtime library's own file name.
//
// Libraries are opened with every symbol bound at once and kept apart from each other's symbols
// (RTLD_NOW | RTLD_LOCAL on POSIX systems, which is how Windows always loads), so that two modules
// may define the same names. Failures return null or false and fill the thread's last error
// (KvPlatformError.h); success clears it.
#pragma once

#include <cstddef>
#include <string>

#include "platform/KvInternalExport.h"
#include "text/KvChar.h"

namespace kvplatform {

// The handle of an open library (a dlopen handle, an HMODULE); null means none.
typedef void* LibraryHandle;

// Opens the library named by the nLength characters at pPath.
//   - A path with a directory part is opened as given (a relative one from the current
//     directory). A directory part is a "/" on POSIX systems; "\", "/" or a drive on Windows.
//   - A bare file name is searched for. POSIX: in the directories of "PATH", in order, absolute
//     entries only (empty, "." and relative entries are skipped, so nothing is picked up from the
//     current directory by accident); the first directory holding a regular file of that name
//     decides, and its load succeeds or fails there; when none holds one, the dynamic loader's own
//     search (run path, LD_LIBRARY_PATH, the system's directories) gets the name. Windows: the
//     system's standard search of LoadLibraryExW, which includes the directories of "PATH".
//   - An empty path, or one holding a zero character, fails with kInvalidArgumentCode (an empty
//     name would otherwise give the program itself).
// A file named by a path, or found in "PATH", is checked first (KvPlatformLibraryImage.h): a
// damaged one, or one that is not a regular file, is refused with kDamagedImageCode and a text
// saying why, and never reaches the loader.
// Opening a library that is already open gives the same handle and counts one more opening.
KV_INTERNAL_API LibraryHandle openLibrary(const KvChar* pPath, std::size_t nLength);

// The address of an exported symbol, or null (last error set) when the library does not export
// it, or the handle or the name is null.
KV_INTERNAL_API void* findSymbol(LibraryHandle hLibrary, const char* pName);

// Gives up one opening of the library. False (last error set) when the loader refuses, or for a
// null handle. When pbStillLoaded is given it receives whether the library is still in the
// process afterwards: other openings, libraries that depend on it, or a library that cannot be
// unloaded keep it there.
KV_INTERNAL_API bool closeLibrary(LibraryHandle hLibrary, bool* pbStillLoaded = nullptr);

// Keeps the library that holds pAddress in the process until it ends, whatever is closed later:
// for an exception thrown from a library's code that may outlive the library's last closing (its
// type, its destructor and its text live there). Nothing happens for an address in the program
// itself or in no library; nothing fails.
KV_INTERNAL_API void pinLibraryContaining(const void* pAddress) noexcept;

// The full file name of the library holding the runtime (this layer's code). Empty, with the last
// error set, when the loader cannot say.
KV_INTERNAL_API std::u16string runtimeLibraryFileName();

}  // namespace kvplatform
