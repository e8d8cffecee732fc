#include "module/KvRxDynamicLinker.h"
#include "module/KvRxModuleNaming.h"
#include "platform/KvPlatformText.h"

namespace {

constexpr int kSuffixLength = 7;  // "_3.05_9"

// The first occurrence of the version suffix in [begin, end), or -1.
int findSuffix(const KvChar* pText, int begin, int end)
{
  for (int i = begin; i + kSuffixLength <= end; ++i) {
    int k = 0;
    while (k < kSuffixLength && pText[i + k] == kKvRxModuleVersionSuffix[k])
      ++k;
    if (k == kSuffixLength)
      return i;
  }
  return -1;
}

// Extensions are nearly always ASCII; the full mapping builds its tables on first use.
KvChar lowerCase(KvChar ch)
{
  if (ch < 0x80)
    return ch >= u'A' && ch <= u'Z' ? static_cast<KvChar>(ch + 32) : ch;
  return kvplatform::toLower(ch);
}

// Compared after lower-casing, as the extension is lower-cased first.
bool isDylib(const KvChar* pExtension, int nLength)
{
  static const KvChar kDylib[] = u".dylib";
  if (nLength != 6)
    return false;
  for (int i = 0; i < 6; ++i) {
    if (lowerCase(pExtension[i]) != kDylib[i])
      return false;
  }
  return true;
}

bool hasUpperCase(const KvChar* pText, int nLength)
{
  for (int i = 0; i < nLength; ++i) {
    if (lowerCase(pText[i]) != pText[i])
      return true;
  }
  return false;
}

}  // namespace

// Works on positions in the name and allocates only the results: the linker runs this several
// times for every load and unload.
KvString kvrxGetModuleName(const KvString& name, KvString* pFileName, bool* pbHasDirectory)
{
  const KvChar* const pText = name.c_str();
  const int nLength = name.getLength();

  int split = 0;
  for (int i = nLength - 1; i >= 0; --i) {
    if (pText[i] == u'\\' || pText[i] == u'/') {
      split = i + 1;
      if (pbHasDirectory != nullptr)
        *pbHasDirectory = true;
      break;
    }
  }

  int dot = -1;
  for (int i = nLength - 1; i >= split; --i) {
    if (pText[i] == u'.') {
      dot = i;
      break;
    }
  }
  // A "." inside the version suffix is not an extension: "foo_3.05_9" names foo.kvm, not a module
  // "foo_3" with the extension ".05_9".
  const int suffixAt = findSuffix(pText, split, nLength);
  const bool bDotInSuffix = suffixAt >= 0 && dot >= suffixAt && dot < suffixAt + kSuffixLength;
  int baseEnd = nLength;
  const KvChar* pExtension = kKvRxModuleExtension;
  int nExtension = 4;
  bool bLowerCase = false;
  if (dot >= split + 1 && !bDotInSuffix) {
    baseEnd = dot;
    if (!isDylib(pText + dot, nLength - dot)) {
      pExtension = pText + dot;
      nExtension = nLength - dot;
      bLowerCase = true;
    }
  }

  // The first suffix before the extension: the one found above when it ends there, else none (an
  // earlier one would have been found first).
  const int cut = suffixAt >= 0 && suffixAt + kSuffixLength <= baseEnd ? suffixAt : -1;
  if (cut >= split + 1)
    baseEnd = cut;

  // directory + base + suffix + extension, or base + extension.
  const auto build = [&](int from, bool bWithSuffix) {
    const int nBase = baseEnd - from;
    const int nSuffix = bWithSuffix ? kSuffixLength : 0;
    KvString result;
    KvChar* pOut = result.getBufferSetLength(nBase + nSuffix + nExtension);
    for (int i = 0; i < nBase; ++i)
      pOut[i] = pText[from + i];
    for (int i = 0; i < nSuffix; ++i)
      pOut[nBase + i] = kKvRxModuleVersionSuffix[i];
    for (int i = 0; i < nExtension; ++i)
      pOut[nBase + nSuffix + i] = bLowerCase ? lowerCase(pExtension[i]) : pExtension[i];
    result.releaseBuffer(nBase + nSuffix + nExtension);
    return result;
  };
  if (pFileName != nullptr)
    *pFileName = build(0, true);
  // A name that is already a key (the linker passes keys back in) is shared, not copied.
  if (split == 0 && baseEnd + nExtension == nLength && pExtension == pText + baseEnd &&
      !hasUpperCase(pExtension, nExtension))
    return name;
  return build(split, false);
}
