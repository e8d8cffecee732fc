/// \file
/// Sharing. A KvString is exactly one pointer to a shared header, KvStringData. Copying a string or
/// passing it by value costs one atomic increment; the first change through any copy gives that
/// copy a private header (copy on write), so copies never see each other's edits. Every empty string
/// shares the static kEmptyData and allocates nothing. Separate KvString objects that share one
/// header may be copied, read and destroyed on different threads; one KvString object must not be
/// changed by one thread while another uses it.
///
/// Capacity is exact: every allocation is for the length needed at that moment. getBuffer(n) is the
/// way to reserve room.
///
/// Locked buffers. lockBuffer() hands out the character buffer for direct writing and marks the
/// header as never shared (count -1): copies made from a locked string are private character
/// copies, and assigning to a locked string copies the characters into it. unlockBuffer() ends it.
///
/// Narrow form. A header can also hold the text in narrow form (a KvAnsiString in the ansiString
/// slot): a KvString built from narrow text keeps only the narrow text until the wide characters are
/// first read, and a KvString asked for its narrow text caches it there. The wide form is filled on
/// demand, also through const operations and on shared headers; that fill is safe when copies that
/// share a header are read on several threads at once.
///
/// Text may hold embedded zero characters (the length counts them); operations that scan
/// zero-terminated text stop at the first one.
#pragma once

#include <atomic>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "rx/KvRootExport.h"
#include "text/KvChar.h"
#include "text/KvCodePageId.h"

class KvAnsiString;
namespace kvtext {
struct NarrowForm;
}

/// The shared header of a KvString. A plain structure; the fields are in this order.
struct KvStringData {
  /// Strings sharing the header; 1 for fresh data; -1 for kEmptyData and for a locked buffer.
  std::atomic<std::int32_t> refCount;
  /// Characters held, the terminator not counted; 0 while the header is narrow-only.
  std::int32_t dataLength;
  /// Capacity of unicodeBuffer in characters, the terminator not counted; 0 while narrow-only.
  /// Both lengths of a shared header are read with relaxed atomic loads: every thread that fills a
  /// narrow-only header's wide form stores them (the same values) before publishing the buffer.
  std::int32_t allocLength;
  /// allocLength + 1 characters from kvrxAlloc, zero at dataLength; null only while narrow-only.
  /// Published with release order when the wide form is filled lazily, read with acquire order.
  std::atomic<KvChar*> unicodeBuffer;
  /// The narrow form: the byte pointer of the KvAnsiString that caches it (the KvAnsiString's one
  /// member, owning one reference to its data), or null when there is none.
  std::atomic<char*> ansiString;
};

/// The library's text type, a reference-counted, copy-on-write string of UTF-16 code units.
class KVROOT_API KvString {
 public:
  /// The shared empty data: never counted, freed or written.
  static KvStringData kEmptyData;
  /// The empty string, for default arguments and references.
  static const KvString kEmpty;

  constexpr KvString() noexcept : m_pData(&kEmptyData) {}
  /// Shares the source's header; a locked source's characters are copied.
  KvString(const KvString& source)
  {
    KvStringData* pData = source.m_pData;
    if (pData->refCount.load(std::memory_order_relaxed) >= 0) {
      pData->refCount.fetch_add(1, std::memory_order_relaxed);
      m_pData = pData;
    } else {
      m_pData = &kEmptyData;
      if (pData != &kEmptyData)
        copyPrivately(source);
    }
  }
  /// Takes the source's header over (a locked buffer stays locked, now held by this string); the
  /// source becomes empty.
  KvString(KvString&& source) noexcept : m_pData(source.m_pData) { source.m_pData = &kEmptyData; }
  /// Null or empty text gives the empty string.
  KvString(const KvChar* pText);
  /// Exactly nLength characters from pText, zero characters included; 0 gives the empty string.
  KvString(const KvChar* pText, int nLength);
  /// nCount copies of ch; nCount <= 0 gives the empty string.
  KvString(KvChar ch, int nCount);
  /// Narrow text in the code page codePage (CP_CNT: the platform's ANSI code page), kept as it is
  /// until the wide characters are first read. Null or empty text gives the empty string.
  KvString(const char* pText, KvCodePageId codePage);
  /// Exactly nLength bytes, zero bytes included.
  KvString(const char* pText, int nLength, KvCodePageId codePage);
  /// Shares the narrow string's data (an empty one gives the empty string).
  KvString(const KvAnsiString& text);
  /// The code units of the view, zero characters included. Explicit, so that a comparison with a
  /// view is not ambiguous. Code 9 (eOutOfMemory) for a view longer than an int can count.
  explicit KvString(std::u16string_view text);
  ~KvString()
  {
    KvStringData* pData = m_pData;
    if (pData != &kEmptyData && pData->refCount.fetch_sub(1, std::memory_order_acq_rel) <= 1)
      freeData(pData);
  }

