// A module that holds a reference to qxtest_a from its initApp to its uninitApp, so that qxtest_a
// cannot be unloaded before it.
#include "QxModuleEvents.h"
#include "module/KvRxDynamicLinker.h"

namespace {

class ModuleB : public KvRxModule {
 public:
  void initApp() override
  {
    m_moduleA = kvrxDynamicLinker()->loadModule(KvString(u"" QX_TEST_MODULE_DIR "/qxtest_a.kvm"), false);
    qxtest::reportModuleEvent("qxtest_b", "initApp");
  }
  void uninitApp() override
  {
    m_moduleA.release();
    qxtest::reportModuleEvent("qxtest_b", "uninitApp");
  }

 private:
  KvRxModulePtr m_moduleA;
};

}  // namespace

KV_RX_DEFINE_MODULE_ENTRY_POINTS(ModuleB, u"qxtest_b");
