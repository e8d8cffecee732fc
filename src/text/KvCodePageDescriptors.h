// The constant part of the code page descriptors: names, platform code pages, aliases, mark digits,
// font character sets and the built-in big font list. Immutable data, read without the mapper's lock.
#pragma once

#include <cstdint>

#include "text/KvChar.h"
#include "text/KvCodePageId.h"

namespace kvcodepage {

constexpr int kDescriptorCount = 45;

struct Descriptor {
  const char* name;
  std::uint32_t platformCodePage;  // 0: the ANSI code page
  KvCodePageId id;                 // the descriptor's own id: 0 for index 43
};

// Index 0 for ids outside 0 ... 44.
int descriptorIndex(KvCodePageId id);
const Descriptor& descriptor(int index);
// The five aliases replaced by the platform double-byte code pages; other ids as they are.
KvCodePageId replaceAlias(KvCodePageId id);
// The descriptor index that conversions in id use: the alias replaced, then descriptorIndex.
inline int conversionIndex(KvCodePageId id) { return descriptorIndex(replaceAlias(id)); }
// The platform code page that conversions of a descriptor index use: 3 (the ANSI code page) for
// "ascii" and for the descriptors without a code page of their own.
std::uint32_t platformCodePageOf(int index);
// The mark digit (1 to 5) of an East Asian id or alias, else 0; and the id of a digit, else 0.
int markDigit(KvCodePageId id);
KvCodePageId idOfMarkDigit(int digit);
// The ids whose double-byte codes travel as multibyte escapes (the digit's ids and their aliases).
inline bool isEastAsian(KvCodePageId id) { return markDigit(id) != 0; }
KvCodePageId idOfCharset(int charset);
// The digit of a built-in big font (name already reduced to "file.ext"), or -1.
int builtinBigFontDigit(const KvChar* fileName);

}  // namespace kvcodepage
