// The searching, extracting, case, trimming, editing and formatting operations of the library's
// strings, written once for both character widths.
//
// Two layers:
//
// 1. Text routines over a character type C (KvChar or char), on zero-terminated text: textLength,
//    findChar (strchr semantics: the zero character finds the terminator), findText (strstr: an
//    empty needle is found at once), findAnyOf (strpbrk), spanOf (strspn), spanNotOf (strcspn).
//
// 2. String operations, templates over an Access class that adapts one string type. The string
//    types keep the copy-on-write rules; the operations reach the text only through Access:
//
//      struct Access {
//        typedef ... String;  // the string class
//        typedef ... Char;    // its character type
//        // The zero-terminated text, in its readable form (a KvString fills its wide form); never
//        // null.
//        static const Char* text(const String& s);
//        static int length(const String& s);        // after text(): the length held
//        static int capacity(const String& s);      // the capacity held
//        static bool isEmpty(const String& s);      // without converting
//        // A private buffer of capacity >= nMinLength holding the text (getBuffer): unshared data
//        // that is large enough is kept; otherwise the text moves into new data of exactly
//        // max(nMinLength, length). Discards any cached other form of the text.
//        static Char* writable(String& s, int nMinLength);
//        // Ends an edit: the length becomes n and a terminator is written at n (releaseBuffer).
//        static void setLength(String& s, int n);
//        // A new string of nCount characters from nFirst (allocCopy: it carries along what the
//        // type carries, e.g. a narrow string's code page).
//        static String extract(const String& s, int nFirst, int nCount);
//        static void upperInPlace(Char* p);         // up to the first zero
//        static void lowerInPlace(Char* p);
//        // The capacity to reserve before formatting, given the format estimate.
//        static int formatCapacity(int nEstimate);
//      };
//
//    String must also be copy-constructible and assignable with its sharing semantics (a copy
//    of the whole string shares its data), default-constructible as the empty string, and
//    constructible from zero-terminated const Char* text (a private copy).
//    Formatting uses the engine of KvFormatEngine.h, chosen by Char.
//
// Text arguments may point into the string being changed: insert and replace copy such text
// before the buffer changes, the trims read their set only before it, and formatting then writes
// into fresh data.
#pragma once

#include <climits>
#include <cstdarg>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

#include "error/KvError.h"
#include "rx/KvScopeExit.h"
#include "text/KvFormatEngine.h"

