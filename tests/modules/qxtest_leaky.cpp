// A module that forgets to unregister its class in uninitApp.
#include "module/KvRxModule.h"

// Outside the anonymous namespace: the member macros define functions a module may not call.
class QxLeakyThing : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(QxLeakyThing);
};

KV_RX_DEFINE_CONCRETE(QxLeakyThing, KvRxObject, "QxLeakyThing");

namespace {

class LeakyModule : public KvRxModule {
 public:
  void initApp() override { QxLeakyThing::rxInit(); }
  void uninitApp() override {}
};

}  // namespace

KV_RX_DEFINE_MODULE_ENTRY_POINTS(LeakyModule, u"qxtest_leaky");
