// What the tests ask of the operating system directly, beside the runtime: the environment as the
// runtime sees it, the runtime library's own file, a second opening of a library, the time zone.
// One implementation per system (QxTestSystemPosix.cpp, QxTestSystemWin32.cpp). Texts are UTF-8.
#pragma once

#include <cstddef>
#include <ctime>
#include <string>

namespace qxtest {

// Separates the directories of "PATH": ":" on Linux, ";" on Windows.
char pathListSeparator();
// Whether c separates directories in a path: "/" on Linux, "\\" and "/" on Windows.
bool isDirectorySeparator(char c);

// The process environment that the runtime reads and writes (on Windows the system's block, which
// setEnvironment and unsetEnvironment keep the C runtime's copy in step with).
bool getEnvironment(const std::string& name, std::string& value);
void setEnvironment(const std::string& name, const std::string& value);
void unsetEnvironment(const std::string& name);

// The full file name of the runtime library, as the system names it.
std::string runtimeLibraryFile();

// Opens a library apart from the runtime (someone else holding it); null when it cannot.
void* openLibraryApart(const std::string& path);
void closeLibraryApart(void* hLibrary);

// Sets the zone of the C library's local time functions from a POSIX TZ text ("JST-9").
void setTimeZone(const char* zone);
// Makes the C library read its zone again from the environment's TZ.
void rereadTimeZone();

// The C library's strtod in the "C" locale, whatever locale the process has.
double strtodInCLocale(const char* pText, char** ppEnd);
// The C library's strftime in the "C" locale.
std::size_t strftimeInCLocale(char* pBuffer, std::size_t size, const char* pFormat, const std::tm* pTime);

}  // namespace qxtest
