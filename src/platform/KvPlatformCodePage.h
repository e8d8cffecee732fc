// The system's code page conversions, one character at a time.
//
// Code pages are known by their Windows numbers (1252, 932, 28591, ...); 0 and 3 stand for the
// process's ANSI code page, a setting of this layer. A POSIX implementation converts through the
// C library's iconv, under the iconv names of those numbers, and starts the setting at 1252; a
// Windows one calls MultiByteToWideChar and WideCharToMultiByte (no best-fit mappings) and starts
// it at GetACP(). A code page is valid when the system converts it. Every conversion here handles
// one character: callers that convert whole texts build tables from these answers.
#pragma once

#include <cstdint>
#include <memory>

#include "text/KvChar.h"

namespace kvplatform {

// The ANSI code page setting. Reading and writing it are atomic; the code page mapper writes it
// under its own lock, so that its tables never mix two settings.
std::uint32_t ansiCodePage() noexcept;
void storeAnsiCodePage(std::uint32_t codePage) noexcept;

// The converters of the code pages used so far, each opened once on first use and kept (where the
// system needs no converter objects, the per-code-page state is only the lead-byte set). Not
// synchronised: the owner serialises every call (the code page mapper holds its lock).
class CodePageConverters {
 public:
  CodePageConverters();
  ~CodePageConverters();
  CodePageConverters(const CodePageConverters&) = delete;
  CodePageConverters& operator=(const CodePageConverters&) = delete;

  // Whether both converters of the code page open.
  bool isValid(std::uint32_t codePage);
  // One UTF-16 code unit to one or two bytes: the byte count, or 0 when the code page has no code
  // for it (or needs more than two bytes).
  int encodeUnit(std::uint32_t codePage, KvChar ch, unsigned char bytes[2]);
  // One or two bytes that together make exactly one UTF-16 code unit.
  bool decodeBytes(std::uint32_t codePage, const unsigned char* bytes, int count, KvChar& ch);
  // Whether the byte alone is an incomplete sequence (a lead byte); false for an invalid code page.
  bool isLeadByte(std::uint32_t codePage, unsigned char byte);
  // Closes every converter (they reopen on demand).
  void reset();

 private:
  struct Converter;
  Converter* find(std::uint32_t codePage);

  struct Impl;
  std::unique_ptr<Impl> m_pImpl;
};

}  // namespace kvplatform
