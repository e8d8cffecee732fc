// An independent oracle for the code page tests: the system's own converters called directly,
// named as iconv names them. On Linux that is glibc's iconv; on Windows the system's code page
// conversions (without best fit), which is what the runtime there converts with.
#pragma once

#include <string>

namespace qxtest {

inline std::string utf16Bytes(const std::u16string& text)
{
  return std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2);
}

inline std::u16string utf16Text(const std::string& bytes)
{
  std::u16string out(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                   (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  return out;
}

// The whole input converted from one code page to another (iconv names); false when the system
// rejects any of it. Decoder: the same to UTF-16, for tests that ask many small questions.
inline bool iconvConvert(const char* to, const char* from, const std::string& in, std::string& out);

// Unicode text to bytes of the iconv code page, and back.
inline bool oracleEncode(const char* codePage, const std::u16string& text, std::string& out)
{
  return iconvConvert(codePage, "UTF-16LE", utf16Bytes(text), out);
}

inline bool oracleDecode(const char* codePage, const std::string& bytes, std::u16string& out)
{
  std::string raw;
  const bool ok = iconvConvert("UTF-16LE", codePage, bytes, raw);
  out = utf16Text(raw);
  return ok;
}

}  // namespace qxtest

#if defined(_WIN32)
#include "CodePageOracleWin32.h"
#else
#include <iconv.h>

namespace qxtest {

// The whole input converted by iconv; false when iconv rejects any of it.
inline bool iconvConvert(const char* to, const char* from, const std::string& in, std::string& out)
{
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1))
    return false;
  std::string buffer(in.size() * 4 + 16, '\0');
  char* pIn = const_cast<char*>(in.data());
  std::size_t inLeft = in.size();
  char* pOut = &buffer[0];
  std::size_t outLeft = buffer.size();
  bool ok = iconv(cd, &pIn, &inLeft, &pOut, &outLeft) != static_cast<std::size_t>(-1) &&
            iconv(cd, nullptr, nullptr, &pOut, &outLeft) != static_cast<std::size_t>(-1);
  iconv_close(cd);
  buffer.resize(buffer.size() - outLeft);
  out = buffer;
  return ok;
}

// One iconv converter to UTF-16 kept open, for tests that ask many small questions.
class Decoder {
 public:
  explicit Decoder(const char* codePage) : m_cd(iconv_open("UTF-16LE", codePage)) {}
  ~Decoder()
  {
    if (m_cd != reinterpret_cast<iconv_t>(-1))
      iconv_close(m_cd);
  }
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;
  // Whether the bytes convert completely.
  bool converts(const std::string& bytes)
  {
    char buffer[64];
    char* pIn = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* pOut = buffer;
    std::size_t outLeft = sizeof buffer;
    const bool ok = m_cd != reinterpret_cast<iconv_t>(-1) &&
                    iconv(m_cd, &pIn, &inLeft, &pOut, &outLeft) != static_cast<std::size_t>(-1) &&
                    iconv(m_cd, nullptr, nullptr, &pOut, &outLeft) != static_cast<std::size_t>(-1);
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
    return ok;
  }

 private:
  iconv_t m_cd;
};

}  // namespace qxtest
#endif