  /// Shares the source's header, as the copy constructor.
  KvString& operator=(const KvString& source);
  /// Takes the source's header over; into a locked string the characters are copied instead.
  /// Never throws except when memory runs out copying into a locked string, which then ends the
  /// program (noexcept): standard containers rely on moves that cannot fail.
  KvString& operator=(KvString&& source) noexcept;
  ///@{
  /// The text, or the one character.
  KvString& operator=(const KvChar* pText);
  KvString& operator=(KvChar ch);
  ///@}
  /// Narrow text in the platform's ANSI code page; null assigns the empty text.
  KvString& operator=(const char* pText);
  /// Shares the narrow string's data, as the constructor from it.
  KvString& operator=(const KvAnsiString& text);
  /// Lets go of the text: the string refers to kEmptyData. A locked buffer stays with the string,
  /// locked, with an empty text.
  void empty();

  /// Length and element access. Indexes are not validated: keep them inside 0 ... length - 1.
  ///@{
  /// The number of characters, the terminator not counted, and whether there are none.
  int getLength() const;
  bool isEmpty() const;
  ///@}
  /// The capacity as stored: 0 for a narrow-only header.
  int getAllocLength() const
  {
    // Atomic: the lengths of a header whose wide form is being filled are stored by each thread
    // that fills it.
    return m_pData->unicodeBuffer.load(std::memory_order_acquire) != nullptr
               ? __atomic_load_n(&m_pData->allocLength, __ATOMIC_RELAXED)
               : 0;
  }
  ///@{
  /// The character at nIndex; indexes are not validated: keep them inside 0 ... length - 1.
  KvChar getAt(int nIndex) const { return wideBuffer()[nIndex]; }
  KvChar operator[](int nIndex) const { return wideBuffer()[nIndex]; }
  void setAt(int nIndex, KvChar ch);
  ///@}
  ///@{
  /// The zero-terminated characters; never null (the empty string gives a static zero character).
  const KvChar* c_str() const { return wideBuffer(); }
  operator const KvChar*() const { return wideBuffer(); }
  ///@}
  /// The whole text, zero characters included; valid until the string is next changed or destroyed.
  operator std::u16string_view() const
  {
    const KvChar* pText = wideBuffer();
    return std::u16string_view(pText, static_cast<std::size_t>(getLength()));
  }

  ///@{
  /// Standard UTF-8, both ways, zero characters kept. A surrogate pair is one four-byte sequence.
  /// Both refuse what has no exact counterpart with code 5 (eInvalidInput): ill-formed UTF-8 (a
  /// stray continuation byte, an overlong form, an encoded surrogate, a value above U+10FFFF, a cut
  /// sequence), and a surrogate without its partner.
  static KvString fromUtf8(std::string_view text);
  std::string toUtf8() const;
  ///@}
  /// The narrow form in the platform's ANSI code page (unconvertible characters as `\U+XXXX`
  /// escapes), cached in the header on first use, labelled 45 (the ANSI code page); valid until the
  /// string changes or is destroyed. Never null.
  operator const char*() const;
  /// The byte length of the narrow form.
  int getLengthA() const;

