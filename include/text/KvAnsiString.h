/// \file
/// Sharing. A KvAnsiString is exactly one pointer, to its first byte; the header (KvStringDataA)
/// lies directly in front of it in the same block. Copies share the block and cost one atomic
/// increment; the first change through any copy gives that copy a private block. Every empty string
/// shares the static kEmptyData and allocates nothing. Locked buffers (lockBuffer) are never shared:
/// copies made from them are private byte copies. Threads: as KvString (only the count is atomic;
/// one object must not be changed by one thread while another uses it).
///
/// The code page belongs to the data, not to the string object: operations that copy the string's
/// own text into new data (copy on write, getBuffer, freeExtra, growing by one byte, mid, left,
/// right) keep it; concatenations and assignments that cannot reuse the data give new data code
/// page 0 (undefined); the conversion of a KvString for a code page gives data of that code page;
/// writing into unshared data keeps it. An empty string has code page 0 until setCodepage gives it
/// private data that can carry one.
///
/// Text may hold embedded zero bytes (the length counts them); operations that scan
/// zero-terminated text stop at the first one. Index arguments are not validated.
#pragma once

#include <atomic>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string_view>

#include "rx/KvRootExport.h"
#include "text/KvCodePageId.h"

class KvString;
namespace kvtext {
struct NarrowForm;
}

/// The header in front of a narrow string's bytes. The block holds the header, allocLength + 1
/// bytes, and is returned with kvrxFree.
struct KvStringDataA {
  /// Strings sharing the data; -1 for a locked buffer and for the shared empty data.
  std::atomic<std::int32_t> refCount;
  /// Bytes held, the terminator not counted.
  std::int32_t dataLength;
  /// Capacity in bytes, the terminator not counted.
  std::int32_t allocLength;
  /// The code page of the bytes; CP_UNDEFINED when none was set.
  KvCodePageId codePage;

  /// The bytes, which follow the header.
  char* data() noexcept { return reinterpret_cast<char*>(this + 1); }
};
static_assert(sizeof(KvStringDataA) == 16, "the bytes follow four 32-bit fields");

/// The shared empty data: a header and one zero byte.
struct KvEmptyStringDataA {
  KvStringDataA header;  ///< the header: never counted, length 0
  char zero;             ///< the terminator
};

/// The library's narrow string, a reference-counted, copy-on-write string of bytes
/// that also records the code page its bytes are in.
class KVROOT_API KvAnsiString {
 public:
  /// The shared empty data: never counted, freed or written; recognised by its address.
  static KvEmptyStringDataA kEmptyData;

  KvAnsiString() noexcept : m_pchData(&kEmptyData.zero) {}
  /// Shares the source's data; a locked source's bytes up to its first zero byte are copied.
  KvAnsiString(const KvAnsiString& source);
  /// Takes over the source's data; the source is left empty.
  KvAnsiString(KvAnsiString&& source) noexcept : m_pchData(source.m_pchData) { source.m_pchData = &kEmptyData.zero; }
  ///@{
  /// A null pointer gives the empty string; the counted forms copy nLength bytes as they are. The
  /// forms with a code page set it when the text is not empty.
  KvAnsiString(const char* pText);
  KvAnsiString(const char* pText, int nLength);
  KvAnsiString(const char* pText, KvCodePageId codePage);
  KvAnsiString(const char* pText, int nLength, KvCodePageId codePage);
  ///@}
  /// nCount copies of ch; nCount <= 0 gives the empty string.
  KvAnsiString(char ch, int nCount);
  /// The text of s in the code page codePage (unconvertible characters as `\U+XXXX` escapes),
  /// labelled codePage (an empty text: the shared empty data, code page 0). Shares the narrow form
  /// that s caches when that form's code page and codePage convert with the same platform code
  /// page: 0, 43, 45 and above all mean the platform's ANSI code page, and so does the id whose
  /// code page is the ANSI one (30 while it is 1252); an alias means its double-byte code page.
  KvAnsiString(const KvString& s, KvCodePageId codePage);
  /// The bytes of the view as they are, zero bytes included, code page 0 or the one given.
  /// Explicit, so that a comparison with a view is not ambiguous. Code 9 (eOutOfMemory) for a view
  /// longer than an int can count.
  explicit KvAnsiString(std::string_view text, KvCodePageId codePage = CP_UNDEFINED);
  ~KvAnsiString();

