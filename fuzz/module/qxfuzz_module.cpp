// The module that the module_file target damages: it registers a class in initApp and removes it
// in uninitApp, so that a load that succeeds runs real module code both ways.
#include "module/KvRxModule.h"

class QxFuzzThing : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(QxFuzzThing);
};

KV_RX_DEFINE_CONCRETE(QxFuzzThing, KvRxObject, "QxFuzzThing");

namespace {

class FuzzModule : public KvRxModule {
 public:
  void initApp() override { QxFuzzThing::rxInit(); }
  void uninitApp() override { QxFuzzThing::rxUninit(); }
};

}  // namespace

KV_RX_DEFINE_MODULE_ENTRY_POINTS(FuzzModule, u"qxfuzz_module");