  ///@{
  /// Ordinal comparison of 16-bit code units up to the first zero character: -1, 0 or 1.
  int compare(const KvChar* pText) const;
  int compare(const KvString& other) const;
  ///@}
  /// The narrow form's bytes against pText's, as unsigned values: -1, 0 or 1. Null counts as empty.
  int compare(const char* pText) const;
  ///@{
  /// Comparison ignoring case: -1, 0 or 1, ordinal over the code units after each is mapped to
  /// lower(upper(c)) with the simple one-unit case mappings. That is not Unicode case folding: it
  /// joins what upper-casing joins (final and ordinary sigma, the long s and s, the sharp s and its
  /// capital), and a mapping to several characters or beyond 16 bits leaves the unit as it is.
  int iCompare(const KvChar* pText) const;
  int iCompare(const KvString& other) const;
  ///@}

  ///@{
  /// Appending. A null pointer appends nothing; so does the zero character.
  KvString& operator+=(const KvString& other);
  KvString& operator+=(const KvChar* pText);
  KvString& operator+=(KvChar ch);
  ///@}
  /// Narrow text in the platform's ANSI code page, converted.
  KvString& operator+=(const char* pText);

  /// Searching. Positions count from 0; -1 means not found. Searches scan zero-terminated text, so
  /// they end at the first zero character; a null text counts as empty.
  /// The first ch; the zero character finds the terminator (at the length). -1 on an empty string.
  int find(KvChar ch) const;
  /// The first ch at or after nStart (below 0 counts as 0); -1 when nStart >= length.
  int find(KvChar ch, int nStart) const;
  ///@{
  /// The first occurrence of the text; empty text is found at once (at nStart).
  int find(const KvChar* pText) const;
  int find(const KvString& text) const;
  ///@}
  ///@{
  /// From nStart (below 0 counts as 0); -1 when nStart > length.
  int find(const KvChar* pText, int nStart) const;
  int find(const KvString& text, int nStart) const;
  ///@}
  /// The last ch over the whole length, embedded zero characters included.
  int reverseFind(KvChar ch) const;
  ///@{
  /// The first character that is one of pSet.
  int findOneOf(const KvChar* pSet) const;
  int findOneOf(const KvString& set) const;
  ///@}

  ///@{
  /// Extracting: new strings; a result that is the whole text shares this string's data.
  /// nCount characters from nFirst, both clamped into the text (empty when nFirst > length).
  KvString mid(int nFirst, int nCount) const;
  KvString mid(int nFirst) const;
  KvString left(int nCount) const;
  KvString right(int nCount) const;
  ///@}
  ///@{
  /// left() of the leading run of characters that are (are not) in pSet.
  KvString spanIncluding(const KvChar* pSet) const;
  KvString spanIncluding(const KvString& set) const;
  KvString spanExcluding(const KvChar* pSet) const;
  KvString spanExcluding(const KvString& set) const;
  ///@}

  ///@{
  /// Case and order, in place up to the first zero character (Unicode simple case mapping).
  KvString& makeUpper();
  KvString& makeLower();
  KvString& makeReverse();
  ///@}

  ///@{
  /// Trimming. The argument-less forms remove U+0020 only (not tabs). A null or empty set leaves
  /// the string untouched; nothing is copied when nothing is removed.
  KvString& trimLeft();
  KvString& trimRight();
  KvString& trimLeft(KvChar ch);
  KvString& trimRight(KvChar ch);
  KvString& trimLeft(const KvChar* pSet);
  KvString& trimLeft(const KvString& set);
  KvString& trimRight(const KvChar* pSet);
  KvString& trimRight(const KvString& set);
  ///@}

