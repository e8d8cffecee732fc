#include "module/KvRxLibraryDirectory.h"

#include <string>

#include "module/KvRxUtf16Text.h"
#include "platform/KvPlatformEnvironment.h"
#include "platform/KvPlatformLibrary.h"

namespace {

std::u16string withoutTrailingSeparator(std::u16string directory)
{
  while (directory.size() > 1 && (directory.back() == u'/' || directory.back() == u'\\'))
    directory.pop_back();
  return directory;
}

// Whether an entry of the list names the directory (a trailing separator does not matter). A
// plain substring test would take "/opt/qx/lib/" to be in "/opt/qx/lib/old", and the runtime's
// modules would then not be found.
bool listHolds(const std::u16string& list, const std::u16string& directory)
{
  const std::u16string wanted = withoutTrailingSeparator(directory);
  std::size_t begin = 0;
  while (begin <= list.size()) {
    std::size_t end = list.find(kvplatform::kPathListSeparator, begin);
    if (end == std::u16string::npos)
      end = list.size();
    if (withoutTrailingSeparator(list.substr(begin, end - begin)) == wanted)
      return true;
    begin = end + 1;
  }
  return false;
}

}  // namespace

KvString kvrxLibraryDirectoryOf(const KvString& fileName)
{
  const std::u16string text = kvrxToUtf16(fileName);
  std::size_t begin = 0;
  while (begin < text.size() && text[begin] == u'"')
    ++begin;
  std::size_t end = text.find(u'"', begin);
  if (end == std::u16string::npos)
    end = text.size();
  std::u16string path = text.substr(begin, end - begin);
  const std::size_t separator = path.find_last_of(u"\\/");
  if (separator != std::u16string::npos && separator > 0)
    path.erase(separator + 1);
  return KvString(path.data(), static_cast<int>(path.size()));
}

void kvrxAddLibraryDirectoryToPath()
{
  const std::u16string fileName = kvplatform::runtimeLibraryFileName();
  if (fileName.empty())
    return;  // the loader cannot say where the runtime is; the system's own search still works
  const std::u16string directory = kvrxToUtf16(kvrxLibraryDirectoryOf(kvrxFromUtf16(fileName)));
  const std::u16string name(u"PATH");
  std::u16string path;
  if (kvplatform::getEnvironmentVariable(name.data(), name.size(), path)) {
    if (listHolds(path, directory))
      return;
    path += kvplatform::kPathListSeparator;
    path += directory;
  } else {
    path = directory;
  }
  kvplatform::setEnvironmentVariable(name.data(), name.size(), path.data(), path.size());
}
