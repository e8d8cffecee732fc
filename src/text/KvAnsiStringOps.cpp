// The searching, extracting, case, trimming, editing and formatting members of KvAnsiString: thin
// forwards to the algorithms shared with the wide string.
#include "platform/KvPlatformText.h"
#include "rx/KvScopeExit.h"
#include "text/KvAnsiString.h"
#include "text/KvStringAlgorithms.h"

namespace {

// How the shared algorithms reach a KvAnsiString: through its public buffer operations, which
// keep the copy-on-write and code page rules.
struct NarrowAccess {
  typedef KvAnsiString String;
  typedef char Char;

  static const char* text(const KvAnsiString& s) { return s.c_str(); }
  static int length(const KvAnsiString& s) { return s.getLength(); }
  // This is the capacity of the block even while it is shared, so enough room here does not yet
  // permit writing; writable() has to come first.
  static int capacity(const KvAnsiString& s) { return s.getAllocLength(); }
  static bool isEmpty(const KvAnsiString& s) { return s.isEmpty(); }
  // getBuffer moves shared or too small data to a new block with the text copied over. A pointer
  // taken from text() before this call may therefore be stale, while offsets into the text stay
  // valid.
  static char* writable(KvAnsiString& s, int nMinLength) { return s.getBuffer(nMinLength); }
  // Ends a change begun with writable(): it records the length and writes the terminator. A
  // negative n makes releaseBuffer count up to the first zero byte, and an n above the capacity is
  // cut to it.
  static void setLength(KvAnsiString& s, int n) { s.releaseBuffer(n); }
  // The extracted bytes keep the source's code page (an empty extract has none).
  static KvAnsiString extract(const KvAnsiString& s, int nFirst, int nCount)
  {
    // The range is not checked here, so nFirst and nCount must already lie within the text. A
    // count of 0 or less gives the empty string.
    return KvAnsiString(s.c_str() + nFirst, nCount, s.codepage());
  }
  // Runs to the first zero byte, not to the stored length, so p must be terminated and bytes
  // behind an embedded zero keep their case. Each byte is mapped by itself, without regard to
  // multi-byte characters. Since it writes through p, the buffer has to be unshared beforehand.
  static void upperInPlace(char* p)
  {
    for (; *p != 0; ++p)
      *p = kvplatform::toUpperAscii(*p);
  }
  // The same conditions hold as for upperInPlace: a terminated buffer that belongs to this string
  // alone.
  static void lowerInPlace(char* p)
  {
    for (; *p != 0; ++p)
      *p = kvplatform::toLowerAscii(*p);
  }
  // The estimate is the capacity; getBuffer adds the terminator.
  static int formatCapacity(int nEstimate) { return nEstimate; }
};

// The set used when a trim call names no characters. It holds the blank only, so tabs and line
// ends have to be passed explicitly.
const char kSpaces[] = " ";

}  // namespace

// Searching ------------------------------------------------------------------------------------

int KvAnsiString::find(char ch) const { return kvtext::find<NarrowAccess>(*this, ch); }
int KvAnsiString::find(char ch, int nStart) const { return kvtext::find<NarrowAccess>(*this, ch, nStart); }
// Without a start index the search begins at offset 0, the same as passing 0 to the overload
// below.
int KvAnsiString::find(const char* pText) const { return kvtext::find<NarrowAccess>(*this, pText, 0); }
int KvAnsiString::find(const char* pText, int nStart) const { return kvtext::find<NarrowAccess>(*this, pText, nStart); }
int KvAnsiString::reverseFind(char ch) const { return kvtext::reverseFind<NarrowAccess>(*this, ch); }
int KvAnsiString::findOneOf(const char* pSet) const { return kvtext::findOneOf<NarrowAccess>(*this, pSet); }

// Extracting -----------------------------------------------------------------------------------

