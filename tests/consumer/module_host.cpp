// Loads the out-of-tree module by its bare name, as hosts do: the linker must find
// qxconsumer<suffix>.kvm in a directory of PATH, and see only the module's entry points.
#include <QxRoot.h>
#include <dlfcn.h>
#include <host/QxHostServices.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main()
{
  const std::string file = std::string(QX_CONSUMER_MODULE_DIR) + "/qxconsumer" QXROOT_VERSION_SUFFIX ".kvm";
  void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr)
    return 1;
  const bool entryVisible = ::dlsym(handle, "kvrxCreateModuleObject") != nullptr;
  const bool helperHidden = ::dlsym(handle, "_Z22qxConsumerModuleHelperv") == nullptr;
  ::dlclose(handle);
  if (!entryVisible || !helperHidden)
    return 2;

  const char* path = std::getenv("PATH");
  ::setenv("PATH", (std::string(QX_CONSUMER_MODULE_DIR) + ":" + (path != nullptr ? path : "")).c_str(), 1);
  QxHostServices services(u"module consumer");
  if (!kvrxInitialize(&services))
    return 3;
  int rc = 0;
  try {
    KvRxModulePtr module = kvrxDynamicLinker()->loadModule(KvString(u"qxconsumer"), false);
    if (kvrxCreateObject(KvString(u"QxConsumerGreeter")).get() == nullptr)
      rc = 4;
    module.release();
    if (!kvrxDynamicLinker()->unloadModule(KvString(u"qxconsumer")))
      rc = 5;
  } catch (const KvError&) {
    rc = 6;
  }
  kvrxUninitialize();
  if (rc == 0)
    std::puts("module consumer: OK");
  return rc;
}
