// The searching, extracting, case, trimming, editing and formatting members of KvString: thin
// forwards to the algorithms shared with the narrow string.
#include "platform/KvPlatformText.h"
#include "rx/KvScopeExit.h"
#include "text/KvString.h"
#include "text/KvStringAlgorithms.h"

namespace {

// How the shared algorithms reach a KvString: only through its public buffer operations, which
// keep the copy-on-write and narrow-form rules.
struct WideAccess {
  // The shared algorithms are templates that receive WideAccess as an explicit argument, so these
  // two names and the static functions below are all they learn about the string type.
  typedef KvString String;
  typedef KvChar Char;

  // A string built from narrow text starts with a header that has no wide buffer, so reads go
  // through the string's own members and not through the header's fields.
  static const KvChar* text(const KvString& s) { return s.c_str(); }
  static int length(const KvString& s) { return s.getLength(); }
  static int capacity(const KvString& s) { return s.getAllocLength(); }
  static bool isEmpty(const KvString& s) { return s.isEmpty(); }
  // First half of a write: the pointer is good for at least nMinLength characters, and setLength()
  // has to follow once the text is in place.
  static KvChar* writable(KvString& s, int nMinLength) { return s.getBuffer(nMinLength); }
  // Second half of a write: the characters went in through a bare pointer, so the string must be
  // told its new length n.
  static void setLength(KvString& s, int n) { s.releaseBuffer(n); }
  // Nothing is checked here, so nFirst and nCount must already lie within the text: 2 and 3 on
  // "abcdef" copy "cde".
  static KvString extract(const KvString& s, int nFirst, int nCount) { return KvString(s.c_str() + nFirst, nCount); }
  // Only a pointer is handed on, so the text must be zero-terminated when this runs; the same
  // holds for lowerInPlace().
  static void upperInPlace(KvChar* p) { kvplatform::toUpperInPlace(p); }
  static void lowerInPlace(KvChar* p) { kvplatform::toLowerInPlace(p); }
  // Room for the estimate and one more character.
  static int formatCapacity(int nEstimate) { return nEstimate + 1; }
};

// The set for the trims without an argument. It holds the space alone, so tabs and line breaks are
// not part of it, and it ends in 0 because a set is passed without a length.
const KvChar kSpaces[] = {u' ', 0};

}  // namespace

// Searching ------------------------------------------------------------------------------------

int KvString::find(KvChar ch) const { return kvtext::find<WideAccess>(*this, ch); }
int KvString::find(KvChar ch, int nStart) const { return kvtext::find<WideAccess>(*this, ch, nStart); }
int KvString::find(const KvChar* pText) const { return kvtext::find<WideAccess>(*this, pText, 0); }
// Only the pointer is passed on, so the searched text ends at its first zero: a five-character
// "ab", zero, "cd" is looked for as "ab". The overloads below that take a KvString argument pass
// it the same way.
int KvString::find(const KvString& text) const { return kvtext::find<WideAccess>(*this, text.c_str(), 0); }
int KvString::find(const KvChar* pText, int nStart) const { return kvtext::find<WideAccess>(*this, pText, nStart); }
int KvString::find(const KvString& text, int nStart) const
{
  return kvtext::find<WideAccess>(*this, text.c_str(), nStart);
}
int KvString::reverseFind(KvChar ch) const { return kvtext::reverseFind<WideAccess>(*this, ch); }
int KvString::findOneOf(const KvChar* pSet) const { return kvtext::findOneOf<WideAccess>(*this, pSet); }
int KvString::findOneOf(const KvString& set) const { return kvtext::findOneOf<WideAccess>(*this, set.c_str()); }

// Extracting -----------------------------------------------------------------------------------