  /// Shares the source's data, as the copy constructor.
  KvAnsiString& operator=(const KvAnsiString& source);
  /// As KvString's: only copying into a locked string can need memory, and running out then ends
  /// the program.
  KvAnsiString& operator=(KvAnsiString&& source) noexcept;
  ///@{
  /// A null pointer assigns the empty text.
  KvAnsiString& operator=(const char* pText);
  KvAnsiString& operator=(char ch);
  ///@}
  /// Shares the narrow form that s caches; without one, converts with the platform's ANSI code page.
  KvAnsiString& operator=(const KvString& s);

  ///@{
  /// Appending. A null pointer appends nothing; so does the zero byte.
  KvAnsiString& operator+=(const KvAnsiString& other);
  KvAnsiString& operator+=(const char* pText);
  KvAnsiString& operator+=(char ch);
  ///@}

  /// The number of bytes, the terminator not counted.
  int getLength() const { return header()->dataLength; }
  /// Whether there are no bytes.
  bool isEmpty() const { return header()->dataLength == 0; }
  /// The capacity in bytes, the terminator not counted.
  int getAllocLength() const { return header()->allocLength; }
  ///@{
  /// The zero-terminated bytes; never null.
  const char* c_str() const { return m_pchData; }
  operator const char*() const { return m_pchData; }
  ///@}
  /// The whole text, zero bytes included; valid until the string is next changed or destroyed.
  operator std::string_view() const { return std::string_view(m_pchData, static_cast<std::size_t>(getLength())); }
  ///@{
  /// The byte at nIndex; indexes are not validated: keep them inside 0 ... length - 1.
  char getAt(int nIndex) const { return m_pchData[nIndex]; }
  char operator[](int nIndex) const { return m_pchData[nIndex]; }
  void setAt(int nIndex, char ch);
  ///@}
  /// The code page of the bytes; CP_UNDEFINED when none was set.
  KvCodePageId codepage() const { return header()->codePage; }
  /// Makes the data private first when it is shared (its other owners keep their code page); an
  /// empty string gets private empty data able to carry the code page.
  void setCodepage(KvCodePageId codePage);

  /// Bytes compared as unsigned values up to the first zero byte: -1, 0 or 1. Null counts as empty.
  int compare(const char* pText) const;
  /// ASCII letters compare equal regardless of case: negative, zero or positive.
  int iCompare(const char* pText) const;

  ///@{
  /// Searching, as KvString's: -1 means not found; zero-terminated semantics.
  int find(char ch) const;
  int find(char ch, int nStart) const;
  int find(const char* pText) const;
  int find(const char* pText, int nStart) const;
  int reverseFind(char ch) const;
  int findOneOf(const char* pSet) const;
  ///@}

  ///@{
  /// Extracting: mid, left and right keep the code page; a whole-text result shares the data.
  KvAnsiString mid(int nFirst, int nCount) const;
  KvAnsiString mid(int nFirst) const;
  KvAnsiString left(int nCount) const;
  KvAnsiString right(int nCount) const;
  KvAnsiString spanIncluding(const char* pSet) const;
  KvAnsiString spanExcluding(const char* pSet) const;
  ///@}

  ///@{
  /// Case (ASCII letters only) and order, in place up to the first zero byte.
  KvAnsiString& makeUpper();
  KvAnsiString& makeLower();
  KvAnsiString& makeReverse();
  ///@}

  ///@{
  /// Trimming; the argument-less forms remove space bytes (0x20) only.
  KvAnsiString& trimLeft();
  KvAnsiString& trimRight();
  KvAnsiString& trimLeft(char ch);
  KvAnsiString& trimRight(char ch);
  KvAnsiString& trimLeft(const char* pSet);
  KvAnsiString& trimRight(const char* pSet);
  ///@}

  ///@{
  /// Editing, as KvString's.
  int insert(int nIndex, char ch);
  int insert(int nIndex, const char* pText);
  int deleteChars(int nIndex, int nCount = 1);
  int replace(char chOld, char chNew);
  int replace(const char* pOld, const char* pNew);
  int remove(char ch);
  ///@}

  ///@{
  /// Buffer access, as KvString's; releaseBuffer(-1) measures up to the first zero byte.
  char* getBuffer(int nMinLength);
  void releaseBuffer(int nNewLength = -1);
  char* getBufferSetLength(int nNewLength);
  void freeExtra();
  char* lockBuffer();
  void unlockBuffer();
  ///@}
  /// Lets go of the text (nothing happens when it is already empty); a locked buffer stays with
  /// the string, its text made empty.
  void empty();

  ///@{
  /// Formatting with the conventions of a narrow format: %s %hs %hS narrow text, %S %ls %lS wide
  /// text (const KvChar*, converted with the platform's ANSI code page), %c a narrow character,
  /// %C a wide one, %I64d and %lld 64-bit integers. The code page stays.
  KvAnsiString& format(const char* pFormat, ...);
  KvAnsiString& formatV(const char* pFormat, va_list args);
  ///@}

