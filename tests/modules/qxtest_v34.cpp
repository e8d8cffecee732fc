// A module built for API version 3.4, which the loader must refuse.
#include "module/KvRxModule.h"

namespace {

class OldModule : public KvRxModule {
 public:
  void initApp() override {}
  void uninitApp() override {}
};

}  // namespace

extern "C" __attribute__((visibility("default"))) KvRxModule* kvrxCreateModuleObject(void** phLibrary)
{
  return new KvRxModuleImpl<OldModule>(*phLibrary, KvString(u"qxtest_v34"));
}

extern "C" __attribute__((visibility("default"))) void kvrxGetAPIVersion(std::int32_t* pMajor, std::int32_t* pMinor,
                                                                         std::int32_t* pReserved1,
                                                                         std::int32_t* pReserved2)
{
  *pMajor = 3;
  *pMinor = 4;
  *pReserved1 = 0;
  *pReserved2 = 0;
}
