// The module that the load and unload benchmark cycles: it does nothing in initApp and uninitApp.
#include "module/KvRxModule.h"

namespace {

class BenchModule : public KvRxModule {
 public:
  void initApp() override {}
  void uninitApp() override {}
};

}  // namespace

KV_RX_DEFINE_MODULE_ENTRY_POINTS(BenchModule, u"qxbench_module");