  friend KVROOT_API KvAnsiString operator+(const KvAnsiString& a, const KvAnsiString& b);
  friend KVROOT_API KvAnsiString operator+(const KvAnsiString& a, const char* pB);
  friend KVROOT_API KvAnsiString operator+(const char* pA, const KvAnsiString& b);
  friend KVROOT_API KvAnsiString operator+(const KvAnsiString& a, char ch);
  friend KVROOT_API KvAnsiString operator+(char ch, const KvAnsiString& a);

 protected:
  ///@{
  /// The data management beneath the public operations.
  void init() { m_pchData = &kEmptyData.zero; }
  KvStringDataA* getData() const { return header(); }
  static int safeStrlen(const char* pText);
  /// Refers to new data of nLength bytes (code page 0) without releasing the old; kEmptyData for 0.
  void allocBuffer(int nLength);
  void allocBeforeWrite(int nLength);
  void assignCopy(int nLength, const char* pSource);
  void concatCopy(int nLength1, const char* pText1, int nLength2, const char* pText2);
  void concatInPlace(int nLength, const char* pText);
  void allocCopy(KvAnsiString& dest, int nCopyLength, int nCopyIndex, int nExtraLength) const;
  void copyBeforeWrite();
  void release();
  static void release(KvStringDataA* pData);
  static void freeData(KvStringDataA* pData);
  ///@}

 private:
  friend struct kvtext::NarrowForm;

  KvStringDataA* header() const { return reinterpret_cast<KvStringDataA*>(m_pchData) - 1; }
  /// Gives this string's data a capacity of exactly nLength bytes (it must be unshared).
  void fitCapacity(int nLength);
  void clearLockedText();
  /// Refers to data able to take nLength bytes; returns the data to release once the new text is in
  /// place (null when the data was kept).
  KvStringDataA* prepareOverwrite(int nLength);

  char* m_pchData;
};

/// Writes the bytes as they are, zero bytes included; the code page is the reader's business.
KVROOT_API std::ostream& operator<<(std::ostream& out, const KvAnsiString& text);

/// Consistent with ==, which compares up to the first zero byte: so does the hash.
namespace std {
/// The hash of the bytes up to the first zero byte.
template <>
struct hash<KvAnsiString> {
  /// The hash of the bytes up to the first zero byte.
  std::size_t operator()(const KvAnsiString& text) const { return std::hash<std::string_view>()(text.c_str()); }
};
}  // namespace std

///@{
/// Comparisons: bytes as unsigned values, as compare(). Never address comparisons.
inline bool operator==(const KvAnsiString& a, const KvAnsiString& b) { return a.compare(b) == 0; }
inline bool operator!=(const KvAnsiString& a, const KvAnsiString& b) { return a.compare(b) != 0; }
inline bool operator<(const KvAnsiString& a, const KvAnsiString& b) { return a.compare(b) < 0; }
inline bool operator>(const KvAnsiString& a, const KvAnsiString& b) { return a.compare(b) > 0; }
inline bool operator<=(const KvAnsiString& a, const KvAnsiString& b) { return a.compare(b) <= 0; }
inline bool operator>=(const KvAnsiString& a, const KvAnsiString& b) { return a.compare(b) >= 0; }
inline bool operator==(const KvAnsiString& a, const char* pB) { return a.compare(pB) == 0; }
inline bool operator!=(const KvAnsiString& a, const char* pB) { return a.compare(pB) != 0; }
inline bool operator<(const KvAnsiString& a, const char* pB) { return a.compare(pB) < 0; }
inline bool operator>(const KvAnsiString& a, const char* pB) { return a.compare(pB) > 0; }
inline bool operator<=(const KvAnsiString& a, const char* pB) { return a.compare(pB) <= 0; }
inline bool operator>=(const KvAnsiString& a, const char* pB) { return a.compare(pB) >= 0; }
inline bool operator==(const char* pA, const KvAnsiString& b) { return b.compare(pA) == 0; }
inline bool operator!=(const char* pA, const KvAnsiString& b) { return b.compare(pA) != 0; }
inline bool operator<(const char* pA, const KvAnsiString& b) { return b.compare(pA) > 0; }
inline bool operator>(const char* pA, const KvAnsiString& b) { return b.compare(pA) < 0; }
inline bool operator<=(const char* pA, const KvAnsiString& b) { return b.compare(pA) >= 0; }
inline bool operator>=(const char* pA, const KvAnsiString& b) { return b.compare(pA) <= 0; }
///@}
