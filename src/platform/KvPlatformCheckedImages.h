// Library files whose image check (KvPlatformLibraryImage.h) passed, so that loading an unchanged
// file again costs one look at its attributes instead of opening it and reading its headers.
//
// A file is known by where it lives (device or volume, file number) and by what writing it
// changes: its size, its modification time and its change time. The change time is the one that
// matters: copying tools set the modification time back to the source's, but every write,
// truncation or attribute change moves the change time, and it is not set back: POSIX systems
// offer no way to, and on Windows only a program that asks for exactly that can. A file replaced
// by another (a new build renamed over the old one) has another file number.
//
// Times are only as fine as the file system keeps them: whole seconds on some, two seconds on FAT,
// a clock tick elsewhere. A file rewritten within the same step as the write before it, and checked
// in between, would keep all its attributes. A file is therefore remembered only once both of its
// times lie kSettleNs or more in the past, longer than any such step; a file written just now (or
// stamped in the future, by another machine's clock) is checked at every load until it has
// settled.
//
// Not covered, as for the check itself: a file changed on another machine whose clock lags ours by
// more than the settling time, and changed within one step of its file system's times, with its
// size kept.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/KvInternalExport.h"

namespace kvplatform {

struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t file = 0;
  std::uint64_t size = 0;
  std::int64_t modifiedNs = 0;  // since 1970
  std::int64_t changedNs = 0;   // since 1970
};

// Remembers up to kCapacity files, the oldest entry giving way to a new one. Not locked: the
// process-wide record below is.
class KV_INTERNAL_API CheckedImages {
 public:
  static constexpr std::size_t kCapacity = 32;
  static constexpr std::int64_t kSettleNs = 5'000'000'000;

  bool holds(const FileIdentity& identity) const;
  // Remembers a file that passed the check, read with these attributes, when its times have
  // settled by nowNs (the time since 1970 when the check began).
  void remember(const FileIdentity& identity, std::int64_t nowNs);

 private:
  FileIdentity m_entries[kCapacity];
  std::size_t m_nUsed = 0;
  std::size_t m_nNext = 0;
};

// The process's record, under a lock.
KV_INTERNAL_API bool isCheckedImage(const FileIdentity& identity);
KV_INTERNAL_API void rememberCheckedImage(const FileIdentity& identity, std::int64_t nowNs);

}  // namespace kvplatform
