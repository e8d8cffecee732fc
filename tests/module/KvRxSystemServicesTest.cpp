/*
 * Exercises the host services that turn a module name into a module object, along with message
 * formatting, GUID texts and the test host's files. A name first gets its extension, the default
 * load then inserts the suffix, and the library loader opens the resulting path, with a table of
 * static modules to fall back on. Load failures are checked through the silent flag, which gives
 * null, and without it, where the context of the thrown error carries the path and the system
 * error code. The static table is global to the process, so tests install it through a scoped
 * object.
 */
#include <gtest/gtest.h>

#include <string>

#include "QxTestHost.h"
#include "QxTestSupport.h"
#include "error/KvError.h"
#include "module/KvModuleErrorContexts.h"
#include "module/KvRxDynamicLinker.h"
#include "module/KvRxSystemServices.h"
#include "stream/KvStreamBuf.h"

namespace {

using qxtest::modulePath;
using qxtest::utf8;

using qxtest::errorOf;

// Gives null for a null context as well as for one of another type, so callers assert on the
// result before reading from it.
const LoadPLXModuleErrorCtx* loadError(const KvErrorContext* pContext)
{
  return dynamic_cast<const LoadPLXModuleErrorCtx*>(pContext);
}

bool contains(const KvString& text, const std::string& part) { return utf8(text).find(part) != std::string::npos; }

// A static module: no library handle, destroyed by deleteModule.
class StaticModule : public KvRxModuleImpl<KvRxModule> {
 public:
  explicit StaticModule(const KvString& name) : KvRxModuleImpl<KvRxModule>(nullptr, name) {}
  void initApp() override {}
  void uninitApp() override {}
};

// Written by makeStaticModule on each call and never reset, so it is only meaningful right after a
// load that went through that factory.
KvString g_lastStaticRequest;
KvRxModule* makeStaticModule(const KvString& requested)
{
  g_lastStaticRequest = requested;
  return new StaticModule(KvString(u"static"));
}
KvRxModule* makeOtherStaticModule(const KvString&) { return new StaticModule(KvString(u"other")); }

// Installs a static module table for one test.
class StaticTable {
 public:
  explicit StaticTable(std::initializer_list<STATIC_MODULE_DESC> entries) : m_entries(entries)
  {
    // Only a pointer is handed over, without a count, so the null pair marks where the table ends.
    // It has to be added before data() is taken, because growing the vector can move the entries.
    m_entries.push_back({nullptr, nullptr});
    kvrxInitStaticModuleMap(m_entries.data());
  }
  // Runs before m_entries is destroyed, so the global table never points at freed entries.
  ~StaticTable() { kvrxInitStaticModuleMap(nullptr); }

