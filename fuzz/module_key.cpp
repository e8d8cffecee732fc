// Module keys: kvrxGetModuleName applied to its own result gives the same key, for every name
// that names a module (the linker refuses a name whose key is blank before its extension). The
// linker looks keys up after normalising
// them once more, so a key that moved would make a module impossible to find or unload.
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "module/KvRxDynamicLinker.h"

namespace {

KvString nameText(qxfuzz::FuzzInput& in)
{
  static const char16_t alphabet[] = {u'\\', u'/', u'.', u'.',  u'_',      u'3',      u'0', u'5',
                                      u'9',  u'a', u'K', u'V',  u'M',      u'd',      u'y', u'l',
                                      u'i',  u'b', u' ', u'\t', u'\u0130', u'\u212A', 0};
  std::u16string text;
  const std::size_t n = in.below(32);
  for (std::size_t i = 0; i < n && !in.empty(); ++i)
    text += alphabet[in.byte() % (sizeof(alphabet) / sizeof(alphabet[0]))];
  return KvString(text.data(), static_cast<int>(text.size()));
}

// As the linker decides it: blank before the key's last ".".
bool isBlankKey(const KvString& key)
{
  const int dot = key.reverseFind(u'.');
  for (int i = 0; i < dot; ++i) {
    if (key[i] != u' ' && (key[i] < u'\t' || key[i] > u'\r'))
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
  qxfuzz::FuzzInput in(pData, nSize);
  const KvString name = nameText(in);
  const KvString key = kvrxGetModuleName(name);
  QX_FUZZ_CHECK(key.reverseFind(u'.') >= 0);  // every key ends in an extension
  if (isBlankKey(key))
    return 0;
  QX_FUZZ_CHECK(kvrxGetModuleName(key) == key);
  return 0;
}
