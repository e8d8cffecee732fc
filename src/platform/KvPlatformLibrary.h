// Dynamic libraries: opening, symbol lookup, closing, and the runtime library's own file name.
//
// Libraries are opened with every symbol bound at once and kept out of the global symbol scope
// (RTLD_NOW | RTLD_LOCAL), so that two modules may define the same names. Failures return null or
// false and fill the thread's last error (KvPlatformError.h); success clears it.
#pragma once

#include "text/KvString.h"

namespace kvplatform {

// The handle of an open library; null means none.
typedef void* LibraryHandle;

// Opens a library.
//   - A path holding a "/" is opened as given (a relative one from the current directory).
//   - A bare file name is looked for in the directories of "PATH", in order, absolute entries only:
//     empty, "." and relative entries are skipped, so nothing is picked up from the current
//     directory by accident. The first directory holding a regular file of that name decides; its
//     load succeeds or fails there. When no directory holds one, the dynamic loader's own search
//     (run path, LD_LIBRARY_PATH, the system's directories) gets the name.
//   - An empty path, or one holding a zero character, fails with code EINVAL (an empty name would
//     otherwise give the program itself).
// Opening a library that is already open gives the same handle and counts one more opening.
LibraryHandle openLibrary(const KvString& path);

// The address of an exported symbol, or null (last error set) when the library does not export
// it or the handle is null.
void* findSymbol(LibraryHandle hLibrary, const char* pName);

// Gives up one opening of the library. False (last error set) when the loader refuses, or for a
// null handle. When pbStillLoaded is given it receives whether the library is still in the
// process afterwards: other openings, libraries that depend on it, or a library that cannot be
// unloaded keep it there.
bool closeLibrary(LibraryHandle hLibrary, bool* pbStillLoaded = nullptr);

// The full file name of the library holding the runtime (this layer's code). Empty, with the last
// error set, when the loader cannot say.
KvString runtimeLibraryFileName();

}  // namespace kvplatform
