// The formatting engine's default converters, for the suite that compiles the engine in without
// the rest of the runtime (whose own ones are hidden in the library): Latin-1, "?" for anything
// beyond it, as the runtime's converters give for the test's texts.
#include "text/KvNarrowForm.h"

namespace kvtext {

void NarrowForm::appendToNarrow(const KvChar* pText, int nLength, std::string& rOut)
{
  for (int i = 0; i < nLength; ++i)
    rOut.push_back(pText[i] < 0x100 ? static_cast<char>(pText[i]) : '?');
}

void NarrowForm::appendToWide(const char* pBytes, int nLength, std::u16string& rOut)
{
  for (int i = 0; i < nLength; ++i)
    rOut.push_back(static_cast<KvChar>(static_cast<unsigned char>(pBytes[i])));
}

}  // namespace kvtext
