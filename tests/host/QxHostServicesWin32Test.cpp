// Sharing on Windows, where CreateFileW enforces the share mode of every opening (Linux has no
// mandatory sharing and ignores it).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "QxTestSupport.h"
#include "host/QxHostServices.h"

namespace {

using qxtest::fromUtf8;

class QxHostServicesWin32 : public ::testing::Test {
 protected:
  void SetUp() override { m_directory = qxtest::makeTempDirectory("qxhostwin"); }
  void TearDown() override { std::filesystem::remove_all(m_directory); }
  KvString path(const char* pName) const { return fromUtf8(m_directory + "/" + pName); }

  std::string m_directory;
  QxHostServices m_services{KvString(u"test host")};
};

TEST_F(QxHostServicesWin32, ShareModesAreEnforcedAndUnknownOnesRefused)
{
  const KvString file = path("shared.bin");
  const std::uint32_t read = KvRxFileAccess::kRead;
  const std::uint32_t write = KvRxFileAccess::kWrite;
  const struct {
    const char* name;
    std::uint32_t firstShare;
    std::uint32_t secondAccess;
    bool bSecondOpens;
  } cases[] = {
      {"deny none lets another reader in", KvRxFileShare::kDenyNone, read, true},
      {"deny reading and writing keeps a reader out", 0x10, read, false},
      {"deny writing lets a reader in", 0x20, read, true},
      {"deny writing keeps a writer out", 0x20, write, false},
      {"the system's read flag keeps a writer out", 1, write, false},
      {"no sharing at all keeps a reader out", 0, read, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KvSmartPtr<KvStreamBuf> first = m_services.createFile(file, write, c.firstShare, KvRxFileCreation::kCreateAlways);
    ASSERT_TRUE(first);
    // The second opening shares everything, so only the first one's share mode can refuse it.
    KvSmartPtr<KvStreamBuf> second =
        m_services.createFile(file, c.secondAccess, KvRxFileShare::kDenyNone, KvRxFileCreation::kOpenExisting);
    EXPECT_EQ(!second.isNull(), c.bSecondOpens);
  }
  EXPECT_FALSE(m_services.createFile(file, read, 0x100, KvRxFileCreation::kOpenExisting))
      << "a share mode CreateFileW does not know";
}

}  // namespace
