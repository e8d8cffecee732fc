/*
 * Supplies the default behaviour of a stream on top of a few primitives. Position queries and
 * rewind go through seek, and single bytes through getBytes and putBytes. The primitives
 * themselves throw eNotImplemented until a derived class overrides them.
 */
#include "stream/KvStreamBuf.h"

#include <algorithm>

#include "error/KvError.h"

KV_RX_DEFINE_ABSTRACT(KvStreamBuf, KvRxObject, "KvStreamBuf");

KvString KvStreamBuf::fileName() { throw KvError(eNotImplemented); }

bool KvStreamBuf::isEof() { return tell() >= length(); }

// Relies on seek returning the resulting position, so an override of seek must not call this
// default tell.
std::uint64_t KvStreamBuf::tell() { return seek(0, KvDb::kSeekFromCurrent); }

std::uint64_t KvStreamBuf::length() { throw KvError(eNotImplemented); }

void KvStreamBuf::truncate() { throw KvError(eNotImplemented); }

void KvStreamBuf::rewind() { seek(0, KvDb::kSeekFromStart); }

std::uint64_t KvStreamBuf::seek(std::int64_t, KvDb::FilerSeekType) { throw KvError(eNotImplemented); }

std::uint8_t KvStreamBuf::getByte()
{
  std::uint8_t value = 0;
  getBytes(&value, 1);
  return value;
}

void KvStreamBuf::getBytes(void*, std::uint32_t) { throw KvError(eNotImplemented); }

void KvStreamBuf::putByte(std::uint8_t value) { putBytes(&value, 1); }

void KvStreamBuf::putBytes(const void*, std::uint32_t) { throw KvError(eNotImplemented); }

void KvStreamBuf::copyDataTo(KvStreamBuf* pDestination, std::uint64_t start, std::uint64_t end)
{
  if (pDestination == nullptr)
    throw KvError(eNullObjectPointer);
  // Two zeros mean from the current position to the end. In both cases the copy reads through
  // getBytes and so moves the source position.
  if (start != 0 || end != 0) {
    // Checked before anything moves, so that a bad range never leaves a partial copy behind.
    const std::uint64_t nLength = length();
    if (start > nLength || end > nLength)
      throw KvError(eEndOfFile);
    if (end < start)
      throw KvError(eInvalidInput);
    seek(static_cast<std::int64_t>(start), KvDb::kSeekFromStart);
  } else {
    start = tell();
    end = length();
  }
  // The count stays 64-bit: a 32-bit count would copy a stream of 4 GiB or more only in part.
  std::uint64_t remaining = end > start ? end - start : 0;
  std::uint8_t buffer[4096];
  while (remaining != 0) {
    // 10000 bytes go over as 4096, 4096 and 1808.
    const std::uint32_t n = static_cast<std::uint32_t>(std::min<std::uint64_t>(remaining, sizeof(buffer)));
    getBytes(buffer, n);
    pDestination->putBytes(buffer, n);
    remaining -= n;
  }
}

std::uint32_t KvStreamBuf::getShareMode() { return 0; }