 private:
  std::vector<STATIC_MODULE_DESC> m_entries;
};

TEST(KvRxSystemServices, FindModuleTrimsAndAlwaysAppendsTheExtension)
{
  qxtest::TestHost host;
  EXPECT_EQ(host.findModule(KvString(u" foo ")), KvString(u"foo.kvm"));
  EXPECT_EQ(host.findModule(KvString(u"\tfoo\r\n")), KvString(u"foo.kvm"));
  // An extension already present is not recognised: foo.kvm becomes foo.kvm.kvm, so callers pass
  // the bare name.
  EXPECT_EQ(host.findModule(KvString(u"foo.kvm")), KvString(u"foo.kvm.kvm"));
  EXPECT_EQ(host.findModule(KvString(u"   ")), KvString(u".kvm"));
}

TEST(KvRxSystemServices, FormatMsgPassesItsArgumentsAsOneList)
{
  qxtest::TestHost host;
  EXPECT_EQ(host.formatMsg(eIncompatibleModule, u"D:\\m\\foo.kvm"),
            KvString(u"Module D:\\m\\foo.kvm is not compatible with this runtime"));
  EXPECT_EQ(host.formatMsg(eModuleUnloadError, u"foo.kvm", u"it broke"),
            KvString(u"Module foo.kvm could not be unloaded cleanly: it broke"));
  // The returned text does not matter here; the call is made for the record it leaves in
  // formatCalls().
  host.formatMsg(5);
  const std::vector<qxtest::TestHost::FormatCall> calls = host.formatCalls();
  ASSERT_EQ(calls.size(), 3u);
  // The numeric value of eIncompatibleModule, which the message file in the next test uses as its
  // key.
  EXPECT_EQ(calls[0].code, 793u);
  EXPECT_TRUE(calls[0].bWithArguments);
  ASSERT_EQ(calls[0].arguments.size(), 1u);
  EXPECT_EQ(calls[0].arguments[0], KvString(u"D:\\m\\foo.kvm"));
  EXPECT_EQ(calls[1].arguments.size(), 2u);
  EXPECT_TRUE(calls[2].bWithArguments) << "a list is passed even when it holds nothing";
}

// The test host that later suites share opens files on disk as streams and reads message texts
// from a file.
TEST(KvRxSystemServices, TestHostFilesAndMessages)
{
  qxtest::TestHost host;
  const std::string file = testing::TempDir() + "qx_test_host_file.txt";
  const KvString name = qxtest::fromUtf8(file);
  {
    // The inner block releases the writing stream before the file is opened again for reading.
    KvSmartPtr<KvStreamBuf> out = host.createFile(name, KvRxFileAccess::kWrite, 0, KvRxFileCreation::kCreateAlways);
    ASSERT_TRUE(out);
    // One message per line, as code, tab and text. The first line has 10 bytes and the second 18,
    // which gives the 28 that the length checks expect.
    out->putBytes("5\tFive %s\n793\tOld module %s\n", 28);
  }
  KvSmartPtr<KvStreamBuf> in =
      host.createFile(name, KvRxFileAccess::kRead, KvRxFileShare::kDenyNone, KvRxFileCreation::kOpenExisting);
  ASSERT_TRUE(in);
  EXPECT_EQ(in->length(), 28u);
  EXPECT_EQ(in->getByte(), '5');
  // The file ends in "%s" and a newline, so two bytes back from the end is offset 26, the letter
  // s.
  in->seek(-2, KvDb::kSeekFromEnd);
  EXPECT_EQ(in->getByte(), 's');
  EXPECT_EQ(in->fileName(), name);
  EXPECT_EQ(host.getFileSize(name), 28);
  EXPECT_FALSE(host.createFile(name, KvRxFileAccess::kRead, 0, KvRxFileCreation::kCreateNew)) << "mode not offered";
  EXPECT_FALSE(host.createFile(name + u".missing", KvRxFileAccess::kRead, 0, KvRxFileCreation::kOpenExisting));

  ASSERT_TRUE(host.loadMessages(file));
  EXPECT_EQ(host.formatMsg(5, u"x"), KvString(u"Five x"));
  EXPECT_EQ(host.formatMessage(5, nullptr), KvString(u"Five %s")) << "no list: the bare text";
  EXPECT_EQ(host.formatMsg(793, u"m"), KvString(u"Old module m"));
  // The file has no line for code 6, so the host falls back to a text made from the number.
  EXPECT_EQ(host.formatMessage(6, nullptr), KvString(u"Message 6"));
}

TEST(KvRxSystemServices, CreateGuidGivesNewBracedTexts)
{
  qxtest::TestHost host;
  const KvString a = host.createGuid();
  const KvString b = host.createGuid();
  // A GUID text has 36 characters, and the two braces make it 38, which puts the closing one at
  // index 37.
  ASSERT_EQ(a.getLength(), 38);
  EXPECT_EQ(a[0], u'{');
  EXPECT_EQ(a[37], u'}');
  EXPECT_NE(a, b);
}

TEST(KvRxSystemServices, DefaultLoadModuleInsertsTheSuffixBeforeTheExtension)
{
  qxtest::TestHost host;
  struct Case {
    const char16_t* path;
    const char16_t* loaded;
  };
  // The suffix goes in before the extension and is not added twice. In the last row the only dot
  // belongs to a directory, so it does not count as an extension and the suffix goes at the very
  // end.
  const Case cases[] = {
      {u"D:\\m\\foo.kvm", u"D:\\m\\foo_3.05_9.kvm"},
      {u"/no/such/foo_3.05_9.kvm", u"/no/such/foo_3.05_9.kvm"},
      {u"/no/such/foo_3.05_9", u"/no/such/foo_3.05_9"},
      {u"/no/such.dir/foo", u"/no/such.dir/foo_3.05_9"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(host.loadModule(KvString(c.path), true), nullptr);
    const KvError error = errorOf([&] { host.loadModule(KvString(c.path), false); });
    const LoadPLXModuleErrorCtx* pContext = loadError(error.context());
    ASSERT_NE(pContext, nullptr);
    // The error names the path that was really tried, with the suffix, not the one the caller
    // passed.
    EXPECT_EQ(pContext->path(), KvString(c.loaded));
    EXPECT_EQ(error.code(), eGeneralError);
    EXPECT_NE(pContext->systemErrorCode(), 0u) << "the loader's failure is kept";
    EXPECT_TRUE(contains(pContext->description(), utf8(KvString(c.loaded))));
  }
}

TEST(KvRxSystemServices, LoadsAndUnloadsARealModuleLibrary)
{
  qxtest::TestHost host;
  KvRxModule* pModule = KvRxSystemServices::loadModuleLib(modulePath("qxtest_good"), false);
  ASSERT_NE(pModule, nullptr);
  EXPECT_EQ(pModule->moduleName(), KvString(u"qxtest_good"));
  EXPECT_NE(pModule->libraryHandle(), nullptr);
  // The loader returns a raw pointer that nobody has counted yet, so the test itself must give the
  // module back through unloadModule.
  EXPECT_EQ(pModule->numRefs(), 0);
  host.unloadModule(pModule);
  EXPECT_TRUE(host.warnings().empty()) << (host.warnings().empty() ? "" : utf8(host.warnings()[0]));
}

TEST(KvRxSystemServices, LibraryWithoutCreateEntryPointIsNotAModule)
{
  const KvString path = modulePath("qxtest_nocreate");
  EXPECT_EQ(KvRxSystemServices::loadModuleLib(path, true), nullptr);
  const KvError error = errorOf([&] { KvRxSystemServices::loadModuleLib(path, false); });
  const LoadPLXModuleErrorCtx* pContext = loadError(error.context());
  ASSERT_NE(pContext, nullptr);
  EXPECT_NE(pContext->systemErrorCode(), 0u);
  // The lookup's failure, not the clean closing of the library, is what the error reports.
  EXPECT_TRUE(contains(pContext->description(), "kvrxCreateModuleObject")) << utf8(pContext->description());
  EXPECT_EQ(pContext->getPreviousError(), nullptr);
}

TEST(KvRxSystemServices, OtherApiVersionIsIncompatible)
{
  qxtest::RuntimeScope runtime;  // the incompatible-module text comes from the host
  const KvString path = modulePath("qxtest_v34");
  const KvError error = errorOf([&] { KvRxSystemServices::loadModuleLib(path, false); });
  const auto* pContext = dynamic_cast<const IncompatibleModuleErrorCtx*>(error.context());
  ASSERT_NE(pContext, nullptr);
  EXPECT_EQ(error.code(), eGeneralError);
  EXPECT_EQ(pContext->path(), path);
  EXPECT_EQ(pContext->description(), KvString(u"Module ") + path + u" is not compatible with this runtime");
  const LoadPLXModuleErrorCtx* pPrevious = loadError(pContext->getPreviousError());
  ASSERT_NE(pPrevious, nullptr) << "the load error is attached";
  EXPECT_EQ(pPrevious->path(), path);
  EXPECT_EQ(pPrevious->systemErrorCode(), 0u) << "the last library call succeeded";
  // The context's own description holds just its message, as the exact comparison above shows; the
  // error's description also includes the chained load error.
  EXPECT_TRUE(contains(error.description(), "Previous error"));

  // Silent: the static table is tried next.
  EXPECT_EQ(KvRxSystemServices::loadModuleLib(path, true), nullptr);
  // Drops the four characters of ".kvm", so that the entry matches the path by name plus
  // extension. The string is declared before the table and therefore outlives the pointer stored
  // in it.
  const std::u16string withoutExtension(path.c_str(), static_cast<std::size_t>(path.getLength() - 4));
  StaticTable table({{withoutExtension.c_str(), &makeStaticModule}});
  KvRxModule* pModule = KvRxSystemServices::loadModuleLib(path, true);
  ASSERT_NE(pModule, nullptr);
  EXPECT_EQ(pModule->moduleName(), KvString(u"static"));
  // The factory is given the full requested path, not the shorter name in the table entry.
  EXPECT_EQ(g_lastStaticRequest, path);
  pModule->deleteModule();
}

TEST(KvRxSystemServices, StaticTableMatchesNameOrNamePlusKvmExactly)
{
  StaticTable table({{u"foo_3.05_9", &makeStaticModule}, {u"foo_3.05_9", &makeOtherStaticModule}});
  qxtest::TestHost host;
  struct Case {
    const char16_t* path;
    bool bFound;
  };
  // The comparison covers the whole path: a different case, a second extension or a leading
  // directory each prevent a match.
  const Case cases[] = {
      {u"foo_3.05_9.kvm", true},  {u"foo_3.05_9", true},          {u"Foo_3.05_9.kvm", false},
      {u"foo_3.05_9.KVM", false}, {u"foo_3.05_9.kvm.kvm", false}, {u"x/foo_3.05_9.kvm", false},
  };
  for (const Case& c : cases) {
    KvRxModule* pModule = KvRxSystemServices::loadModuleLib(KvString(c.path), true);
    EXPECT_EQ(pModule != nullptr, c.bFound) << utf8(KvString(c.path));
    if (pModule != nullptr) {
      EXPECT_EQ(pModule->moduleName(), KvString(u"static")) << "the first matching entry";
      EXPECT_EQ(pModule->libraryHandle(), nullptr);
      host.unloadModule(pModule);  // no library: only the object goes
    }
  }
  // The default loadModule names the file first: foo.kvm becomes foo_3.05_9.kvm.
  KvRxModule* pModule = host.loadModule(KvString(u"foo.kvm"), true);
  ASSERT_NE(pModule, nullptr);
  pModule->deleteModule();
}

TEST(KvRxSystemServices, ServicesNeedTheRuntime)
{
  // No RuntimeScope is opened here, so the test counts on the runtime being down when it starts.
  EXPECT_EQ(errorOf([] { kvrxSystemServices(); }).code(), eRuntimeNotInitialized);
}

}  // namespace
