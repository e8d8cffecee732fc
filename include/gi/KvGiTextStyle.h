/// \file
/// Fonts come from the font services that a font module registers in the system registry under
/// "KvDbFontServices": a new style starts with their default font (with no services registered, or
/// the runtime not initialised, it starts without one), loadStyleRec has them load the style's
/// fonts, and the file path queries ask them for full paths. Those three throw a KvError when no
/// font services are registered, KvError_NotThatKindOfClass when the registered object is not a
/// KvFontServices, and loadStyleRec a KvError when the services gave the style no font.
///
/// Every operation that names a font clears the preloaded state, so that the next loadStyleRec
/// loads again and the next path query asks the services again. The loading state (flags, fonts and
/// file paths) is a cache that const operations may fill.
#pragma once

#include <cstdint>

#include "alloc/KvAllocOperators.h"
#include "gi/KvFont.h"
#include "gi/KvTtfDescriptor.h"
#include "rx/KvSmartPtr.h"
#include "text/KvCodePageId.h"
#include "text/KvString.h"

/// The text style value the graphics layer passes with every piece of text: the
/// fonts, the size, width, slant and spacing of the characters, and how the text is mirrored or
/// decorated. A plain value class holding references to two loaded fonts.
class KVROOT_API KvGiTextStyle {
 public:
  /// The style's flag bits.
  enum StyleFlags : std::uint16_t {
    kShape = 0x0001,
    kUpsideDown = 0x0002,
    kVertical = 0x0004,
    kUnderlined = 0x0008,
    kOverlined = 0x0010,
    kShxFont = 0x0020,
    kPreLoaded = 0x0040,
    kBackward = 0x0080,
    kShapeLoaded = 0x0100
  };

  ///@{
  /// The font services' default font, text size 0.2, x scale 1.0, no obliquing, tracking 1.0, no
  /// flags, code page 0.
  KvGiTextStyle();
  KvGiTextStyle(const KvGiTextStyle& source);
  ///@}
  /// Copies every property of source.
  KvGiTextStyle& operator=(const KvGiTextStyle& source);
  ~KvGiTextStyle();

  KV_ALLOC_OPERATORS

  /// setFileName, setBigFontFileName, the size, the x scale, obliquing angle and tracking by the
  /// rules of their setters, the five flags, and the preloaded state cleared.
  void set(const KvString& fileName, const KvString& bigFontFileName, double textSize, double xScale,
           double obliquingAngle, double trackingPercent, bool bBackward, bool bUpsideDown, bool bVertical,
           bool bOverlined, bool bUnderlined);

  ///@{
  /// A TrueType font by typeface: no SHX font, no file names, no big font file name.
  void setFont(const KvString& typeface, bool bBold, bool bItalic, int nCharSet, int nPitchAndFamily);
  void font(KvString& typeface, bool& bBold, bool& bItalic, int& nCharSet, int& nPitchAndFamily) const;
  ///@}
  /// An SHX font by file name (the typeface goes), and the SHX big font.
  void setFileName(const KvString& fileName);
  ///@{
  /// The bigFontFileName property: the setter stores it, the getter returns it.
  void setBigFontFileName(const KvString& bigFontFileName);
  const KvString& bigFontFileName() const { return m_bigFontFileName; }
  ///@}

  /// The full paths of the font files: stored as given, or asked of the font services (and
  /// stored) unless the style is preloaded.
  void setFontFilePath(const KvString& path) { m_fontFilePath = path; }
  /// Stores the bigFontFilePath property.
  void setBigFontFilePath(const KvString& path) { m_bigFontFilePath = path; }
  /// The fontFilePath property.
  KvString getFontFilePath(KvRxObject* pDatabase) const;
  /// The bigFontFilePath property.
  KvString getBigFontFilePath(KvRxObject* pDatabase) const;

  /// Any value.
  void setTextSize(double size) { m_textSize = size; }
  /// The textSize property.
  double textSize() const { return m_textSize; }
  /// x when above 0, else 1.0.
  void setXScale(double xScale);
  /// The xScale property.
  double xScale() const { return m_xScale; }
  /// Radians, reduced to [0, 2 pi); angles between 85 and 275 degrees (exclusive) become 0.
  void setObliquingAngle(double angle);
  /// The obliquingAngle property.
  double obliquingAngle() const { return m_obliquingAngle; }
  /// Below 0.75 becomes 1.0, above 4.0 becomes 4.0.
  void setTrackingPercent(double percent);
  /// The trackingPercent property.
  double trackingPercent() const { return m_trackingPercent; }

