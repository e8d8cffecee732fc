// A well-behaved module: registers its class in initApp and unregisters it in uninitApp.
#include "QxModuleEvents.h"
#include "module/KvRxModule.h"

// Outside the anonymous namespace: the member macros define functions a module may not call.
class QxGoodThing : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(QxGoodThing);
};

KV_RX_DEFINE_CONCRETE(QxGoodThing, KvRxObject, "QxGoodThing");

namespace {

class GoodModule : public KvRxModule {
 public:
  void initApp() override
  {
    QxGoodThing::rxInit();
    qxtest::reportModuleEvent("qxtest_good", "initApp");
  }
  void uninitApp() override
  {
    QxGoodThing::rxUninit();
    qxtest::reportModuleEvent("qxtest_good", "uninitApp");
  }
};

}  // namespace

KV_RX_DEFINE_MODULE_ENTRY_POINTS(GoodModule, u"qxtest_good");