KvAnsiString KvAnsiString::mid(int nFirst, int nCount) const
{
  return kvtext::mid<NarrowAccess>(*this, nFirst, nCount);
}
KvAnsiString KvAnsiString::mid(int nFirst) const { return kvtext::mid<NarrowAccess>(*this, nFirst); }
KvAnsiString KvAnsiString::left(int nCount) const { return kvtext::left<NarrowAccess>(*this, nCount); }
KvAnsiString KvAnsiString::right(int nCount) const { return kvtext::right<NarrowAccess>(*this, nCount); }
KvAnsiString KvAnsiString::spanIncluding(const char* pSet) const
{
  return kvtext::spanIncluding<NarrowAccess>(*this, pSet);
}
KvAnsiString KvAnsiString::spanExcluding(const char* pSet) const
{
  return kvtext::spanExcluding<NarrowAccess>(*this, pSet);
}

// Case and order -------------------------------------------------------------------------------

KvAnsiString& KvAnsiString::makeUpper()
{
  // The change is made to this string itself, and the returned reference allows calls to be
  // chained. A caller that needs the old text has to copy the string first.
  kvtext::makeUpper<NarrowAccess>(*this);
  return *this;
}

KvAnsiString& KvAnsiString::makeLower()
{
  kvtext::makeLower<NarrowAccess>(*this);
  return *this;
}

KvAnsiString& KvAnsiString::makeReverse()
{
  kvtext::makeReverse<NarrowAccess>(*this);
  return *this;
}

// Trimming -------------------------------------------------------------------------------------

KvAnsiString& KvAnsiString::trimLeft() { return trimLeft(kSpaces); }
// Passes the blank as a set of one character, so it goes through the const char* overload and not
// the char one.
KvAnsiString& KvAnsiString::trimRight() { return trimRight(kSpaces); }

KvAnsiString& KvAnsiString::trimLeft(char ch)
{
  kvtext::trimLeft<NarrowAccess>(*this, ch);
  return *this;
}

KvAnsiString& KvAnsiString::trimRight(char ch)
{
  kvtext::trimRight<NarrowAccess>(*this, ch);
  return *this;
}

KvAnsiString& KvAnsiString::trimLeft(const char* pSet)
{
  kvtext::trimLeft<NarrowAccess>(*this, pSet);
  return *this;
}

KvAnsiString& KvAnsiString::trimRight(const char* pSet)
{
  kvtext::trimRight<NarrowAccess>(*this, pSet);
  return *this;
}

// Editing --------------------------------------------------------------------------------------

int KvAnsiString::insert(int nIndex, char ch) { return kvtext::insert<NarrowAccess>(*this, nIndex, ch); }
int KvAnsiString::insert(int nIndex, const char* pText) { return kvtext::insert<NarrowAccess>(*this, nIndex, pText); }
int KvAnsiString::deleteChars(int nIndex, int nCount)
{
  return kvtext::deleteChars<NarrowAccess>(*this, nIndex, nCount);
}
int KvAnsiString::replace(char chOld, char chNew) { return kvtext::replace<NarrowAccess>(*this, chOld, chNew); }
int KvAnsiString::replace(const char* pOld, const char* pNew)
{
  return kvtext::replace<NarrowAccess>(*this, pOld, pNew);
}
int KvAnsiString::remove(char ch) { return kvtext::remove<NarrowAccess>(*this, ch); }

// Formatting -----------------------------------------------------------------------------------

KvAnsiString& KvAnsiString::format(const char* pFormat, ...)
{
  va_list args;
  va_start(args, pFormat);
  // The guard calls va_end when the function is left, also when formatV throws. It has to stand
  // after va_start, because va_end on a list that was not started is undefined.
  const auto end = kvrxScopeExit([&args] { va_end(args); });
  kvtext::formatV<NarrowAccess>(*this, pFormat, args);
  return *this;
}

// The list belongs to the caller, who started it and must end it, so there is no va_end here. Its
// position is indeterminate after the call; a caller that wants to read the arguments again needs
// a va_copy made beforehand.
KvAnsiString& KvAnsiString::formatV(const char* pFormat, va_list args)
{
  kvtext::formatV<NarrowAccess>(*this, pFormat, args);
  return *this;
}
