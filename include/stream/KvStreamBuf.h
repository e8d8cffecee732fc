/// \file
/// Files opened by the host services, memory buffers and the streams of file-format modules all
/// implement it. A stream has a 64-bit position and length and reads and writes bytes one at a time
/// or in blocks. Every operation has a default here, so an implementation overrides only what it
/// provides: the defaults of the primitive operations (fileName, length, truncate, seek, getBytes,
/// putBytes) throw code 4 (eNotImplemented); the others are built on the primitives.
///
/// Failures are thrown as KvError; a stream used past its end reports code 46 (eEndOfFile), a bad
/// seek type code 5 (eInvalidInput). A stream is used by one thread at a time; nothing is locked.
#pragma once

#include <cstdint>

#include "rx/KvRxClassMembers.h"
#include "rx/KvRxObject.h"
#include "text/KvString.h"

namespace KvDb {
/// Where a seek offset counts from. A 32-bit enumeration: values other than these three are
/// refused with code 5 (eInvalidInput).
enum FilerSeekType : std::int32_t { kSeekFromStart = 0, kSeekFromCurrent = 1, kSeekFromEnd = 2 };
}  // namespace KvDb

/// The byte stream interface of the kit.
class KVROOT_API KvStreamBuf : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvStreamBuf);

  /// The name of the file behind the stream. Default: code 4.
  virtual KvString fileName();
  /// Whether the position is at or beyond the length (unsigned comparison of tell() and length()).
  virtual bool isEof();
  /// The position. Default: seek(0, kSeekFromCurrent).
  virtual std::uint64_t tell();
  /// The number of bytes in the stream. Default: code 4.
  virtual std::uint64_t length();
  /// Cuts the stream at the position. Default: code 4.
  virtual void truncate();
  /// Default: seek(0, kSeekFromStart).
  virtual void rewind();
  /// Moves to offset counted from the start, the position or the end; returns the new position.
  /// Default: code 4.
  virtual std::uint64_t seek(std::int64_t offset, KvDb::FilerSeekType seekType);
  /// Default: getBytes of one byte.
  virtual std::uint8_t getByte();
  /// Reads exactly nBytes bytes into pDestination. Default: code 4.
  virtual void getBytes(void* pDestination, std::uint32_t nBytes);
  /// Default: putBytes of one byte.
  virtual void putByte(std::uint8_t value);
  /// Writes nBytes bytes from pSource at the position. Default: code 4.
  virtual void putBytes(const void* pSource, std::uint32_t nBytes);
  /// Copies the bytes [start, end) of this stream to pDestination (through its putBytes, in blocks
  /// of at most 4096 bytes), leaving this stream's position after the copied bytes. With start and
  /// end both 0 it copies the rest of the stream from the position. The count is 64-bit, so
  /// streams of 4 GiB and more copy completely.
  ///   - pDestination null: code 20 (eNullObjectPointer), nothing read;
  ///   - start or end beyond length(): code 46 (eEndOfFile), nothing read or moved;
  ///   - end before start: code 5 (eInvalidInput), nothing read or moved.
  virtual void copyDataTo(KvStreamBuf* pDestination, std::uint64_t start = 0, std::uint64_t end = 0);
  /// The share mode the stream was opened with. Default: 0.
  virtual std::uint32_t getShareMode();

 protected:
  KvStreamBuf() = default;
};
