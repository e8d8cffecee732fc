/// \file
/// The flag word: bits 0 to 7 pitch and family (pitch in bits 0 and 1, family in bits 4 to 7),
/// bits 8 to 15 the character set, bit 24 italic, bit 25 bold; the other bits are zero unless set
/// as a whole word.
#pragma once

#include <cstdint>

#include "alloc/KvAllocOperators.h"
#include "text/KvString.h"

/// The TrueType font of a text style: file name, typeface and one flag word.
class KVROOT_API KvTtfDescriptor {
 public:
  static constexpr std::uint32_t kItalic = 0x01000000u;  ///< the italic bit of the flag word
  static constexpr std::uint32_t kBold = 0x02000000u;    ///< the bold bit of the flag word

  KvTtfDescriptor() = default;
  /// Copies the descriptor.
  KvTtfDescriptor(const KvTtfDescriptor&) = default;
  /// The file name stays empty; the flags are built from zero.
  KvTtfDescriptor(const KvString& typeface, bool bBold, bool bItalic, int nCharSet, int nPitchAndFamily);
  /// Copies the descriptor.
  KvTtfDescriptor& operator=(const KvTtfDescriptor&) = default;

  KV_ALLOC_OPERATORS

  /// The fileName property.
  const KvString& fileName() const { return m_fileName; }
  /// The typeface property.
  const KvString& typeface() const { return m_typeface; }
  /// Stores the fileName property.
  void setFileName(const KvString& fileName) { m_fileName = fileName; }
  /// Stores the typeFace property.
  void setTypeFace(const KvString& typeface) { m_typeface = typeface; }
  /// Empties the file name.
  void clearFileName() { m_fileName.empty(); }
  /// Empties the typeface.
  void clearTypeface() { m_typeface.empty(); }
  /// Appends one character to the typeface.
  void addTypeface(KvChar ch) { m_typeface += ch; }

  /// The whole word; setTtfFlags keeps its low 32 bits.
  unsigned long getTtfFlags() const { return m_flags; }
  ///@{
  /// The ttfFlags property: the setter stores it, the getter returns it.
  void setTtfFlags(unsigned long flags) { m_flags = static_cast<std::uint32_t>(flags); }
  void getTtfFlags(bool& bBold, bool& bItalic, int& nCharSet, int& nPitchAndFamily) const;
  ///@}
  /// Sets bold, italic, the character set byte and the pitch and family byte; the other bits stay.
  void setTtfFlags(bool bBold, bool bItalic, int nCharSet, int nPitchAndFamily);

  /// Stores the bold property.
  void setBold(bool bBold) { setBit(kBold, bBold); }
  /// Stores the italic property.
  void setItalic(bool bItalic) { setBit(kItalic, bItalic); }
  /// Whether it is bold.
  bool isBold() const { return (m_flags & kBold) != 0; }
  /// Whether it is italic.
  bool isItalic() const { return (m_flags & kItalic) != 0; }
  /// Bits 8 to 15 take the low byte of nCharSet.
  void setCharSet(int nCharSet)
  {
    m_flags = (m_flags & ~0xFF00u) | ((static_cast<std::uint32_t>(nCharSet) & 0xFFu) << 8);
  }
  /// The charSet property.
  std::uint16_t charSet() const { return static_cast<std::uint16_t>((m_flags >> 8) & 0xFFu); }
  /// The low byte takes the low byte of nPitchAndFamily.
  void setPitchAndFamily(int nPitchAndFamily)
  {
    m_flags = (m_flags & ~0xFFu) | (static_cast<std::uint32_t>(nPitchAndFamily) & 0xFFu);
  }
  /// The pitchAndFamily property.
  int pitchAndFamily() const { return static_cast<int>(m_flags & 0xFFu); }
  /// The pitch property.
  int getPitch() const { return static_cast<int>(m_flags & 0x03u); }
  /// The family property.
  int getFamily() const { return static_cast<int>(m_flags & 0xF0u); }

 private:
  void setBit(std::uint32_t bit, bool bOn) { m_flags = bOn ? (m_flags | bit) : (m_flags & ~bit); }

  std::uint32_t m_flags = 0;
  KvString m_fileName;
  KvString m_typeface;
};
