// The smallest useful module: it registers one class and one command while it is loaded.
//
// Built as qxhello_3.05_9.kvm (qxroot_add_module in samples/CMakeLists.txt). docs/modules.md walks
// through it.
#include <QxRoot.h>

#include <cstdio>

// 1. The module's class. The member macros give it a descriptor, so hosts can create it by name.
//    Keep classes with members outside anonymous namespaces.
class QxHelloGreeter : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(QxHelloGreeter);

 public:
  KvString greeting() const { return KvString(u"Hello from the qxhello module"); }
};

KV_RX_DEFINE_CONCRETE(QxHelloGreeter, KvRxObject, "QxHelloGreeter");

namespace {

// 2. A command: it asks the host's user I/O whom to greet and answers on standard output.
void hello(KvEdCommandContext* pContext)
{
  const KvString name =
      pContext->userIO()->getString(KvString(u"Whom shall I greet"), 0, KvString(u"World"), KvString());
  KvCharMapper::ByteArray utf8;
  KvCharMapper::unicodeToUtf8(name.c_str(), name.getLength(), utf8);
  std::printf("Hello, %s! (from the qxhello module's HELLO command)\n", utf8.getPtr());
}

// 3. The module object: register in initApp, unregister in uninitApp, in reverse order.
class HelloModule : public KvRxModule {
 public:
  void initApp() override
  {
    QxHelloGreeter::rxInit();
    kvedRegCmds()->addCommand(KvString(u"QXHELLO"), KvString(u"HELLO"), KvString(u"HALLO"), 0, &hello, nullptr);
  }
  void uninitApp() override
  {
    kvedRegCmds()->removeGroup(KvString(u"QXHELLO"));
    QxHelloGreeter::rxUninit();
  }
};

}  // namespace

// 4. The two entry points, "kvrxCreateModuleObject" and "kvrxGetAPIVersion". KvRxModuleImpl keeps
//    the library handle and counts references the way the linker expects.
KV_RX_DEFINE_MODULE_ENTRY_POINTS(HelloModule, u"qxhello");
