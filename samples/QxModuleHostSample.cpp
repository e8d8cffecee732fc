// A host that initialises the runtime, loads the sample module, creates its class by name and
// shuts down again. Run it from the build tree: it finds the module in the module directory.
#include <QxRoot.h>

#include <cstdio>
#include <string>

namespace {

std::string narrow(const KvString& text)
{
  std::string out;
  for (const KvChar* p = text.c_str(); *p != 0; ++p)
    out += *p < 0x80 ? static_cast<char>(*p) : '?';
  return out;
}

// Every host implements the pure operations; this one has no files and plain message texts.
class SampleHost : public KvRxSystemServices {
 public:
  void addRef() override {}
  void release() override {}
  KvSmartPtr<KvStreamBuf> createFile(const KvString&, std::uint32_t, std::uint32_t, std::uint32_t) override
  {
    return KvSmartPtr<KvStreamBuf>();
  }
  bool accessFile(const KvString&, std::uint32_t) override { return false; }
  std::int64_t getFileCTime(const KvString&) override { return -1; }
  std::int64_t getFileMTime(const KvString&) override { return -1; }
  std::int64_t getFileSize(const KvString&) override { return -1; }
  KvString formatMessage(std::uint32_t, va_list*) override { return KvString(u"(no message texts in this host)"); }
  KvString installationPath() override { return KvString(); }
  KvString findFile(const KvString&) override { return KvString(); }
  KvString productName() override { return KvString(u"QX module host sample"); }
  void warning(const KvString& message) override { std::printf("warning: %s\n", narrow(message).c_str()); }
};

}  // namespace

int main()
{
  SampleHost host;
  kvrxInitialize(&host);
  try {
    KvRxModulePtr module = kvrxDynamicLinker()->loadModule(KvString(u"" QX_SAMPLE_MODULE_DIR "/qxhello.kvm"), false);
    std::printf("loaded %s; modules in the table: %d\n", narrow(module->moduleName()).c_str(),
                kvrxDynamicLinker()->numModules());
    KvRxObjectPtr greeter = kvrxCreateObject(KvString(u"QxHelloGreeter"));
    std::printf("created an object of class %s\n", narrow(greeter->isA()->name()).c_str());
    greeter.release();
    module.release();  // unlocks the module
    std::printf("unloaded: %s\n", kvrxDynamicLinker()->unloadModule(KvString(u"qxhello")) ? "yes" : "no");
  } catch (const KvError& error) {
    std::printf("error %d\n", static_cast<int>(error.code()));
  }
  kvrxUninitialize();
  return 0;
}
