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

bool isDylib(const KvChar* pExtension, int nLength)
{
  static const KvChar kDylib[] = u".dylib";
  if (nLength != 6)
    return false;
  for (int i = 0; i < 6; ++i) {
    if (pExtension[i] != kDylib[i])
      return false;
  }
  return true;
}

}  // namespace

// Works on positions in the name; the linker runs this several times per load and unload.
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

  int baseEnd = nLength;
  KvString extension;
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
  if (dot >= split + 1 && !bDotInSuffix) {
    baseEnd = dot;
    KvChar* pExtension = extension.getBufferSetLength(nLength - dot);
    for (int i = dot; i < nLength; ++i)
      pExtension[i - dot] = kvplatform::toLower(pText[i]);
    extension.releaseBuffer(nLength - dot);
  }

  const int cut = findSuffix(pText, split, baseEnd);
  if (cut >= split + 1)
    baseEnd = cut;

  if (extension.isEmpty() || isDylib(extension.c_str(), extension.getLength()))
    extension = kKvRxModuleExtension;

  KvString key(pText + split, baseEnd - split);
  if (pFileName != nullptr)
    *pFileName = KvString(pText, baseEnd) + kKvRxModuleVersionSuffix + extension;
  key += extension;
  return key;
}
