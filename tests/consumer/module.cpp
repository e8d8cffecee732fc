// A module built outside the tree with qxroot_add_module: one class while it is loaded.
#include <QxRoot.h>

class QxConsumerGreeter : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(QxConsumerGreeter);
};

KV_RX_DEFINE_CONCRETE(QxConsumerGreeter, KvRxObject, "QxConsumerGreeter");

// Not an entry point: the module's hidden visibility keeps it out of the dynamic symbol table.
int qxConsumerModuleHelper() { return 1; }

namespace {

class ConsumerModule : public KvRxModule {
 public:
  void initApp() override { QxConsumerGreeter::rxInit(); }
  void uninitApp() override { QxConsumerGreeter::rxUninit(); }
};

}  // namespace

KV_RX_DEFINE_MODULE_ENTRY_POINTS(ConsumerModule, u"qxconsumer");
