// Conversion between KvString and KvAnsiString, and the narrow form's access to KvAnsiString.
#include <climits>
#include <string>

#include "error/KvError.h"
#include "text/KvAnsiString.h"
#include "text/KvCharMapper.h"
#include "text/KvCodePageDescriptors.h"
#include "text/KvFormatEngine.h"
#include "text/KvNarrowForm.h"

namespace {

// The platform code page that conversions in id use: the alias replaced, and the platform's ANSI
// code page for the "undefined" descriptors, every id outside the valid range and "ascii".
std::uint32_t convertingCodePage(KvCodePageId id)
{
  const std::uint32_t codePage = kvcodepage::platformCodePageOf(kvcodepage::conversionIndex(id));
  return codePage == 3 ? kvAnsiCodePage() : codePage;
}

// Whether bytes in code page a are also the text's bytes in code page b: both ids convert with one
// platform code page (so 0 and 30 do while the ANSI code page is 1252, and 22 and 38 always).
bool sameCodePage(KvCodePageId a, KvCodePageId b) { return a == b || convertingCodePage(a) == convertingCodePage(b); }

constexpr int kScratchBytes = 1024;

// Text of the other width in a format converts through the code page mapper, in the platform's
// ANSI code page, from the moment the runtime is loaded. The engine's converters are constant
// initialised, so this may run before or after any other initialisation of the runtime.
const bool g_bFormatConvertersInstalled = [] {
  kvformat::setTextConverters(&kvtext::NarrowForm::appendToWide, &kvtext::NarrowForm::appendToNarrow);
  return true;
}();

int checkedBound(std::size_t nBound)
{
  if (nBound > static_cast<std::size_t>(INT_MAX))
    throw KvError(eOutOfMemory);
  return static_cast<int>(nBound);
}

}  // namespace

// KvAnsiString internals -----------------------------------------------------------------------

namespace kvtext {

char* NarrowForm::detach(KvAnsiString& s)
{
  char* pBytes = s.m_pchData;
  s.init();
  return pBytes;
}

KvAnsiString NarrowForm::share(const char* pBytes)
{
  // The data of a narrow form is never locked, so the copy shares it.
  KvAnsiString view;
  view.m_pchData = const_cast<char*>(pBytes);
  KvAnsiString copy(view);
  detach(view);
  return copy;
}

void NarrowForm::release(char* pBytes)
{
  KvAnsiString owner;
  owner.m_pchData = pBytes;
}

int NarrowForm::length(const char* pBytes) { return reinterpret_cast<const KvStringDataA*>(pBytes)[-1].dataLength; }

KvCodePageId NarrowForm::codePage(const char* pBytes)
{
  return reinterpret_cast<const KvStringDataA*>(pBytes)[-1].codePage;
}

KvAnsiString NarrowForm::toNarrow(KvCodePageId id, const KvChar* pText, int nLength)
{
  KvAnsiString result;
  if (nLength <= 0)
    return result;
  const int nBound = checkedBound(KvCharMapper::wideCharToMultiByteBound(nLength));
  if (nBound <= kScratchBytes) {
    // Short texts go through the stack: one exact allocation instead of a large one and a shrink.
    char scratch[kScratchBytes];
    const int nWritten = KvCharMapper::wideCharToMultiByte(id, pText, nLength, scratch, nBound);
    return KvAnsiString(scratch, nWritten);
  }
  result.allocBuffer(nBound - 1);
  const int nWritten = KvCharMapper::wideCharToMultiByte(id, pText, nLength, result.m_pchData, nBound);
  if (nWritten <= 0)
    return KvAnsiString();
  result.header()->dataLength = nWritten;
  result.fitCapacity(nWritten);
  return result;
}

void NarrowForm::appendToNarrow(const KvChar* pText, int nLength, std::string& rOut)
{
  // Zero units travel as they are; the mapper stops at them.
  for (int i = 0; i < nLength;) {
    if (pText[i] == 0) {
      rOut.push_back('\0');
      ++i;
      continue;
    }
    int nSegment = 0;
    while (i + nSegment < nLength && pText[i + nSegment] != 0)
      ++nSegment;
    const KvAnsiString narrow = toNarrow(CP_CNT, pText + i, nSegment);
    rOut.append(narrow.c_str(), static_cast<std::size_t>(narrow.getLength()));
    i += nSegment;
  }
}

}  // namespace kvtext

// Conversion -----------------------------------------------------------------------------------

KvAnsiString::KvAnsiString(const KvString& s, KvCodePageId codePage) : m_pchData(&kEmptyData.zero)
{
  const char* pCache = kvtext::NarrowForm::cacheOf(s);
  if (pCache != nullptr && sameCodePage(codePage, kvtext::NarrowForm::codePage(pCache))) {
    *this = kvtext::NarrowForm::share(pCache);
    return;
  }
  *this = kvtext::NarrowForm::toNarrow(codePage, s.c_str(), s.getLength());
  // The bytes are in codePage, and say so: labelled 0 they would read back in the ANSI code page.
  if (!isEmpty())
    header()->codePage = codePage;
}

KvAnsiString& KvAnsiString::operator=(const KvString& s)
{
  const char* pCache = kvtext::NarrowForm::cacheOf(s);
  if (pCache != nullptr) {
    if (pCache != m_pchData)
      *this = kvtext::NarrowForm::share(pCache);
    return *this;
  }
  KvAnsiString converted = kvtext::NarrowForm::toNarrow(CP_CNT, s.c_str(), s.getLength());
  const KvStringDataA* pData = header();
  if (pData->refCount.load(std::memory_order_acquire) <= 1 && pData->allocLength >= converted.getLength() &&
      converted.getLength() > 0)
    assignCopy(converted.getLength(), converted.c_str());  // unshared data large enough: kept, code page too
  else
    *this = std::move(converted);
  return *this;
}
