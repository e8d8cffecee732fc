#include "platform/KvPlatformLibrary.h"

#include <dlfcn.h>
#include <errno.h>
#include <link.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <string>

#include "platform/KvPlatformEnvironment.h"
#include "platform/KvPlatformError.h"
#include "platform/KvPlatformUtf8.h"
#include "platform/posix/KvPosixEnvironment.h"
#include "platform/posix/KvPosixError.h"
#include "platform/posix/KvPosixLibraryImage.h"

namespace kvplatform {
namespace {

// dlerror() text of the loader's last failure, or a fallback.
void recordLoaderFailure(int errnoValue, const char* pFallback)
{
  const char* pText = dlerror();
  setLastError(errnoValue, pText != nullptr ? pText : pFallback);
}

LibraryHandle openExactly(const std::string& file)
{
  // A bare name goes to the loader's own search, whose file is not known here.
  if (file.find('/') != std::string::npos && !checkLibraryImage(file))
    return nullptr;
  dlerror();
  errno = 0;
  LibraryHandle hLibrary = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (hLibrary == nullptr) {
    recordLoaderFailure(errno, "cannot open library");
    return nullptr;
  }
  clearLastError();
  return hLibrary;
}

bool isRegularFile(const std::string& path)
{
  struct stat status;
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

struct LoadedObject {
  const std::string* pName;
  ElfW(Addr) base;
  bool bFound;
};

// Walks the loaded objects without opening any file (a RTLD_NOLOAD open of the name would read
// the file to compare it).
bool isLoaded(const std::string& name, ElfW(Addr) base)
{
  LoadedObject wanted{&name, base, false};
  dl_iterate_phdr(
      [](struct dl_phdr_info* pInfo, std::size_t, void* pData) {
        LoadedObject* pWanted = static_cast<LoadedObject*>(pData);
        if (pInfo->dlpi_addr == pWanted->base && pInfo->dlpi_name != nullptr && *pWanted->pName == pInfo->dlpi_name)
          pWanted->bFound = true;
        return pWanted->bFound ? 1 : 0;
      },
      &wanted);
  return wanted.bFound;
}

}  // namespace

LibraryHandle openLibrary(const KvChar* pPath, std::size_t nLength)
{
  const std::string file = toUtf8(pPath, nLength);
  if (file.empty() || file.find('\0') != std::string::npos) {
    setLastError(EINVAL, nullptr);
    return nullptr;
  }
  std::string searchPath;
  if (file.find('/') == std::string::npos && getEnvironmentBytes("PATH", searchPath)) {
    std::size_t begin = 0;
    while (begin <= searchPath.size()) {
      std::size_t end = searchPath.find(static_cast<char>(kPathListSeparator), begin);
      if (end == std::string::npos)
        end = searchPath.size();
      std::string candidate = searchPath.substr(begin, end - begin);
      begin = end + 1;
      if (candidate.empty() || candidate[0] != '/')
        continue;
      if (candidate.back() != '/')
        candidate += '/';
      candidate += file;
      if (isRegularFile(candidate))
        return openExactly(candidate);
    }
  }
  return openExactly(file);
}

void* findSymbol(LibraryHandle hLibrary, const char* pName)
{
  // dlsym with a null handle would search the whole process instead.
  if (hLibrary == nullptr || pName == nullptr) {
    setLastError(EINVAL, nullptr);
    return nullptr;
  }
  dlerror();
  errno = 0;
  void* pSymbol = dlsym(hLibrary, pName);
  if (pSymbol == nullptr) {
    recordLoaderFailure(errno, "symbol has a null address");
    return nullptr;
  }
  clearLastError();
  return pSymbol;
}

bool closeLibrary(LibraryHandle hLibrary, bool* pbStillLoaded)
{
  if (pbStillLoaded != nullptr)
    *pbStillLoaded = true;
  if (hLibrary == nullptr) {
    setLastError(EINVAL, nullptr);
    return false;
  }
  // Where the loader mapped the library, to look for it among the loaded objects afterwards.
  std::string name;
  ElfW(Addr) base = 0;
  if (pbStillLoaded != nullptr) {
    struct link_map* pMap = nullptr;
    if (dlinfo(hLibrary, RTLD_DI_LINKMAP, &pMap) == 0 && pMap != nullptr && pMap->l_name != nullptr) {
      name = pMap->l_name;
      base = pMap->l_addr;
    }
  }
  dlerror();
  errno = 0;
  if (dlclose(hLibrary) != 0) {
    recordLoaderFailure(errno, "cannot close library");
    return false;
  }
  if (pbStillLoaded != nullptr && !name.empty())
    *pbStillLoaded = isLoaded(name, base);
  clearLastError();
  return true;
}

void pinLibraryContaining(const void* pAddress) noexcept
{
  Dl_info info;
  if (pAddress == nullptr || dladdr(pAddress, &info) == 0 || info.dli_fname == nullptr || info.dli_fname[0] == '\0')
    return;
  // RTLD_NOLOAD: only a library already in the process; RTLD_NODELETE: it stays there after its
  // last closing. The opening is never given up.
  dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  dlerror();  // a refusal leaves nothing behind for the next caller to read
}

std::u16string runtimeLibraryFileName()
{
  Dl_info info;
  if (dladdr(reinterpret_cast<void*>(&runtimeLibraryFileName), &info) == 0 || info.dli_fname == nullptr ||
      info.dli_fname[0] == '\0') {
    setLastError(0, "the loader does not know the runtime library's file");
    return std::u16string();
  }
  std::string name = info.dli_fname;
  // The loader keeps the name it was given; a relative one is made absolute (best effort: from the
  // current directory, which is where it was opened from unless the process has moved since).
  if (name[0] != '/') {
    if (char* pAbsolute = realpath(name.c_str(), nullptr)) {
      name = pAbsolute;
      free(pAbsolute);
    }
  }
  clearLastError();
  return fromUtf8(name.data(), name.size());
}

}  // namespace kvplatform
