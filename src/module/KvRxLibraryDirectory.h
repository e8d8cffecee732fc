// Lets the system's library search find module libraries that lie beside the runtime library.
#pragma once

#include "text/KvString.h"

// The directory of a library file name, with its trailing separator: leading double quotes are
// skipped and the text ends at the next one; the cut is after the last "\\" or "/" when that lies
// after the first character, else the text stays whole.
KvString kvrxLibraryDirectoryOf(const KvString& fileName);

// Adds the runtime library's directory to "PATH" unless one of its entries already is that
// directory: "PATH" missing, it becomes the directory alone; otherwise the directory is appended
// after the platform's list separator.
void kvrxAddLibraryDirectoryToPath();
