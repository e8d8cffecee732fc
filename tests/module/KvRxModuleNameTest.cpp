#include <gtest/gtest.h>

#include "QxTestSupport.h"
#include "module/KvRxDynamicLinker.h"

namespace {

struct NamingCase {
  const char16_t* name;
  const char16_t* moduleName;
  const char16_t* fileName;
  bool bHasDirectory;
};

TEST(KvRxModuleName, KeysAndFileNames)
{
  const NamingCase cases[] = {
      {u"foo", u"foo.kvm", u"foo_3.05_9.kvm", false},
      {u"D:\\m\\Foo.KVM", u"Foo.kvm", u"D:\\m\\Foo_3.05_9.kvm", true},
      {u"a/b/foo_3.05_9.kvm", u"foo.kvm", u"a/b/foo_3.05_9.kvm", true},
      {u"lib.dylib", u"lib.kvm", u"lib_3.05_9.kvm", false},
      {u"lib.DyLib", u"lib.kvm", u"lib_3.05_9.kvm", false},
      {u"foo.", u"foo.", u"foo_3.05_9.", false},
      {u".hidden", u".hidden.kvm", u".hidden_3.05_9.kvm", false},
      {u"foo.tx", u"foo.tx", u"foo_3.05_9.tx", false},
      // The later of the two separators splits; the earlier stays in the directory.
      {u"a\\b/c\\foo.kvm", u"foo.kvm", u"a\\b/c\\foo_3.05_9.kvm", true},
      {u"/abs/dir/", u".kvm", u"/abs/dir/_3.05_9.kvm", true},
      // Whatever follows the suffix in the base name goes with it.
      {u"foo_3.05_9x.kvm", u"foo.kvm", u"foo_3.05_9.kvm", false},
      // A suffix at the very start is not cut.
      {u"_3.05_9.kvm", u"_3.05_9.kvm", u"_3.05_9_3.05_9.kvm", false},
      // The only "." inside the suffix is no extension.
      {u"foo_3.05_9", u"foo.kvm", u"foo_3.05_9.kvm", false},
      {u"dir/foo_3.05_9", u"foo.kvm", u"dir/foo_3.05_9.kvm", true},
      {u"", u".kvm", u"_3.05_9.kvm", false},
  };
  for (const NamingCase& c : cases) {
    KvString fileName;
    bool bHasDirectory = false;
    EXPECT_EQ(kvrxGetModuleName(KvString(c.name), &fileName, &bHasDirectory), KvString(c.moduleName))
        << qxtest::utf8(KvString(c.name));
    EXPECT_EQ(fileName, KvString(c.fileName)) << qxtest::utf8(KvString(c.name));
    EXPECT_EQ(bHasDirectory, c.bHasDirectory) << qxtest::utf8(KvString(c.name));
  }
}

TEST(KvRxModuleName, DirectoryFlagIsNeverCleared)
{
  bool bHasDirectory = true;
  kvrxGetModuleName(KvString(u"foo"), nullptr, &bHasDirectory);
  EXPECT_TRUE(bHasDirectory);
  EXPECT_EQ(kvrxGetModuleName(KvString(u"Foo.kvm")), KvString(u"Foo.kvm")) << "case is kept: Foo and foo differ";
}

}  // namespace