  ///@{
  /// Editing. Positions are clamped into the text. insert and deleteChars return the new length,
  /// remove and replace the number of characters or occurrences removed or replaced.
  int insert(int nIndex, KvChar ch);
  int insert(int nIndex, const KvChar* pText);
  int insert(int nIndex, const KvString& text);
  int deleteChars(int nIndex, int nCount = 1);
  ///@}
  ///@{
  /// Over the whole length, embedded zero characters included.
  int remove(KvChar ch);
  int replace(KvChar chOld, KvChar chNew);
  ///@}
  ///@{
  /// Every zero-separated segment is searched; matches do not overlap and the inserted text is not
  /// searched again. A null or empty old text replaces nothing; a null new text counts as empty.
  int replace(const KvChar* pOld, const KvChar* pNew);
  int replace(const KvString& oldText, const KvString& newText);
  ///@}

  ///@{
  /// Formatting: the text becomes the formatted text (printf conventions of a wide format: %s
  /// takes const KvChar*, %S const char*, %c a KvChar, %I64d a 64-bit integer, %p 16 hexadecimal
  /// digits; %n writes nothing). Text longer than the estimate grows the buffer and is formatted
  /// again, never cut. Arguments may point into this string. The floating conversions (%f, %e and
  /// %g) write the decimal point of the calling thread's LC_NUMERIC locale, as the C library's
  /// printf does: "1,25" under a German locale. kvDToStr (KvNumberText.h) always writes ".".
  KvString& format(const KvChar* pFormat, ...);
  KvString& formatV(const KvChar* pFormat, va_list args);
  ///@}

  /// Buffer access for callers that fill the characters directly.
  /// A writable buffer of at least nMinLength characters (plus the terminator) holding the text.
  KvChar* getBuffer(int nMinLength);
  /// Ends direct writing: the length becomes nNewLength, or with -1 the position of the first zero
  /// character (at most the capacity).
  void releaseBuffer(int nNewLength = -1);
  /// A writable buffer of exactly nNewLength characters; the length is set to nNewLength.
  KvChar* getBufferSetLength(int nNewLength);
  /// Moves the text into data of exactly its length.
  void freeExtra();
  /// A writable buffer that later copies of the string do not share, until unlockBuffer.
  KvChar* lockBuffer();
  /// Ends the lock; a string that is not locked is left as it is.
  void unlockBuffer();

  friend KVROOT_API KvString operator+(const KvString& a, const KvString& b);
  friend KVROOT_API KvString operator+(const KvString& a, const KvChar* pB);
  friend KVROOT_API KvString operator+(const KvChar* pA, const KvString& b);
  /// Here the zero character counts like any other: the result is one longer.
  friend KVROOT_API KvString operator+(const KvString& a, KvChar ch);
  friend KVROOT_API KvString operator+(KvChar ch, const KvString& a);

 protected:
  ///@{
  /// The copy-on-write rules live in these operations; inline code of client modules uses them.
  void init() { m_pData = &kEmptyData; }
  KvStringData* getData() const { return m_pData; }
  static int safeStrlen(const KvChar* pText);
  /// Refers to new data of nLength characters without releasing the old (kEmptyData when nLength
  /// is 0, unless bForce, which makes a header without any buffer).
  void allocBuffer(int nLength, bool bForce = false);
  /// Prepares to overwrite the whole text with nLength characters; the old text is not kept.
  void allocBeforeWrite(int nLength);
  void assignCopy(int nLength, const KvChar* pSource);
  /// Makes the header private (when shared) before the characters are edited.
  void copyBeforeWrite();
  void allocCopy(KvString& dest, int nCopyLength, int nCopyIndex, int nExtraLength) const;
  void concatCopy(int nLength1, const KvChar* pText1, int nLength2, const KvChar* pText2);
  void concatInPlace(int nLength, const KvChar* pText);
  void release();
  static void release(KvStringData* pData);
  static void freeData(KvStringData* pData);
  ///@}

