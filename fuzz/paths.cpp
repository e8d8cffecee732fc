// Module names and paths from arbitrary text: kvrxGetModuleName, Zel::adjustPath and
// Zel::makeRelativePath never fail and keep their documented shapes.
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "module/KvRxDynamicLinker.h"
#include "text/KvPathHelpers.h"

namespace {

// Path-like text: separators, dots, drive letters and a few letters, so the helpers' cases are met.
KvString pathText(qxfuzz::FuzzInput& in)
{
  static const char16_t alphabet[] = {u'\\', u'\\', u'.', u'.', u'/', u'a', u'b', u'C', u':', u'_',
                                      u'3',  u'0',  u'5', u'9', u'k', u'v', u'm', u'D', u' ', 0};
  std::u16string text;
  const std::size_t n = in.below(40);
  for (std::size_t i = 0; i < n && !in.empty(); ++i)
    text += alphabet[in.byte() % (sizeof(alphabet) / sizeof(alphabet[0]))];
  return KvString(text.data(), static_cast<int>(text.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
  qxfuzz::FuzzInput in(pData, nSize);
  const KvString a = pathText(in);
  const KvString b = pathText(in);

  KvString fileName;
  bool hasDirectory = false;
  const KvString name = kvrxGetModuleName(a, &fileName, &hasDirectory);
  // The name is a bare file name: no directory, no version suffix.
  QX_FUZZ_CHECK(name.find(u"_3.05_9") < 0);
  QX_FUZZ_CHECK(name.find(u'\\') < 0 && name.find(u'/') < 0);

  KvString adjusted = a;
  Zel::adjustPath(adjusted, false);
  QX_FUZZ_CHECK(adjusted.getLength() <= a.getLength());

  KvString relative(u"untouched");
  if (Zel::makeRelativePath(a, b, relative, false)) {
    QX_FUZZ_CHECK(!relative.isEmpty());
    QX_FUZZ_CHECK(relative[relative.getLength() - 1] == u'\\');
  } else {
    QX_FUZZ_CHECK(relative == KvString(u"untouched"));
  }
  return 0;
}
