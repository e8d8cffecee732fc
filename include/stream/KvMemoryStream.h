/// \file
/// The bytes live in a chain of pages of one fixed size, each allocated from the allocator library.
/// A growing stream only appends pages, so writing never moves bytes already written and costs one
/// allocation per page. Seeking finds the target's page in one step (the stream keeps an index of
/// its pages). Reading or seeking beyond the length throws code 46 (eEndOfFile) and leaves the
/// stream as it was; a failed page allocation throws code 9 (eOutOfMemory) and loses nothing
/// already written.
///
/// Make one with createNew: the class has no pseudo-constructor, so createObject throws code 4.
#pragma once

#include <cstdint>

#include "rx/KvRxClassMembers.h"
#include "stream/KvStreamBuf.h"

/// A growable byte stream held in memory.
class KVROOT_API KvMemoryStream : public KvStreamBuf {
  KV_RX_DECLARE_MEMBERS(KvMemoryStream);

  /// A new empty stream with pages of nPageSize bytes. A page size of 0 throws code 5.
  static KvSmartPtr<KvMemoryStream> createNew(std::uint32_t nPageSize = 1024);

  /// "MemoryStream0x" followed by the object's address in 16 hexadecimal digits, then ".TMP".
  KvString fileName() override;

  /// The number of bytes per page.
  virtual std::uint32_t pageSize() = 0;
  /// Sets the page size: only while the stream holds no pages, since it fixes where every page
  /// starts. A stream with pages throws code 35 (eNotApplicable) unless the size is unchanged;
  /// 0 throws code 5 (eInvalidInput).
  virtual void setPageSize(std::uint32_t nPageSize) = 0;
  /// Appends pages until the capacity (pages × page size) is at least nBytes; returns the capacity.
  virtual std::uint64_t reserve(std::uint64_t nBytes) = 0;

 protected:
  KvMemoryStream() = default;
};
