// Reading structured values from a fuzzer's byte string: every read is bounded and total, so a
// target can never read past the input whatever the fuzzer hands it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// Stops the run with the failed condition and its line, so that a finding says what broke.
#define QX_FUZZ_CHECK(condition)                                                         \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (0)

namespace qxfuzz {

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* pData, std::size_t nSize) : m_pData(pData), m_nSize(nSize) {}

  bool empty() const { return m_nPos >= m_nSize; }
  std::uint8_t byte() { return m_nPos < m_nSize ? m_pData[m_nPos++] : 0; }
  std::uint16_t u16() { return static_cast<std::uint16_t>(byte() | (byte() << 8)); }
  std::uint32_t u32() { return static_cast<std::uint32_t>(u16()) | (static_cast<std::uint32_t>(u16()) << 16); }
  // A number in [0, nBound).
  std::uint32_t below(std::uint32_t nBound) { return nBound == 0 ? 0 : u16() % nBound; }
  // A short UTF-16 text over a small alphabet, so that operations find what they look for.
  std::u16string text(std::size_t nMaxLength)
  {
    static const char16_t alphabet[] = {u'a', u'b', u'A', u' ', 0, u'\u00E9', u'\u00C9', u'\u03A3'};
    std::u16string out;
    const std::size_t n = below(static_cast<std::uint32_t>(nMaxLength + 1));
    for (std::size_t i = 0; i < n && !empty(); ++i)
      out += alphabet[byte() % (sizeof(alphabet) / sizeof(alphabet[0]))];
    return out;
  }
  // The rest of the input as raw bytes.
  std::string rest()
  {
    std::string out(reinterpret_cast<const char*>(m_pData + m_nPos), m_nSize - m_nPos);
    m_nPos = m_nSize;
    return out;
  }

 private:
  const std::uint8_t* m_pData;
  std::size_t m_nSize;
  std::size_t m_nPos = 0;  // never beyond m_nSize
};

}  // namespace qxfuzz