namespace kvtext {

// Text routines ---------------------------------------------------------------------------------

template <class C>
int textLength(const C* p)
{
  const C* pEnd = p;
  while (*pEnd != 0)
    ++pEnd;
  return static_cast<int>(pEnd - p);
}

template <class C>
const C* findChar(const C* p, C c)
{
  for (;; ++p) {
    if (*p == c)
      return p;
    if (*p == 0)
      return nullptr;
  }
}

template <class C>
const C* findText(const C* pHaystack, const C* pNeedle)
{
  const C first = *pNeedle;
  if (first == 0)
    return pHaystack;
  for (const C* p = pHaystack; *p != 0; ++p) {
    if (*p != first)
      continue;
    const C* pText = p + 1;
    const C* pRest = pNeedle + 1;
    while (*pRest != 0 && *pText == *pRest) {
      ++pText;
      ++pRest;
    }
    if (*pRest == 0)
      return p;
    if (*pText == 0)
      return nullptr;  // the rest of the haystack is shorter than the needle
  }
  return nullptr;
}

// Whether c (not the zero character) is one of the zero-terminated set.
template <class C>
bool inSet(C c, const C* pSet)
{
  for (; *pSet != 0; ++pSet)
    if (*pSet == c)
      return true;
  return false;
}

template <class C>
const C* findAnyOf(const C* p, const C* pSet)
{
  for (; *p != 0; ++p)
    if (inSet(*p, pSet))
      return p;
  return nullptr;
}

template <class C>
int spanOf(const C* p, const C* pSet)
{
  const C* pEnd = p;
  while (*pEnd != 0 && inSet(*pEnd, pSet))
    ++pEnd;
  return static_cast<int>(pEnd - p);
}

template <class C>
int spanNotOf(const C* p, const C* pSet)
{
  const C* pEnd = p;
  while (*pEnd != 0 && !inSet(*pEnd, pSet))
    ++pEnd;
  return static_cast<int>(pEnd - p);
}

// Ordinal comparison of zero-terminated texts, units compared as unsigned values: -1, 0 or 1.
template <class C>
int compareUnits(const C* pA, const C* pB)
{
  typedef typename std::make_unsigned<C>::type Unit;
  while (*pA != 0 && *pA == *pB) {
    ++pA;
    ++pB;
  }
  const Unit a = static_cast<Unit>(*pA);
  const Unit b = static_cast<Unit>(*pB);
  return a < b ? -1 : (a > b ? 1 : 0);
}

template <class C>
void copyChars(C* pDest, const C* pSource, int nCount)
{
  if (nCount > 0)
    std::memmove(pDest, pSource, static_cast<std::size_t>(nCount) * sizeof(C));
}

// Whether p points into the nLength + 1 units from pBegin (the text and its terminator, or the
// whole capacity).
template <class C>
bool pointsInto(const C* p, const C* pBegin, int nLength)
{
  std::less<const C*> less;
  return p != nullptr && !less(p, pBegin) && less(p, pBegin + nLength + 1);
}

// A sum of lengths that must still fit a string.
inline int checkedLength(long long n)
{
  if (n > INT_MAX - 1)
    throw KvError(eOutOfMemory);
  return static_cast<int>(n);
}

// Searching -------------------------------------------------------------------------------------

template <class Access>
int find(const typename Access::String& s, typename Access::Char c)
{
  const typename Access::Char* p = Access::text(s);
  if (Access::length(s) <= 0)
    return -1;
  const typename Access::Char* pFound = findChar(p, c);
  return pFound != nullptr ? static_cast<int>(pFound - p) : -1;
}

template <class Access>
int find(const typename Access::String& s, typename Access::Char c, int nStart)
{
  const typename Access::Char* p = Access::text(s);
  if (nStart < 0)
    nStart = 0;
  if (nStart >= Access::length(s))
    return -1;
  const typename Access::Char* pFound = findChar(p + nStart, c);
  return pFound != nullptr ? static_cast<int>(pFound - p) : -1;
}

// A null needle counts as empty text.
template <class Access>
int find(const typename Access::String& s, const typename Access::Char* pText, int nStart = 0)
{
  const typename Access::Char* p = Access::text(s);
  if (nStart < 0)
    nStart = 0;
  if (nStart > Access::length(s))
    return -1;
  if (pText == nullptr)
    return nStart;
  const typename Access::Char* pFound = findText(p + nStart, pText);
  return pFound != nullptr ? static_cast<int>(pFound - p) : -1;
}

template <class Access>
int reverseFind(const typename Access::String& s, typename Access::Char c)
{
  const typename Access::Char* p = Access::text(s);
  for (int i = Access::length(s) - 1; i >= 0; --i)
    if (p[i] == c)
      return i;
  return -1;
}

template <class Access>
int findOneOf(const typename Access::String& s, const typename Access::Char* pSet)
{
  const typename Access::Char* p = Access::text(s);
  if (pSet == nullptr)
    return -1;
  const typename Access::Char* pFound = findAnyOf(p, pSet);
  return pFound != nullptr ? static_cast<int>(pFound - p) : -1;
}

// Extracting ------------------------------------------------------------------------------------

template <class Access>
typename Access::String mid(const typename Access::String& s, int nFirst, int nCount)
{
  Access::text(s);
  const int nLength = Access::length(s);
  if (nFirst < 0)
    nFirst = 0;
  if (nCount < 0)
    nCount = 0;
  if (nFirst > nLength)
    return typename Access::String();
  if (static_cast<long long>(nFirst) + nCount > nLength)
    nCount = nLength - nFirst;
  if (nFirst == 0 && nCount == nLength)
    return s;
  return Access::extract(s, nFirst, nCount);
}

template <class Access>
typename Access::String mid(const typename Access::String& s, int nFirst)
{
  if (nFirst < 0)
    nFirst = 0;
  Access::text(s);
  return mid<Access>(s, nFirst, Access::length(s) - nFirst);
}

// The whole text (n >= length) is shared, as with mid.
template <class Access>
typename Access::String left(const typename Access::String& s, int nCount)
{
  return mid<Access>(s, 0, nCount);
}

template <class Access>
typename Access::String right(const typename Access::String& s, int nCount)
{
  Access::text(s);
  const int nLength = Access::length(s);
  if (nCount < 0)
    nCount = 0;
  if (nCount > nLength)
    nCount = nLength;
  return mid<Access>(s, nLength - nCount, nCount);
}

// A null set counts as empty.
template <class Access>
typename Access::String spanIncluding(const typename Access::String& s, const typename Access::Char* pSet)
{
  return left<Access>(s, pSet != nullptr ? spanOf(Access::text(s), pSet) : 0);
}

template <class Access>
typename Access::String spanExcluding(const typename Access::String& s, const typename Access::Char* pSet)
{
  const typename Access::Char* p = Access::text(s);
  return left<Access>(s, pSet != nullptr ? spanNotOf(p, pSet) : textLength(p));
}

// Case and order --------------------------------------------------------------------------------

template <class Access>
void makeUpper(typename Access::String& s)
{
  Access::upperInPlace(Access::writable(s, 0));
}

template <class Access>
void makeLower(typename Access::String& s)
{
  Access::lowerInPlace(Access::writable(s, 0));
}

template <class Access>
void makeReverse(typename Access::String& s)
{
  typename Access::Char* p = Access::writable(s, 0);
  int i = 0;
  int j = textLength(p) - 1;
  for (; i < j; ++i, --j) {
    const typename Access::Char c = p[i];
    p[i] = p[j];
    p[j] = c;
  }
}

// Trimming --------------------------------------------------------------------------------------

// Removes the leading run of characters for which isTrimmed holds. The run is bounded by the
// length, so a trimmed zero character cannot run past the terminator; the rest, terminator
// included, moves to the front. Nothing is copied when there is nothing to remove.
template <class Access, class Pred>
void trimLeftWhere(typename Access::String& s, Pred isTrimmed)
{
  const typename Access::Char* p = Access::text(s);
  const int nLength = Access::length(s);
  int nRun = 0;
  while (nRun < nLength && isTrimmed(p[nRun]))
    ++nRun;
  if (nRun == 0)
    return;
  typename Access::Char* pBuffer = Access::writable(s, 0);
  copyChars(pBuffer, pBuffer + nRun, nLength - nRun + 1);
  Access::setLength(s, nLength - nRun);
}

// Removes the trailing run of the zero-terminated text: the length becomes the run's start.
template <class Access, class Pred>
void trimRightWhere(typename Access::String& s, Pred isTrimmed)
{
  const typename Access::Char* p = Access::text(s);
  int nRunStart = -1;
  int i = 0;
  for (; p[i] != 0; ++i) {
    if (!isTrimmed(p[i]))
      nRunStart = -1;
    else if (nRunStart < 0)
      nRunStart = i;
  }
  if (nRunStart < 0)
    return;
  Access::writable(s, 0);
  Access::setLength(s, nRunStart);
}

template <class Access>
void trimLeft(typename Access::String& s, typename Access::Char c)
{
  trimLeftWhere<Access>(s, [c](typename Access::Char x) { return x == c; });
}

template <class Access>
void trimRight(typename Access::String& s, typename Access::Char c)
{
  trimRightWhere<Access>(s, [c](typename Access::Char x) { return x == c; });
}

// The set is only read while the run is measured, before the text changes, so it may even be
// part of the string itself.
template <class Access>
void trimLeft(typename Access::String& s, const typename Access::Char* pSet)
{
  if (pSet == nullptr || *pSet == 0)
    return;
  trimLeftWhere<Access>(s, [pSet](typename Access::Char x) { return inSet(x, pSet); });
}

template <class Access>
void trimRight(typename Access::String& s, const typename Access::Char* pSet)
{
  if (pSet == nullptr || *pSet == 0)
    return;
  trimRightWhere<Access>(s, [pSet](typename Access::Char x) { return inSet(x, pSet); });
}

// Editing ---------------------------------------------------------------------------------------

template <class Access>
int insert(typename Access::String& s, int nIndex, typename Access::Char c)
{
  Access::text(s);
  const int nLength = Access::length(s);
  const int nNewLength = checkedLength(static_cast<long long>(nLength) + 1);
  if (nIndex < 0)
    nIndex = 0;
  if (nIndex > nLength)
    nIndex = nLength;
  typename Access::Char* p = Access::writable(s, nNewLength);
  copyChars(p + nIndex + 1, p + nIndex, nLength - nIndex + 1);
  p[nIndex] = c;
  Access::setLength(s, nNewLength);
  return nNewLength;
}

template <class Access>
int insert(typename Access::String& s, int nIndex, const typename Access::Char* pText)
{
  typedef typename Access::String String;
  const typename Access::Char* pOwn = Access::text(s);
  const int nLength = Access::length(s);
  const int nInsert = pText != nullptr ? textLength(pText) : 0;
  if (nInsert == 0)
    return nLength;
  // Text taken from this string is copied before the buffer moves or is replaced.
  const String copy(pointsInto(pText, pOwn, Access::capacity(s)) ? String(pText) : String());
  if (!Access::isEmpty(copy))
    pText = Access::text(copy);
  const int nNewLength = checkedLength(static_cast<long long>(nLength) + nInsert);
  if (nIndex < 0)
    nIndex = 0;
  if (nIndex > nLength)
    nIndex = nLength;
  typename Access::Char* p = Access::writable(s, nNewLength);
  copyChars(p + nIndex + nInsert, p + nIndex, nLength - nIndex + 1);
  copyChars(p + nIndex, pText, nInsert);
  Access::setLength(s, nNewLength);
  return nNewLength;
}

template <class Access>
int deleteChars(typename Access::String& s, int nIndex, int nCount)
{
  Access::text(s);
  const int nLength = Access::length(s);
  if (nIndex < 0)
    nIndex = 0;
  if (nCount <= 0 || nIndex >= nLength)
    return nLength;
  if (nCount > nLength - nIndex)
    nCount = nLength - nIndex;
  typename Access::Char* p = Access::writable(s, 0);
  copyChars(p + nIndex, p + nIndex + nCount, nLength - nIndex - nCount + 1);
  Access::setLength(s, nLength - nCount);
  return nLength - nCount;
}

// Over the whole length, embedded zero characters included.
template <class Access>
int remove(typename Access::String& s, typename Access::Char c)
{
  typename Access::Char* p = Access::writable(s, 0);
  const int nLength = Access::length(s);
  int nKept = 0;
  for (int i = 0; i < nLength; ++i)
    if (p[i] != c)
      p[nKept++] = p[i];
  if (nKept != nLength)
    Access::setLength(s, nKept);
  return nLength - nKept;
}

template <class Access>
int replace(typename Access::String& s, typename Access::Char cOld, typename Access::Char cNew)
{
  if (cOld == cNew || Access::isEmpty(s))
    return 0;
  typename Access::Char* p = Access::writable(s, 0);
  const int nLength = Access::length(s);
  int nCount = 0;
  for (int i = 0; i < nLength; ++i) {
    if (p[i] == cOld) {
      p[i] = cNew;
      ++nCount;
    }
  }
  return nCount;
}

// Positions of matches, on the stack for the usual few.
class MatchList {
 public:
  void push(int nPosition)
  {
    if (m_nCount < kLocal)
      m_local[m_nCount] = nPosition;
    else
      m_more.push_back(nPosition);
    ++m_nCount;
  }
  int operator[](int i) const { return i < kLocal ? m_local[i] : m_more[static_cast<std::size_t>(i - kLocal)]; }
  int size() const { return m_nCount; }

