// A module built for API version 3.4, which the loader must refuse. The loader leaves a refused
// module object alone (its layout is not this runtime's to trust), so the one object is static and
// goes with the library.
#include "module/KvRxModule.h"

namespace {

class OldModule : public KvRxModule {
 public:
  explicit OldModule(void* hLibrary) : m_hLibrary(hLibrary) {}
  void addRef() override {}
  void release() override {}
  std::int32_t numRefs() const override { return 0; }
  void* libraryHandle() const override { return m_hLibrary; }
  void deleteModule() override {}
  void initApp() override {}
  void uninitApp() override {}
  KvString moduleName() const override { return KvString(u"qxtest_v34"); }

 private:
  void* m_hLibrary;
};

}  // namespace

extern "C" KVMODULE_API KvRxModule* kvrxCreateModuleObject(void** phLibrary)
{
  static OldModule s_module(*phLibrary);
  return &s_module;
}

extern "C" KVMODULE_API void kvrxGetAPIVersion(std::int32_t* pMajor, std::int32_t* pMinor, std::int32_t* pReserved1,
                                               std::int32_t* pReserved2)
{
  *pMajor = 3;
  *pMinor = 4;
  *pReserved1 = 0;
  *pReserved2 = 0;
}