KvString KvString::mid(int nFirst, int nCount) const { return kvtext::mid<WideAccess>(*this, nFirst, nCount); }
// The extracting members are const and return a new string, whereas the case, trimming and editing
// members change this one.
KvString KvString::mid(int nFirst) const { return kvtext::mid<WideAccess>(*this, nFirst); }
KvString KvString::left(int nCount) const { return kvtext::left<WideAccess>(*this, nCount); }
KvString KvString::right(int nCount) const { return kvtext::right<WideAccess>(*this, nCount); }
KvString KvString::spanIncluding(const KvChar* pSet) const { return kvtext::spanIncluding<WideAccess>(*this, pSet); }
KvString KvString::spanIncluding(const KvString& set) const
{
  return kvtext::spanIncluding<WideAccess>(*this, set.c_str());
}
KvString KvString::spanExcluding(const KvChar* pSet) const { return kvtext::spanExcluding<WideAccess>(*this, pSet); }
KvString KvString::spanExcluding(const KvString& set) const
{
  return kvtext::spanExcluding<WideAccess>(*this, set.c_str());
}

// Case and order -------------------------------------------------------------------------------

KvString& KvString::makeUpper()
{
  // Works on this string itself; returning *this lets calls be chained, as in
  // s.makeUpper().trimLeft(). Copy the string first if the old text is still needed.
  kvtext::makeUpper<WideAccess>(*this);
  return *this;
}

KvString& KvString::makeLower()
{
  kvtext::makeLower<WideAccess>(*this);
  return *this;
}

KvString& KvString::makeReverse()
{
  kvtext::makeReverse<WideAccess>(*this);
  return *this;
}

// Trimming -------------------------------------------------------------------------------------

KvString& KvString::trimLeft() { return trimLeft(kSpaces); }
// An array of KvChar converts to a pointer, so this picks the overload that takes a set, not the
// one for a single character.
KvString& KvString::trimRight() { return trimRight(kSpaces); }

KvString& KvString::trimLeft(KvChar ch)
{
  kvtext::trimLeft<WideAccess>(*this, ch);
  return *this;
}

KvString& KvString::trimRight(KvChar ch)
{
  kvtext::trimRight<WideAccess>(*this, ch);
  return *this;
}

KvString& KvString::trimLeft(const KvChar* pSet)
{
  kvtext::trimLeft<WideAccess>(*this, pSet);
  return *this;
}

KvString& KvString::trimLeft(const KvString& set) { return trimLeft(set.c_str()); }

KvString& KvString::trimRight(const KvChar* pSet)
{
  kvtext::trimRight<WideAccess>(*this, pSet);
  return *this;
}

KvString& KvString::trimRight(const KvString& set) { return trimRight(set.c_str()); }

// Editing --------------------------------------------------------------------------------------

int KvString::insert(int nIndex, KvChar ch) { return kvtext::insert<WideAccess>(*this, nIndex, ch); }
int KvString::insert(int nIndex, const KvChar* pText) { return kvtext::insert<WideAccess>(*this, nIndex, pText); }
// Goes through the pointer overload, so both forms treat nIndex alike.
int KvString::insert(int nIndex, const KvString& text) { return insert(nIndex, text.c_str()); }
int KvString::deleteChars(int nIndex, int nCount) { return kvtext::deleteChars<WideAccess>(*this, nIndex, nCount); }
int KvString::remove(KvChar ch) { return kvtext::remove<WideAccess>(*this, ch); }
int KvString::replace(KvChar chOld, KvChar chNew) { return kvtext::replace<WideAccess>(*this, chOld, chNew); }
int KvString::replace(const KvChar* pOld, const KvChar* pNew) { return kvtext::replace<WideAccess>(*this, pOld, pNew); }
int KvString::replace(const KvString& oldText, const KvString& newText)
{
  return replace(oldText.c_str(), newText.c_str());
}

// Formatting -----------------------------------------------------------------------------------

KvString& KvString::format(const KvChar* pFormat, ...)
{
  va_list args;
  // pFormat has to stay the last named parameter and must not become a reference, or va_start
  // would be undefined.
  va_start(args, pFormat);
  // Set up right after va_start so that va_end runs on every way out, also when formatting throws.
  // The lambda captures args by reference because va_end must act on this very object.
  const auto end = kvrxScopeExit([&args] { va_end(args); });
  kvtext::formatV<WideAccess>(*this, pFormat, args);
  return *this;
}

KvString& KvString::formatV(const KvChar* pFormat, va_list args)
{
  // The caller started args and must end it; no va_end happens here. Treat args as used up
  // afterwards: a caller that formats twice needs a va_copy made before the first call.
  kvtext::formatV<WideAccess>(*this, pFormat, args);
  return *this;
}
