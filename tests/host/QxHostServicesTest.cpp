#include "host/QxHostServices.h"

#include <gtest/gtest.h>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "QxTestSupport.h"
#include "QxTestSystem.h"
#include "error/KvError.h"
#include "host/QxTerminateHandler.h"
#include "module/KvRxSystemServices.h"

namespace {

using qxtest::codeOf;
using qxtest::fromUtf8;

class QxHostServicesTest : public ::testing::Test {
 protected:
  void SetUp() override { directory = qxtest::makeTempDirectory("qxhost"); }
  void TearDown() override { std::filesystem::remove_all(directory); }
  KvString path(const char* name) const { return fromUtf8(directory + "/" + name); }

  KvSmartPtr<KvStreamBuf> open(const KvString& file, std::uint32_t access, std::uint32_t creation)
  {
    return services.createFile(file, access, KvRxFileShare::kDenyNone, creation);
  }

  std::string directory;
  QxHostServices services{KvString(u"test host")};
};

TEST_F(QxHostServicesTest, FilesAreStreamsThatWriteReadSeekAndTruncate)
{
  const KvString file = path("data.bin");
  {
    KvSmartPtr<KvStreamBuf> out = open(file, KvRxFileAccess::kWrite, KvRxFileCreation::kCreateNew);
    ASSERT_FALSE(out.isNull());
    out->putBytes("hello world", 11);
    out->putByte('!');
    EXPECT_EQ(out->fileName(), file);
    EXPECT_EQ(open(file, KvRxFileAccess::kWrite, KvRxFileCreation::kCreateNew).isNull(), true);  // exists now
  }
  KvSmartPtr<KvStreamBuf> in =
      open(file, KvRxFileAccess::kRead | KvRxFileAccess::kWrite, KvRxFileCreation::kOpenExisting);
  ASSERT_FALSE(in.isNull());
  EXPECT_EQ(in->length(), 12u);
  char text[6] = {};
  in->getBytes(text, 5);
  EXPECT_STREQ(text, "hello");
  EXPECT_EQ(in->seek(-1, KvDb::kSeekFromEnd), 11u);
  EXPECT_EQ(in->getByte(), '!');
  EXPECT_TRUE(in->isEof());
  EXPECT_EQ(codeOf([&] { in->getByte(); }), eEndOfFile);
  in->seek(5, KvDb::kSeekFromStart);
  EXPECT_EQ(codeOf([&] { in->getBytes(text, 20); }), eEndOfFile);
  EXPECT_EQ(in->tell(), 5u);  // nothing consumed by the failed read
  in->truncate();
  EXPECT_EQ(in->length(), 5u);
  EXPECT_EQ(services.getFileSize(file), 5);
  EXPECT_EQ(codeOf([&] { in->seek(0, static_cast<KvDb::FilerSeekType>(7)); }), eInvalidInput);
}

TEST_F(QxHostServicesTest, CreationDispositionsAndRefusals)
{
  const KvString file = path("modes.txt");
  EXPECT_TRUE(open(file, KvRxFileAccess::kRead, KvRxFileCreation::kOpenExisting).isNull());  // missing
  EXPECT_TRUE(open(file, KvRxFileAccess::kRead, KvRxFileCreation::kCreateAlways).isNull());  // create needs write
  EXPECT_FALSE(open(file, KvRxFileAccess::kWrite, KvRxFileCreation::kOpenAlways).isNull());
  open(file, KvRxFileAccess::kWrite, KvRxFileCreation::kCreateAlways)->putBytes("abc", 3);
  EXPECT_EQ(services.getFileSize(file), 3);
  EXPECT_FALSE(open(file, KvRxFileAccess::kWrite, KvRxFileCreation::kTruncateExisting).isNull());
  EXPECT_EQ(services.getFileSize(file), 0);
  EXPECT_TRUE(open(file, 0, KvRxFileCreation::kOpenExisting).isNull());  // no access asked
  EXPECT_TRUE(open(file, KvRxFileAccess::kRead, 99).isNull());           // no such disposition
  EXPECT_TRUE(open(fromUtf8(directory), KvRxFileAccess::kRead, KvRxFileCreation::kOpenExisting).isNull());
  EXPECT_TRUE(open(KvString(u"a\0b", 3), KvRxFileAccess::kRead, KvRxFileCreation::kOpenExisting).isNull());
  EXPECT_TRUE(open(KvString(), KvRxFileAccess::kRead, KvRxFileCreation::kOpenExisting).isNull());
}

TEST_F(QxHostServicesTest, FileQueries)
{
  const KvString file = path("query.txt");
  EXPECT_FALSE(services.accessFile(file, 0));
  EXPECT_EQ(services.getFileSize(file), -1);
  EXPECT_EQ(services.getFileMTime(file), -1);
  EXPECT_EQ(services.getFileCTime(file), -1);
  open(file, KvRxFileAccess::kWrite, KvRxFileCreation::kCreateNew)->putBytes("12345", 5);
  EXPECT_TRUE(services.accessFile(file, KvRxFileAccess::kRead | KvRxFileAccess::kWrite));
  EXPECT_EQ(services.getFileSize(file), 5);
  const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
  EXPECT_NEAR(static_cast<double>(services.getFileMTime(file)), static_cast<double>(now), 60.0);
  EXPECT_NEAR(static_cast<double>(services.getFileCTime(file)), static_cast<double>(now), 60.0);
  EXPECT_EQ(services.findFile(file), file);
  EXPECT_TRUE(services.findFile(path("missing")).isEmpty());
  EXPECT_TRUE(services.findFile(KvString()).isEmpty());
  const KvString home = services.installationPath();
  EXPECT_TRUE(qxtest::isDirectorySeparator(static_cast<char>(home[home.getLength() - 1]))) << qxtest::utf8(home);
}

TEST_F(QxHostServicesTest, EveryCodeHasAnEnglishTextAndArgumentsAreSubstituted)
{
  for (std::uint32_t code : {0u,  4u,  5u,  9u,  20u,  26u,  27u,  28u,  35u,  38u,  39u,  46u,  48u,  50u,
                             57u, 62u, 63u, 68u, 145u, 254u, 298u, 299u, 309u, 313u, 793u, 794u, 795u, 806u}) {
    const KvString text = QxHostServices::messageText(code);
    EXPECT_FALSE(text.isEmpty()) << code;
    EXPECT_EQ(text.find(u"Unknown"), -1) << code;
  }
  EXPECT_EQ(QxHostServices::messageText(12345), KvString(u"Unknown error 12345"));
  EXPECT_EQ(services.formatMsg(eIncompatibleModule, u"/x/m.kvm"), KvString(u"/x/m.kvm is not a compatible module"));
  EXPECT_EQ(services.formatMsg(eModuleUnloadError, u"geo", u"it is locked"),
            KvString(u"Module geo cannot be unloaded: it is locked"));
  EXPECT_EQ(services.formatMsg(eNotThatKindOfClassMessage, u"Circle", u"Text"),
            KvString(u"Object of class Circle is not of class Text"));
  EXPECT_EQ(services.formatMessage(eInputCancelled), KvString(u"Input cancelled"));
  EXPECT_EQ(services.productName(), KvString(u"test host"));
}

TEST_F(QxHostServicesTest, WarningsGoToStandardError)
{
  ::testing::internal::CaptureStderr();
  services.warning(KvString(u"disk nearly full: 5% left"));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "test host: warning: disk nearly full: 5% left\n");
}

}  // namespace

// A KvError that reaches std::terminate is described on standard error before the previous
// handler (the default one aborts) runs.
TEST(QxTerminateHandlerDeathTest, AnUncaughtKvErrorPrintsItsDescription)
{
  const auto escape = [](const KvError& error) {
    qxInstallTerminateHandler();
    qxInstallTerminateHandler();  // a second call keeps the first one's previous handler
    try {
      throw error;
    } catch (...) {
      std::terminate();
    }
  };
  EXPECT_DEATH(escape(KvError(fromUtf8("caf\xC3\xA9 is closed"))),
               "terminate: uncaught KvError 313: caf\xC3\xA9 is closed\n(.|\n)*KvError");
  EXPECT_DEATH(escape(KvError(nullptr)), "terminate: uncaught KvError without context");
  // Without a current KvError the handler adds nothing.
  EXPECT_DEATH(
      [] {
        qxInstallTerminateHandler();
        std::terminate();
      }(),
      "^terminate called without an active exception");
}
