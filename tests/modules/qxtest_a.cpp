// The module that qxtest_b keeps loaded.
#include "QxModuleEvents.h"
#include "module/KvRxModule.h"

namespace {

// Stateless: both hooks only report an event, so its load and unload can be followed from the
// reported sequence.
class ModuleA : public KvRxModule {
 public:
  void initApp() override { qxtest::reportModuleEvent("qxtest_a", "initApp"); }
  void uninitApp() override { qxtest::reportModuleEvent("qxtest_a", "uninitApp"); }
};

}  // namespace

KV_RX_DEFINE_MODULE_ENTRY_POINTS(ModuleA, u"qxtest_a");
