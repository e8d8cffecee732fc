#include <string>

#include "module/KvRxDynamicLinker.h"
#include "module/KvRxModuleNaming.h"
#include "platform/KvPlatformText.h"

KvString kvrxGetModuleName(const KvString& name, KvString* pFileName, bool* pbHasDirectory)
{
  std::u16string base(name.c_str(), static_cast<std::size_t>(name.getLength()));
  std::u16string directory;
  std::u16string extension;

  const std::size_t backslash = base.rfind(u'\\');
  const std::size_t slash = base.rfind(u'/');
  if (backslash != std::u16string::npos || slash != std::u16string::npos) {
    std::size_t split = 0;
    if (backslash != std::u16string::npos)
      split = backslash + 1;
    if (slash != std::u16string::npos && slash + 1 > split)
      split = slash + 1;
    directory = base.substr(0, split);
    base.erase(0, split);
    if (pbHasDirectory != nullptr)
      *pbHasDirectory = true;
  }

  const std::u16string suffix(kKvRxModuleVersionSuffix);
  const std::size_t suffixAt = base.find(suffix);
  const std::size_t dot = base.rfind(u'.');
  // A "." inside the version suffix is not an extension: "foo_3.05_9" names foo.kvm, not a module
  // "foo_3" with the extension ".05_9".
  const bool dotInSuffix =
      suffixAt != std::u16string::npos && dot >= suffixAt && dot < suffixAt + suffix.size();
  if (dot != std::u16string::npos && dot >= 1 && !dotInSuffix) {
    extension = base.substr(dot);
    base.erase(dot);
    for (char16_t& ch : extension)
      ch = kvplatform::toLower(ch);
  }

  const std::size_t cut = base.find(suffix);
  if (cut != std::u16string::npos && cut >= 1)
    base.erase(cut);

  if (extension.empty() || extension == u".dylib")
    extension = kKvRxModuleExtension;

  if (pFileName != nullptr) {
    const std::u16string file = directory + base + suffix + extension;
    *pFileName = KvString(file.data(), static_cast<int>(file.size()));
  }
  const std::u16string key = base + extension;
  return KvString(key.data(), static_cast<int>(key.size()));
}
