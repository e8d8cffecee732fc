#include "module/KvRxSystemServices.h"

#include <string>
#include <string_view>

#include "error/KvError.h"
#include "module/KvModuleErrorContexts.h"
#include "module/KvRxDynamicLinker.h"
#include "module/KvRxModuleNaming.h"
#include "module/KvRxStaticModuleTable.h"
#include "module/KvRxUtf16Text.h"
#include "platform/KvPlatformError.h"
#include "platform/KvPlatformLibrary.h"
#include "platform/KvPlatformRandom.h"
#include "rx/KvRxObjectImpl.h"

namespace {

template <class TContext, class... Args>
KvError errorWith(Args&&... args)
{
  KvSmartPtr<TContext> context = KvRxObjectImpl<TContext>::createObject(std::forward<Args>(args)...);
  return KvError(context.get());
}

bool isSpace(KvChar ch) { return ch == u' ' || (ch >= u'\t' && ch <= u'\r'); }

// The module of the first static table entry named path, or path without its ".kvm"; null when
// none matches or no table is registered.
KvRxModule* staticModuleFor(const KvString& path)
{
  const STATIC_MODULE_DESC* pEntry = kvrxStaticModuleTable();
  if (pEntry == nullptr)
    return nullptr;
  const std::u16string wanted(path.c_str(), static_cast<std::size_t>(path.getLength()));
  const std::u16string extension(kKvRxModuleExtension);
  for (; pEntry->name != nullptr; ++pEntry) {
    const std::u16string name(pEntry->name);
    if (wanted == name || wanted == name + extension)
      return pEntry->entryPoint != nullptr ? pEntry->entryPoint(path) : nullptr;
  }
  return nullptr;
}

}  // namespace

KvString KvRxSystemServices::formatMsg(std::uint32_t code, ...)
{
  va_list args;
  va_start(args, code);
  struct EndList {
    va_list& list;
    ~EndList() { va_end(list); }
  } endList{args};
  return formatMessage(code, &args);
}

KvString KvRxSystemServices::createGuid() { return kvrxFromUtf16(kvplatform::createGuidText()); }

KvRxModule* KvRxSystemServices::loadModule(const KvString& path, bool silent)
{
  const std::u16string_view text(path.c_str(), static_cast<std::size_t>(path.getLength()));
  if (text.find(kKvRxModuleVersionSuffix) != std::u16string_view::npos)
    return loadModuleLib(path, silent);
  // Before the extension of the file name; a "." inside a directory name is no extension, so a
  // name without one gets the suffix at its end.
  const std::size_t dot = text.rfind(u'.');
  const std::size_t separator = text.find_last_of(u"\\/");
  const bool hasExtension =
      dot != std::u16string_view::npos && (separator == std::u16string_view::npos || dot > separator);
  std::u16string versioned(text);
  versioned.insert(hasExtension ? dot : versioned.size(), kKvRxModuleVersionSuffix);
  return loadModuleLib(kvrxFromUtf16(versioned), silent);
}

void KvRxSystemServices::unloadModule(KvRxModule* pModule)
{
  if (pModule == nullptr)
    return;
  void* const hLibrary = pModule->libraryHandle();
  const KvString name = hLibrary != nullptr ? pModule->moduleName() : KvString();
  pModule->deleteModule();
  if (hLibrary == nullptr)
    return;
  // A library that stays mapped after its last closing (its code marked as not unloadable, or
  // unique symbols of its own) keeps running code of a module that is gone; say so.
  bool bStillLoaded = false;
  if (!kvplatform::closeLibrary(hLibrary, &bStillLoaded))
    warning(KvString(u"Module \"") + name + u"\": its library could not be closed: " +
            kvrxFromUtf16(kvplatform::lastErrorText()));
  else if (bStillLoaded)
    warning(KvString(u"Module \"") + name + u"\": its library is still loaded after it was closed");
}

KvString KvRxSystemServices::findModule(const KvString& appName)
{
  int begin = 0;
  int end = appName.getLength();
  while (begin < end && isSpace(appName[begin]))
    ++begin;
  while (end > begin && isSpace(appName[end - 1]))
    --end;
  return KvString(appName.c_str() + begin, end - begin) + kKvRxModuleExtension;
}

void KvRxSystemServices::warning(const KvString&) {}

KvRxModule* KvRxSystemServices::loadModuleLib(const KvString& path, bool silent)
{
  void* hLibrary = kvplatform::openLibrary(path.c_str(), static_cast<std::size_t>(path.getLength()));
  if (hLibrary != nullptr) {
    auto pCreate = reinterpret_cast<KvRxCreateModuleFunc>(kvplatform::findSymbol(hLibrary, "kvrxCreateModuleObject"));
    if (pCreate == nullptr) {
      // Closing would overwrite the record of the missing entry point, which the error reports.
      const kvplatform::LastError missingEntryPoint = kvplatform::saveLastError();
      kvplatform::closeLibrary(hLibrary);
      kvplatform::restoreLastError(missingEntryPoint);
    } else {
      auto pVersion = reinterpret_cast<KvRxGetAPIVersionFunc>(kvplatform::findSymbol(hLibrary, "kvrxGetAPIVersion"));
      const std::uint32_t versionLookupError = kvplatform::lastErrorCode();
      KvRxModule* pModule = pCreate(&hLibrary);
      std::int32_t major = 0, minor = 0, reserved1 = 0, reserved2 = 0;
      if (pModule != nullptr && pVersion != nullptr)
        pVersion(&major, &minor, &reserved1, &reserved2);
      if (pModule != nullptr && pVersion != nullptr && major == kKvRxAPIVersionMajor && minor == kKvRxAPIVersionMinor) {
        kvplatform::clearLastError();
        return pModule;
      }
      if (!silent) {
        KvError error = errorWith<IncompatibleModuleErrorCtx>(path);
        error.attachPreviousError(errorWith<LoadPLXModuleErrorCtx>(path, versionLookupError));
        throw error;
      }
    }
  }
  if (KvRxModule* pModule = staticModuleFor(path))
    return pModule;
  if (!silent)
    throw errorWith<LoadPLXModuleErrorCtx>(path, kvplatform::lastErrorCode());
  return nullptr;
}