  ///@{
  /// The narrow-form hooks.
  /// Fills the wide form of a narrow-only header from its narrow text.
  void syncUnicode() const;
  /// Destroys the narrow cache of an unshared header (a shared header keeps it: its other owners
  /// may be using it).
  void freeAnsiString();
  bool isUnicodeNotInSync() const;
  /// The address of the narrow cache slot when it holds a string, else null.
  std::atomic<char*>* getAnsiString() const;
  ///@}

 private:
  friend struct kvtext::NarrowForm;

  const KvChar* wideBuffer() const
  {
    KvChar* pBuffer = m_pData->unicodeBuffer.load(std::memory_order_acquire);
    return pBuffer != nullptr ? pBuffer : fillWideBuffer();
  }
  const KvChar* fillWideBuffer() const;
  void copyPrivately(const KvString& source);
  void clearLockedText();
  /// Refers to data able to take nLength characters and returns the header to release once the
  /// new text is in place (null when the data was kept), so that the source may be the old text.
  KvStringData* prepareOverwrite(int nLength);

  KvStringData* m_pData;
};

/// Writes the text as UTF-8; a surrogate without its partner is written as U+FFFD, so that output
/// never fails on the text.
KVROOT_API std::ostream& operator<<(std::ostream& out, const KvString& text);

/// Consistent with ==, which compares up to the first zero character: so does the hash.
namespace std {
/// The hash of the code units up to the first zero character.
template <>
struct hash<KvString> {
  /// The hash of the code units up to the first zero character.
  std::size_t operator()(const KvString& text) const { return std::hash<std::u16string_view>()(text.c_str()); }
};
}  // namespace std

///@{
/// Comparisons: ordinal, as compare(). Never address comparisons.
inline bool operator==(const KvString& a, const KvString& b) { return a.compare(b) == 0; }
inline bool operator!=(const KvString& a, const KvString& b) { return a.compare(b) != 0; }
inline bool operator<(const KvString& a, const KvString& b) { return a.compare(b) < 0; }
inline bool operator>(const KvString& a, const KvString& b) { return a.compare(b) > 0; }
inline bool operator<=(const KvString& a, const KvString& b) { return a.compare(b) <= 0; }
inline bool operator>=(const KvString& a, const KvString& b) { return a.compare(b) >= 0; }
inline bool operator==(const KvString& a, const KvChar* pB) { return a.compare(pB) == 0; }
inline bool operator!=(const KvString& a, const KvChar* pB) { return a.compare(pB) != 0; }
inline bool operator==(const KvChar* pA, const KvString& b) { return b.compare(pA) == 0; }
inline bool operator!=(const KvChar* pA, const KvString& b) { return b.compare(pA) != 0; }
///@}
///@{
/// With narrow text: the narrow form against the bytes, as compare(const char*). Without these, the
/// two conversions to pointers would turn s == "text" into an address comparison.
inline bool operator==(const KvString& a, const char* pB) { return a.compare(pB) == 0; }
inline bool operator!=(const KvString& a, const char* pB) { return a.compare(pB) != 0; }
inline bool operator<(const KvString& a, const char* pB) { return a.compare(pB) < 0; }
inline bool operator>(const KvString& a, const char* pB) { return a.compare(pB) > 0; }
inline bool operator<=(const KvString& a, const char* pB) { return a.compare(pB) <= 0; }
inline bool operator>=(const KvString& a, const char* pB) { return a.compare(pB) >= 0; }
inline bool operator==(const char* pA, const KvString& b) { return b.compare(pA) == 0; }
inline bool operator!=(const char* pA, const KvString& b) { return b.compare(pA) != 0; }
inline bool operator<(const char* pA, const KvString& b) { return b.compare(pA) > 0; }
inline bool operator>(const char* pA, const KvString& b) { return b.compare(pA) < 0; }
inline bool operator<=(const char* pA, const KvString& b) { return b.compare(pA) >= 0; }
inline bool operator>=(const char* pA, const KvString& b) { return b.compare(pA) <= 0; }
///@}
