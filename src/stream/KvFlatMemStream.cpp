/*
 * Presents a caller's memory block as a stream of fixed length. Reads, writes and seeks move a
 * position that stays between zero and the length, and a request that would pass either end throws
 * instead of growing the block. The stream works on the caller's memory directly, so the block
 * must outlive it.
 */
#include "stream/KvFlatMemStream.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "error/KvError.h"
#include "rx/KvRxObjectImpl.h"

KvFlatMemStream::KvFlatMemStream(void* pData, std::uint64_t nSize, std::uint64_t nPosition)
{
  init(pData, nSize, nPosition);
}

KvSmartPtr<KvFlatMemStream> KvFlatMemStream::createNew(void* pData, std::uint64_t nSize, std::uint64_t nPosition)
{
  KvSmartPtr<KvFlatMemStream> pStream = KvRxObjectImpl<KvFlatMemStream>::createObject();
  pStream->init(pData, nSize, nPosition);
  return pStream;
}

// nSize counts from nPosition, while pData is the start of the block: size 100 at position 20
// gives length 120, and the block must hold all 120 bytes.
void KvFlatMemStream::init(void* pData, std::uint64_t nSize, std::uint64_t nPosition)
{
  // A wrapped length would let the position address memory before the block.
  if (nSize > std::numeric_limits<std::uint64_t>::max() - nPosition)
    throw KvError(eInvalidInput);
  // A null block is accepted only for a stream of length zero.
  if (pData == nullptr && nPosition + nSize != 0)
    throw KvError(eInvalidInput);
  m_pData = static_cast<std::uint8_t*>(pData);
  m_nPosition = nPosition;
  m_nLength = nPosition + nSize;
}

std::uint64_t KvFlatMemStream::length() { return m_nLength; }

std::uint64_t KvFlatMemStream::tell() { return m_nPosition; }

bool KvFlatMemStream::isEof() { return m_nPosition == m_nLength; }

std::uint64_t KvFlatMemStream::seek(std::int64_t offset, KvDb::FilerSeekType seekType)
{
  std::uint64_t base = 0;
  switch (seekType) {
    case KvDb::kSeekFromStart: base = 0; break;
    case KvDb::kSeekFromCurrent: base = m_nPosition; break;
    case KvDb::kSeekFromEnd: base = m_nLength; break;
    default: throw KvError(eInvalidInput);
  }
  // The target in unsigned arithmetic without wrapping: before the start is as bad as past the end.
  const std::uint64_t magnitude =
      offset < 0 ? 0ULL - static_cast<std::uint64_t>(offset) : static_cast<std::uint64_t>(offset);
  // With length 10 and position 4, an offset of -5 from the current position throws, +6 lands on
  // the end and is allowed, and +7 throws.
  if (offset < 0 ? magnitude > base : magnitude > m_nLength - std::min(base, m_nLength))
    throw KvError(eEndOfFile);
  m_nPosition = offset < 0 ? base - magnitude : base + magnitude;
  return m_nPosition;
}

std::uint8_t KvFlatMemStream::getByte()
{
  if (m_nPosition >= m_nLength)
    throw KvError(eEndOfFile);
  return m_pData[m_nPosition++];
}

void KvFlatMemStream::getBytes(void* pDestination, std::uint32_t nBytes)
{
  if (nBytes > left())
    throw KvError(eEndOfFile);
  // Tested before the pointer, so a null destination is fine for zero bytes.
  if (nBytes == 0)
    return;
  if (pDestination == nullptr)
    throw KvError(eNullObjectPointer);
  std::memcpy(pDestination, m_pData + m_nPosition, nBytes);
  m_nPosition += nBytes;
}

void KvFlatMemStream::putByte(std::uint8_t value)
{
  if (m_nPosition >= m_nLength)
    throw KvError(eEndOfFile);
  m_pData[m_nPosition++] = value;
}

void KvFlatMemStream::putBytes(const void* pSource, std::uint32_t nBytes)
{
  if (nBytes > left())
    throw KvError(eEndOfFile);
  if (nBytes == 0)
    return;
  if (pSource == nullptr)
    throw KvError(eNullObjectPointer);
  // memmove, since the source may overlap the target within the same block.
  std::memmove(m_pData + m_nPosition, pSource, nBytes);
  m_nPosition += nBytes;
}

void KvFlatMemStream::copyDataTo(KvStreamBuf* pDestination, std::uint64_t start, std::uint64_t end)
{
  // Two zeros stand for the rest of the stream from the current position. The position itself is
  // not moved by copying.
  if (start == 0 && end == 0) {
    start = m_nPosition;
    end = m_nLength;
  }
  if (start > m_nLength || end > m_nLength)
    throw KvError(eEndOfFile);
  if (pDestination == nullptr)
    throw KvError(eNullObjectPointer);
  // putBytes counts in 32 bits: a range of 4 GiB or more goes over in several calls.
  constexpr std::uint64_t kMaxCall = std::numeric_limits<std::uint32_t>::max();
  // A start at or after the end copies nothing. A range of 5 GiB takes two calls, of 4294967295
  // and 1073741825 bytes.
  while (start < end) {
    const std::uint32_t n = static_cast<std::uint32_t>(std::min(end - start, kMaxCall));
    pDestination->putBytes(m_pData + start, n);
    start += n;
  }
}

void KvFlatMemStream::append(std::uint64_t) { throw KvError(eAppendNotSupported); }