  /// The loaded fonts; the style keeps its own references.
  void setFont(KvFont* pFont) { m_pFont = pFont; }
  /// Stores the bigFont property.
  void setBigFont(KvFont* pBigFont) { m_pBigFont = pBigFont; }
  /// The font property.
  KvFont* getFont() const { return m_pFont.get(); }
  /// The bigFont property.
  KvFont* getBigFont() const { return m_pBigFont.get(); }

  ///@{
  /// The codePage property: the setter stores it, the getter returns it.
  void setCodePage(KvCodePageId codePage) { m_codePage = codePage; }
  KvCodePageId getCodePage() const { return m_codePage; }
  ///@}
  ///@{
  /// The styleName property: the setter stores it, the getter returns it.
  void setStyleName(const KvString& name) { m_styleName = name; }
  const KvString& styleName() const { return m_styleName; }
  ///@}

  ///@{
  /// The ttfdecriptor property, for reading and for changing in place.
  const KvTtfDescriptor& ttfdecriptor() const { return m_ttfDescriptor; }
  KvTtfDescriptor& ttfdecriptor() { return m_ttfDescriptor; }
  ///@}

  /// Has the font services load the style's fonts, unless preloaded; then the SHX flag follows the
  /// font and the style is preloaded.
  void loadStyleRec(KvRxObject* pDatabase) const;

  ///@{
  /// Whether it is shape.
  bool isShape() const { return has(kShape); }
  void setIsShape(bool bOn) { setFlag(kShape, bOn); }
  ///@}
  /// Whether it is upside down.
  bool isUpsideDown() const { return has(kUpsideDown); }
  /// Stores the upsideDown property.
  void setUpsideDown(bool bOn) { setFlag(kUpsideDown, bOn); }
  /// Whether it is vertical.
  bool isVertical() const { return has(kVertical); }
  /// Stores the vertical property.
  void setVertical(bool bOn) { setFlag(kVertical, bOn); }
  /// Whether it is underlined.
  bool isUnderlined() const { return has(kUnderlined); }
  /// Stores the underlined property.
  void setUnderlined(bool bOn) { setFlag(kUnderlined, bOn); }
  /// Whether it is overlined.
  bool isOverlined() const { return has(kOverlined); }
  /// Stores the overlined property.
  void setOverlined(bool bOn) { setFlag(kOverlined, bOn); }
  /// Whether it is shx font.
  bool isShxFont() const { return has(kShxFont); }
  /// Whether it is ttf font.
  bool isTtfFont() const { return !has(kShxFont); }
  /// Stores the shxFont property.
  void setShxFont(bool bOn) const { setFlag(kShxFont, bOn); }
  /// Whether it is pre loaded.
  bool isPreLoaded() const { return has(kPreLoaded); }
  /// Stores the preLoaded property.
  void setPreLoaded(bool bOn) const { setFlag(kPreLoaded, bOn); }
  /// Whether it is backward.
  bool isBackward() const { return has(kBackward); }
  /// Stores the backward property.
  void setBackward(bool bOn) { setFlag(kBackward, bOn); }
  /// Whether it is shape loaded.
  bool isShapeLoaded() const { return has(kShapeLoaded); }
  /// Stores the shapeLoaded property.
  void setShapeLoaded(bool bOn) const { setFlag(kShapeLoaded, bOn); }

 private:
  bool has(StyleFlags flag) const { return (m_flags & flag) != 0; }
  void setFlag(StyleFlags flag, bool bOn) const
  {
    m_flags = static_cast<std::uint16_t>(bOn ? (m_flags | flag) : (m_flags & ~flag));
  }

  KvTtfDescriptor m_ttfDescriptor;
  mutable KvSmartPtr<KvFont> m_pFont;
  mutable KvSmartPtr<KvFont> m_pBigFont;
  mutable KvString m_fontFilePath;
  mutable KvString m_bigFontFilePath;
  KvString m_bigFontFileName;
  double m_textSize = 0.2;
  double m_xScale = 1.0;
  double m_obliquingAngle = 0.0;
  double m_trackingPercent = 1.0;
  mutable std::uint16_t m_flags = 0;
  KvCodePageId m_codePage = CP_UNDEFINED;
  KvString m_styleName;
};
