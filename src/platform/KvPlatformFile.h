// Files on disk: opening with an access, a sharing and a creation rule, reading, writing,
// seeking, and what the file system says of a path. Paths are UTF-16 text passed to the system
// unchanged. Failures return false (or kNoFile) and fill the thread's last error
// (KvPlatformError.h); success clears it.
#pragma once

#include <cstdint>
#include <string>

#include "text/KvChar.h"

namespace kvplatform {

typedef std::intptr_t FileHandle;
constexpr FileHandle kNoFile = -1;

// Access: kFileRead, kFileWrite or both.
constexpr std::uint32_t kFileRead = 1;
constexpr std::uint32_t kFileWrite = 2;

// Sharing: what other openings of the file may do while this one is open. Windows enforces it;
// Linux has no mandatory sharing and ignores it.
constexpr std::uint32_t kShareRead = 1;
constexpr std::uint32_t kShareWrite = 2;
constexpr std::uint32_t kShareDelete = 4;

// Creation rules, numbered as the host services interface numbers them.
constexpr std::uint32_t kCreateNew = 1;         // fails when the file exists
constexpr std::uint32_t kCreateAlways = 2;      // creates, or empties an existing file
constexpr std::uint32_t kOpenExisting = 3;      // fails when the file does not exist
constexpr std::uint32_t kOpenAlways = 4;        // opens, or creates an empty file
constexpr std::uint32_t kTruncateExisting = 5;  // empties an existing file; fails when there is none

// Opens a regular file; directories and devices are refused. Creating or emptying a file needs
// write access. The position starts at 0.
FileHandle openFile(const std::u16string& path, std::uint32_t access, std::uint32_t share, std::uint32_t creation);
void closeFile(FileHandle hFile) noexcept;

// Up to nBytes bytes from the current position; nDone is 0 at the end of the file.
bool readFile(FileHandle hFile, void* pBuffer, std::uint32_t nBytes, std::uint32_t& nDone);
// All nBytes bytes at the current position.
bool writeFile(FileHandle hFile, const void* pBuffer, std::uint32_t nBytes);

// origin 0: from the start, 1: from the current position, 2: from the end. A position beyond the
// end is allowed (writing there fills the gap with zeros); a negative one is refused.
bool seekFile(FileHandle hFile, std::int64_t offset, int origin, std::uint64_t& position);
bool fileLength(FileHandle hFile, std::uint64_t& length);
// Cuts the file at the current position.
bool truncateFile(FileHandle hFile);

struct FileStatus {
  bool regular = false;      // a regular file (not a directory or a device)
  std::int64_t size = 0;     // bytes
  std::int64_t created = 0;  // seconds since 1970 UTC: the creation time, or where the file system
                             // records none, the time of the last change of its status
  std::int64_t modified = 0;
};
bool fileStatus(const std::u16string& path, FileStatus& status);

// Whether the path exists and the process may open it with the access (0: existence only).
bool fileAccessible(const std::u16string& path, std::uint32_t access);

// The full file name of the running program; empty when the system cannot say.
std::u16string programFileName();

// Makes standard input and output pass bytes unchanged (on Windows the C runtime otherwise turns
// line feeds into carriage return and line feed pairs, and reads them back; Linux never does).
void useBinaryStandardStreams() noexcept;

// Whether the character separates directories in this system's paths.
bool isDirectorySeparator(KvChar ch) noexcept;

}  // namespace kvplatform
