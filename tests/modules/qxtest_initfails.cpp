// A module that refuses to load: its initApp throws a KvError.
#include "error/KvError.h"
#include "module/KvRxModule.h"

namespace {

class FailingModule : public KvRxModule {
 public:
  void initApp() override { throw KvError(KvString(u"qxtest_initfails refuses to load")); }
  void uninitApp() override {}
};

}  // namespace

KV_RX_DEFINE_MODULE_ENTRY_POINTS(FailingModule, u"qxtest_initfails");
