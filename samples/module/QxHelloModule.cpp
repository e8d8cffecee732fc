// The smallest useful module: it registers one class while it is loaded.
//
// Built as qxhello_3.05_9.kvm (qx_module in samples/CMakeLists.txt). docs/modules.md walks
// through it.
#include <QxRoot.h>

// 1. The module's class. The member macros give it a descriptor, so hosts can create it by name.
//    Keep classes with members outside anonymous namespaces.
class QxHelloGreeter : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(QxHelloGreeter);

 public:
  KvString greeting() const { return KvString(u"Hello from the qxhello module"); }
};

KV_RX_DEFINE_CONCRETE(QxHelloGreeter, KvRxObject, "QxHelloGreeter");

namespace {

// 2. The module object: register in initApp, unregister in uninitApp, in reverse order.
class HelloModule : public KvRxModule {
 public:
  void initApp() override { QxHelloGreeter::rxInit(); }
  void uninitApp() override { QxHelloGreeter::rxUninit(); }
};

}  // namespace

// 3. The two entry points, "kvrxCreateModuleObject" and "kvrxGetAPIVersion". KvRxModuleImpl keeps
//    the library handle and counts references the way the linker expects.
KV_RX_DEFINE_MODULE_ENTRY_POINTS(HelloModule, u"qxhello");