 private:
  static constexpr int kLocal = 32;
  int m_local[kLocal];
  std::vector<int> m_more;
  int m_nCount = 0;
};

// Replaces every occurrence of old by new. Every zero-separated segment of the text is searched;
// matches do not overlap, and the inserted text is never searched again, because the matches are
// all found in the unchanged text before anything moves.
template <class Access>
int replace(typename Access::String& s, const typename Access::Char* pOld, const typename Access::Char* pNew)
{
  typedef typename Access::String String;
  typedef typename Access::Char Char;
  if (pOld == nullptr || *pOld == 0)
    return 0;
  const Char* pText = Access::text(s);
  const int nLength = Access::length(s);
  const int nOld = textLength(pOld);
  const int nNew = pNew != nullptr ? textLength(pNew) : 0;

  MatchList matches;
  for (int nSegment = 0; nSegment < nLength;) {
    const Char* p = pText + nSegment;
    while (const Char* pFound = findText(p, pOld)) {
      matches.push(static_cast<int>(pFound - pText));
      p = pFound + nOld;
    }
    nSegment = static_cast<int>(p - pText) + textLength(p) + 1;
  }
  const int nCount = matches.size();
  if (nCount == 0)
    return 0;

  const String newCopy(pointsInto(pNew, pText, Access::capacity(s)) ? String(pNew) : String());
  if (!Access::isEmpty(newCopy))
    pNew = Access::text(newCopy);
  const int nNewLength = checkedLength(nLength + static_cast<long long>(nNew - nOld) * nCount);
  Char* p = Access::writable(s, nNewLength);
  if (nNew <= nOld) {
    // Shrinking: left to right, the write position never passes the read position.
    int nRead = 0;
    int nWrite = 0;
    for (int i = 0; i < nCount; ++i) {
      const int nGap = matches[i] - nRead;
      copyChars(p + nWrite, p + nRead, nGap);
      nWrite += nGap;
      copyChars(p + nWrite, pNew, nNew);
      nWrite += nNew;
      nRead = matches[i] + nOld;
    }
    copyChars(p + nWrite, p + nRead, nLength - nRead);
  } else {
    // Growing: right to left, the write position never falls behind the read position.
    int nReadEnd = nLength;
    int nWriteEnd = nNewLength;
    for (int i = nCount - 1; i >= 0; --i) {
      const int nTail = nReadEnd - (matches[i] + nOld);
      nWriteEnd -= nTail;
      copyChars(p + nWriteEnd, p + matches[i] + nOld, nTail);
      nWriteEnd -= nNew;
      copyChars(p + nWriteEnd, pNew, nNew);
      nReadEnd = matches[i];
    }
  }
  Access::setLength(s, nNewLength);
  return nCount;
}

// Formatting ------------------------------------------------------------------------------------

// Reserves formatCapacity(estimate), formats bounded by the capacity, and when the text turned out
// longer, reserves its whole length and formats again: the text is never cut and nothing is
// written past the buffer. The length becomes the position of the first zero character. A pass
// that fails has overwritten the old text: the string is left empty, its terminator in place
// (formatV measures first, so a text beyond the longest string fails before this).
template <class Access>
void formatInto(typename Access::String& s, const typename Access::Char* pFormat, va_list args, int nEstimate)
{
  typename Access::Char* p = Access::writable(s, Access::formatCapacity(nEstimate));
  auto emptyOnFailure = kvrxScopeExit([&s] { Access::setLength(s, 0); });
  int nCapacity = Access::capacity(s);
  int nNeeded = kvformat::format(p, nCapacity, pFormat, args);
  if (nNeeded > nCapacity) {
    p = Access::writable(s, nNeeded);
    nCapacity = Access::capacity(s);
    nNeeded = kvformat::format(p, nCapacity, pFormat, args);
  }
  emptyOnFailure.release();
  // Bounded by the capacity as well: a second pass can only come out longer if a text converter
  // is not deterministic.
  const int nWritten = nNeeded < Access::capacity(s) ? nNeeded : Access::capacity(s);
  int nLength = 0;
  while (nLength < nWritten && p[nLength] != 0)
    ++nLength;
  Access::setLength(s, nLength);
}

// Places a text formatted elsewhere as formatInto would have: the capacity of the estimate, or the
// text's whole length when that is more, and the length up to the first zero character.
template <class Access>
void placeFormatted(typename Access::String& s, const typename Access::Char* pText, const kvformat::Formatted& text)
{
  const int nReserved = Access::formatCapacity(text.nEstimate);
  typename Access::Char* p = Access::writable(s, nReserved);
  if (text.nLength > nReserved && text.nLength > Access::capacity(s))
    p = Access::writable(s, text.nLength);
  int nLength = text.nLength;
  if (text.bMayHoldZero) {
    nLength = 0;
    while (nLength < text.nLength && pText[nLength] != 0)
      ++nLength;
  }
  std::memcpy(p, pText, sizeof(*p) * static_cast<std::size_t>(nLength));
  Access::setLength(s, nLength);
}

// Most texts are short: they are formatted, and estimated, in one walk into a local buffer, and
// then copied; a longer text is formatted again into its string. A format or argument that points
// into the string itself would be overwritten while it is read: the text is then formatted into
// fresh data, which replaces the string's.
template <class Access>
void formatV(typename Access::String& s, const typename Access::Char* pFormat, va_list args)
{
  typedef typename Access::Char Char;
  static const Char kNoFormat[1] = {0};
  if (pFormat == nullptr)
    pFormat = kNoFormat;
  const Char* pOwn = Access::text(s);
  constexpr int kLocal = 256;
  Char local[kLocal];
  const kvformat::Formatted text =
      kvformat::estimateAndFormat(local, kLocal, pFormat, args, pOwn, pOwn + Access::capacity(s) + 1);
  if (!text.bAliases) {
    if (text.nLength <= kLocal)
      placeFormatted<Access>(s, local, text);
    else
      formatInto<Access>(s, pFormat, args, text.nEstimate);
    return;
  }
  typename Access::String fresh;
  if (text.nLength <= kLocal)
    placeFormatted<Access>(fresh, local, text);
  else
    formatInto<Access>(fresh, pFormat, args, text.nEstimate);
  s = fresh;
}

}  // namespace kvtext
