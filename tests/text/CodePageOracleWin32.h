// The code page oracle on Windows: MultiByteToWideChar and WideCharToMultiByte, with the iconv
// names of the code pages that the tests use.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace qxtest {

// The code page number of an iconv name; 1200 for UTF-16LE, 0 when unknown.
inline unsigned oracleCodePage(const char* name)
{
  struct Named {
    const char* name;
    unsigned codePage;
  };
  static const Named kNames[] = {{"UTF-16LE", 1200},   {"UTF-8", 65001}, {"JOHAB", 1361},
                                 {"MACINTOSH", 10000}, {"ASCII", 20127}, {"GB2312", 20936}};
  for (const Named& named : kNames) {
    if (std::strcmp(name, named.name) == 0)
      return named.codePage;
  }
  if (std::strncmp(name, "ISO-8859-", 9) == 0)
    return 28590 + static_cast<unsigned>(std::atoi(name + 9));
  if (std::strncmp(name, "CP", 2) == 0)
    return static_cast<unsigned>(std::atoi(name + 2));
  if (std::strncmp(name, "IBM", 3) == 0)
    return static_cast<unsigned>(std::atoi(name + 3));
  return 0;
}

inline bool toUtf16(unsigned codePage, const std::string& in, std::wstring& out)
{
  out.clear();
  if (in.empty())
    return true;
  const DWORD flags = MB_ERR_INVALID_CHARS;
  const int n = MultiByteToWideChar(codePage, flags, in.data(), static_cast<int>(in.size()), nullptr, 0);
  if (n <= 0)
    return false;
  out.resize(static_cast<std::size_t>(n));
  return MultiByteToWideChar(codePage, flags, in.data(), static_cast<int>(in.size()), &out[0], n) == n;
}

inline bool fromUtf16(unsigned codePage, const std::wstring& in, std::string& out)
{
  out.clear();
  if (in.empty())
    return true;
  // UTF-8 takes neither the flag nor the question whether a default was used.
  const bool utf8 = codePage == 65001;
  const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
  BOOL bDefault = FALSE;
  BOOL* pbDefault = utf8 ? nullptr : &bDefault;
  const int n =
      WideCharToMultiByte(codePage, flags, in.data(), static_cast<int>(in.size()), nullptr, 0, nullptr, pbDefault);
  if (n <= 0 || bDefault)
    return false;
  out.resize(static_cast<std::size_t>(n));
  return WideCharToMultiByte(codePage, flags, in.data(), static_cast<int>(in.size()), &out[0], n, nullptr, pbDefault) ==
             n &&
         !bDefault;
}

// The whole input converted; false when the system rejects any of it.
inline bool iconvConvert(const char* to, const char* from, const std::string& in, std::string& out)
{
  const unsigned toPage = oracleCodePage(to);
  const unsigned fromPage = oracleCodePage(from);
  if (toPage == 0 || fromPage == 0)
    return false;
  std::wstring wide;
  if (fromPage == 1200) {
    const std::u16string units = utf16Text(in);
    wide.assign(units.begin(), units.end());
  } else if (!toUtf16(fromPage, in, wide)) {
    return false;
  }
  if (toPage == 1200) {
    out = utf16Bytes(std::u16string(wide.begin(), wide.end()));
    return true;
  }
  return fromUtf16(toPage, wide, out);
}

class Decoder {
 public:
  explicit Decoder(const char* codePage) : m_codePage(oracleCodePage(codePage)) {}
  bool converts(const std::string& bytes)
  {
    std::wstring wide;
    return m_codePage != 0 && toUtf16(m_codePage, bytes, wide);
  }

 private:
  unsigned m_codePage;
};

}  // namespace qxtest
