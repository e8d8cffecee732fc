// The record of library files that passed the image check: a file counts as unchanged only while
// every attribute a write moves is the same, and only once its times have settled.
#include <gtest/gtest.h>

#include "platform/KvPlatformCheckedImages.h"

namespace {

using kvplatform::CheckedImages;
using kvplatform::FileIdentity;

constexpr std::int64_t kSecond = 1'000'000'000;

FileIdentity soundFile()
{
  FileIdentity identity;
  identity.device = 2049;
  identity.file = 131'077;
  identity.size = 18'112;
  identity.modifiedNs = 1'700'000'000 * kSecond;
  identity.changedNs = 1'700'000'000 * kSecond + 250;
  return identity;
}

TEST(CheckedImages, AnyChangeOfTheFileIsNoticed)
{
  CheckedImages record;
  const FileIdentity sound = soundFile();
  record.remember(sound, sound.changedNs + 60 * kSecond);
  ASSERT_TRUE(record.holds(sound));
  struct Case {
    const char* name;
    void (*change)(FileIdentity&);
  };
  const Case cases[] = {
      {"another device", [](FileIdentity& f) { ++f.device; }},
      {"another file at the path (renamed over it)", [](FileIdentity& f) { ++f.file; }},
      {"rewritten to another size", [](FileIdentity& f) { f.size -= 1; }},
      {"rewritten, modification time moved", [](FileIdentity& f) { f.modifiedNs += 1; }},
      // A copy that kept the source's modification time: only the change time tells.
      {"rewritten, modification time set back", [](FileIdentity& f) { f.changedNs += 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileIdentity changed = sound;
    c.change(changed);
    EXPECT_FALSE(record.holds(changed));
  }
}

// A file whose times are recent may still be rewritten within the same step of its file system's
// clock, keeping every attribute: it is checked again at each load until it has settled.
TEST(CheckedImages, OnlySettledFilesAreRemembered)
{
  const FileIdentity sound = soundFile();
  const std::int64_t latest = sound.changedNs;
  struct Case {
    const char* name;
    std::int64_t nowNs;
    bool bRemembered;
  };
  const Case cases[] = {
      {"written just now", latest + 1, false},
      {"written within the settling time", latest + CheckedImages::kSettleNs, false},
      {"stamped in the future", latest - 3600 * kSecond, false},
      {"settled", latest + CheckedImages::kSettleNs + 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CheckedImages record;
    record.remember(sound, c.nowNs);
    EXPECT_EQ(record.holds(sound), c.bRemembered);
  }
  // The modification time alone can be the recent one (set forward by a tool).
  CheckedImages record;
  FileIdentity modifiedLater = sound;
  modifiedLater.modifiedNs = latest + 10 * kSecond;
  record.remember(modifiedLater, latest + CheckedImages::kSettleNs + 1);
  EXPECT_FALSE(record.holds(modifiedLater));
}

TEST(CheckedImages, TheOldestEntryGivesWay)
{
  CheckedImages record;
  const FileIdentity first = soundFile();
  const std::int64_t now = first.changedNs + 60 * kSecond;
  record.remember(first, now);
  FileIdentity other = first;
  for (std::size_t i = 0; i < CheckedImages::kCapacity; ++i) {
    ++other.file;
    record.remember(other, now);
  }
  EXPECT_FALSE(record.holds(first));
  EXPECT_TRUE(record.holds(other));
}

}  // namespace
