// Text conversion in bounded pieces: between standard UTF-8 and the code pages of the drawing format,
// through UTF-16. Pieces are cut between characters and never inside an escape, so a line of any
// length, or input without line feeds, converts in the memory of one piece.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "QxStreams.h"
#include "QxToolText.h"
#include "text/KvChar.h"

namespace qxtool {

// UTF-8, or a code page id of the mapper.
class TextEncoding {
 public:
  static constexpr int kUtf8 = -1;
  // By name as "text codepages" lists it (any letter case), by id, or utf-8; UsageError otherwise.
  static TextEncoding named(const std::string& name);
  static TextEncoding utf8() { return TextEncoding(kUtf8, "utf-8"); }
  bool isUtf8() const { return m_codePage == kUtf8; }
  int codePage() const { return m_codePage; }
  bool isLeadByte(unsigned char byte) const { return m_leadBytes[byte]; }
  bool isDoubleByte() const { return m_doubleByte; }
  const std::string& name() const { return m_name; }

 private:
  TextEncoding(int codePage, std::string name);
  int m_codePage;
  std::string m_name;
  bool m_doubleByte = false;
  bool m_leadBytes[256] = {};
};

struct ConversionCounts {
  std::size_t invalidUtf8 = 0;         // replaced by U+FFFD
  std::uint64_t firstInvalidUtf8 = 0;  // its byte offset in the input
  std::size_t unpairedSurrogates = 0;  // replaced by U+FFFD in UTF-8 output
};

class TextConverter {
 public:
  // The input bytes a piece holds at most.
  static constexpr std::size_t kPieceSize = 1 << 18;

  // strict: invalid UTF-8, escape-shaped input and characters that would become escapes are refused
  // (RunError with the byte offset of the first one) instead of replaced or escaped.
  TextConverter(const TextEncoding& from, const TextEncoding& to, bool strict);
  ~TextConverter();
  TextConverter(const TextConverter&) = delete;
  TextConverter& operator=(const TextConverter&) = delete;

  // Converts a prefix of the size bytes (offset: where they start in the input) and writes it to
  // sink; returns the bytes converted. Unless final, the end of an unfinished character or escape
  // is left for the next call, with more bytes after it; with final, everything is converted.
  std::size_t convert(const char* pBytes, std::size_t size, bool final, std::uint64_t offset, ByteSink& sink);
  const ConversionCounts& counts() const { return m_counts; }

 private:
  std::size_t cutOf(const char* pBytes, std::size_t size) const;
  std::size_t toWide(const char* pBytes, std::size_t size, bool final, std::uint64_t offset, std::size_t& units);
  std::size_t fromWide(const KvChar* pUnits, std::size_t count, bool final, char* pOut);
  void checkNoEscapes(const char* pBytes, std::size_t size, const TextEncoding& encoding, const char* pWhat,
                      std::uint64_t offset) const;
  RunError unconvertible(const char* pBytes, std::size_t size, std::uint64_t offset) const;

  TextEncoding m_from;
  TextEncoding m_to;
  bool m_strict;
  ConversionCounts m_counts;
  struct Buffers;
  std::unique_ptr<Buffers> m_buffers;
};

}  // namespace qxtool
