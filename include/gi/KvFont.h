/// \file
/// Declares KvFont.
#pragma once

#include <cstdint>

#include "gi/KvGeGeometryTypes.h"
#include "gi/KvTextProperties.h"
#include "rx/KvRxClassMembers.h"
#include "rx/KvRxObject.h"
#include "text/KvString.h"

class KvGiCommonDraw;
class KvGiConveyorGeometry;

/// A loaded font, as a font module provides it. The library calls only its metrics; the
/// drawing operations are the module's.
class KVROOT_API KvFont : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvFont);

  /// The module's flags of the font; their meaning is the module's.
  std::uint32_t getFlags() const { return m_flags; }
  ///@{
  /// The flags property: the setter stores it, the getter returns it.
  std::uint32_t flags() const { return m_flags; }
  void setFlags(std::uint32_t flags) { m_flags = flags; }
  ///@}
  /// Adds the bits of flags to the module's flags.
  void addFlag(std::uint32_t flags) { m_flags |= flags; }

  ///@{
  /// Draws one character into a drawing context or a conveyor geometry and gives the advance to
  /// the next one; returns a result of the module's.
  virtual int drawCharacter(KvChar character, KvGePoint2d& advance, KvGiCommonDraw* pDraw,
                            KvTextProperties& properties) = 0;
  virtual int drawCharacter(KvChar character, KvGePoint2d& advance, KvGiConveyorGeometry* pGeometry,
                            KvTextProperties& properties) = 0;
  ///@}
  /// Whether the font has a glyph for character.
  virtual bool hasCharacter(KvChar character) const = 0;
  /// The height above the base line and the depth below it, in units of the text height.
  virtual double getAbove() const = 0;
  /// The depth below the base line, in units of the text height.
  virtual double getBelow() const = 0;
  /// The familyName property.
  virtual KvString getFamilyName() const = 0;
  /// The characterWidth property.
  virtual double getCharacterWidth(KvChar character, const KvTextProperties& properties) const = 0;
  /// getAbove() + getBelow().
  virtual double getHeight() const;
  /// 0.0.
  virtual double getInternalLeading() const;
  /// -0.2 times the height, and 1.2 times the height.
  virtual double getUnderlinePos(double height) const;
  /// The overlinePos property.
  virtual double getOverlinePos(double height) const;
  /// true.
  virtual bool isShxFont() const;
  /// 0.0.
  virtual double getAverageWidth() const;
  /// The under- and overline of a character; nothing here.
  virtual void getScore(KvChar character, KvGePoint2d& advance, KvGePoint3d* pPointsOver, KvGePoint3d* pPointsUnder,
                        const KvTextProperties& properties);
  /// Raw font data by table tag and offset, as the platform's font data query gives it; its error
  /// value, 0xFFFFFFFF, here.
  virtual std::uint32_t getFontData(unsigned long tableTag, unsigned long offset, void* pBuffer,
                                    unsigned long nBufferSize) const;
  /// false.
  virtual bool supportsVerticalMode() const;
  /// The empty string.
  virtual KvString getFileName() const;

  /// getAbove(), or 1.0 when that is exactly zero: a height to divide by.
  double fontAbove() const;

 protected:
  KvFont() = default;

 private:
  std::uint32_t m_flags = 0;
};
