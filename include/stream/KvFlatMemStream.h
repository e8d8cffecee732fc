/// \file
/// The stream never allocates, grows or frees the bytes: its length is fixed when it is set up,
/// and reading or writing beyond it throws code 46 (eEndOfFile). Every failing operation throws
/// before it changes anything. It reports itself as a KvStreamBuf (no descriptor of its own).
/// Derived classes may supply growth by overriding append().
#pragma once

#include <cstdint>

#include "rx/KvSmartPtr.h"
#include "stream/KvStreamBuf.h"

/// A byte stream over one block of memory that the caller owns.
class KVROOT_API KvFlatMemStream : public KvStreamBuf {
 public:
  KvFlatMemStream() = default;
  /// As init().
  KvFlatMemStream(void* pData, std::uint64_t nSize, std::uint64_t nPosition = 0);

  /// A new counted stream, set up as init() does.
  static KvSmartPtr<KvFlatMemStream> createNew(void* pData, std::uint64_t nSize, std::uint64_t nPosition = 0);

  /// The stream starts at pData with the position at nPosition; nSize counts the bytes from the
  /// position on, so the length is nPosition + nSize. A length beyond 64 bits throws code 5
  /// (eInvalidInput) and changes nothing; so does a null pointer with a length above 0.
  void init(void* pData, std::uint64_t nSize, std::uint64_t nPosition = 0);

  std::uint64_t length() override;
  std::uint64_t tell() override;
  bool isEof() override;
  /// A target before the start or beyond the length throws code 46; another seek type code 5.
  std::uint64_t seek(std::int64_t offset, KvDb::FilerSeekType seekType) override;
  std::uint8_t getByte() override;
  void getBytes(void* pDestination, std::uint32_t nBytes) override;
  void putByte(std::uint8_t value) override;
  void putBytes(const void* pSource, std::uint32_t nBytes) override;
  /// Hands the bytes [start, end) to pDestination's putBytes in one call (in calls of at most
  /// 4 GiB - 1 bytes for larger ranges); the position does not move. Start and end both 0 mean
  /// from the position to the end. Start or end beyond the length throws code 46; a null
  /// destination code 20; an end before the start copies nothing.
  void copyDataTo(KvStreamBuf* pDestination, std::uint64_t start = 0, std::uint64_t end = 0) override;

 protected:
  /// Growth by nBytes for derived classes; here it throws code 62 (eAppendNotSupported).
  virtual void append(std::uint64_t nBytes);
  /// The start of the buffer.
  /// The start of the buffer.
  /// The bytes from the position to the end.
  std::uint8_t* data() const { return m_pData; }
  /// The bytes from the position to the end.
  std::uint64_t left() const { return m_nLength - m_nPosition; }

 private:
  std::uint8_t* m_pData = nullptr;
  std::uint64_t m_nLength = 0;
  std::uint64_t m_nPosition = 0;
};
