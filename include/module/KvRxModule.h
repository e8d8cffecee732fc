/// \file
/// A module library exports two extern "C" entry points (see KvRxModuleEntryPoints below); the
/// first creates the library's module object. The dynamic linker calls initApp once when it
/// records the module and uninitApp once when it unloads it; in between, classes, commands and
/// services the module registered in initApp exist, and uninitApp must remove every one of them.
///
/// Reference counting has a meaning of its own here. Every load through the linker takes one
/// reference for its caller; numRefs reports how many are outstanding, 0 when none, and a module
/// with references is locked: the linker refuses to unload it. Dropping the last reference must not
/// destroy the module. Destruction is deleteModule's job, which the linker's unload reaches.
/// KvRxModule counts by itself, in the runtime's code: once the count reaches 0 another thread may
/// unload the module and unmap its library, so the last release must not return through the
/// module's own code. A module that counts in its own code (overriding the three) takes that risk
/// on. KvRxModuleImpl (below) does the rest; derive from it unless you need something else.
#pragma once

#include <atomic>
#include <cstdint>

#include "rx/KvRxClassMembers.h"
#include "rx/KvRxObject.h"
#include "text/KvString.h"

/// The object that stands for one loaded module.
class KVROOT_API KvRxModule : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvRxModule);

  /// The library handle the create entry point received; null for a static module.
  virtual void* libraryHandle() const = 0;
  /// Destroys the module object.
  virtual void deleteModule() = 0;
  /// The module's start-up: register classes, commands, services. A KvError refuses the load.
  virtual void initApp() = 0;
  /// The reverse of initApp. A KvError is reported as a warning and the unload goes on.
  virtual void uninitApp() = 0;
  /// The module's name, a bare name or a path; the linker keys its table on
  /// kvrxGetModuleName(moduleName()).
  virtual KvString moduleName() const = 0;

  /// Takes one of the linker's references (see above); counted in the runtime's code.
  void addRef() override;
  /// Gives one back; never destroys the module.
  void release() override;
  /// The references outstanding; 0 when the module may be unloaded.
  std::int32_t numRefs() const override;

 protected:
  KvRxModule() = default;

 private:
  std::atomic<std::int32_t> m_nRefs{0};
};

/// An owning pointer to a module.
typedef KvSmartPtr<KvRxModule> KvRxModulePtr;

/// The entry points of a module library, looked up by these exact names:
/// \verbatim
///   extern "C" KvRxModule* kvrxCreateModuleObject(void** phLibrary);
///       Creates the module object; *phLibrary is the library's handle, to be returned by
///       libraryHandle().
///   extern "C" void kvrxGetAPIVersion(std::int32_t* pMajor, std::int32_t* pMinor,
///                                     std::int32_t* pReserved1, std::int32_t* pReserved2);
///       Sets *pMajor to 3 and *pMinor to 5 (kKvRxAPIVersionMajor/Minor); the loader refuses every
///       other version and ignores the two reserved numbers.
/// \endverbatim
/// KV_RX_DEFINE_MODULE_ENTRY_POINTS(T, name) defines both: the module object is a
/// KvRxModuleImpl<T> made with the library handle and the module name name (a u"" literal), for a
/// module class T derived from KvRxModule that implements initApp and uninitApp.
///@{
/// The types of the two entry points.
typedef KvRxModule* (*KvRxCreateModuleFunc)(void** ppLibrary);
typedef void (*KvRxGetAPIVersionFunc)(std::int32_t* pMajor, std::int32_t* pMinor, std::int32_t* pReserved1,
                                      std::int32_t* pReserved2);
///@}
///@{
/// The module API version this library implements.
constexpr std::int32_t kKvRxAPIVersionMajor = 3;
constexpr std::int32_t kKvRxAPIVersionMinor = 5;
///@}

/// The usual module: counts through KvRxModule, keeps the library handle, destroys itself in
/// deleteModule, and names itself by the text it was given. T is the module's own class, derived
/// from KvRxModule, which implements initApp, uninitApp (and may override anything else).
template <class T>
class KvRxModuleImpl : public T {
 public:
  /// A module of the library hLibrary, named name.
  KvRxModuleImpl(void* hLibrary, const KvString& name) : m_hLibrary(hLibrary), m_name(name) {}

  ///@{
  /// libraryHandle and moduleName give what the constructor was given; deleteModule destroys the
  /// object.
  void* libraryHandle() const override { return m_hLibrary; }
  void deleteModule() override { delete this; }
  KvString moduleName() const override { return m_name; }
  ///@}

 private:
  void* m_hLibrary;
  KvString m_name;
};

/// Defines the two entry points of a module library for ModuleClass, named ModuleNameText (a u"" literal).
// The class is a template argument, which parentheses would break.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define KV_RX_DEFINE_MODULE_ENTRY_POINTS(ModuleClass, ModuleNameText)                                                  \
  extern "C" KVMODULE_API KvRxModule* kvrxCreateModuleObject(void** phLibrary)                                         \
  {                                                                                                                    \
    return new KvRxModuleImpl<ModuleClass>(phLibrary != nullptr ? *phLibrary : nullptr, KvString(ModuleNameText));     \
  }                                                                                                                    \
  extern "C" KVMODULE_API void kvrxGetAPIVersion(std::int32_t* pMajor, std::int32_t* pMinor, std::int32_t* pReserved1, \
                                                 std::int32_t* pReserved2)                                             \
  {                                                                                                                    \
    *pMajor = kKvRxAPIVersionMajor;                                                                                    \
    *pMinor = kKvRxAPIVersionMinor;                                                                                    \
    *pReserved1 = 0;                                                                                                   \
    *pReserved2 = 0;                                                                                                   \
  }                                                                                                                    \
  static_assert(true, "")
// NOLINTEND(bugprone-macro-parentheses)
