/// \file
/// Declares KvGiContext.
#pragma once

#include <cstdint>

#include "gi/KvGeGeometryTypes.h"
#include "gi/KvGiKitTypes.h"
#include "rx/KvRxClassMembers.h"
#include "rx/KvRxObject.h"
#include "text/KvString.h"

class KvGiCommonDraw;
class KvGiDrawable;
class KvGiTextStyle;

/// What a renderer asks about the drawing as a whole while it draws: the database,
/// text and shape drawing, quality settings and plot styles. A host derives from it and answers
/// what its drawing knows; every operation but the first two has a default.
class KVROOT_API KvGiContext : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvGiContext);

  /// The image quality a renderer is asked for.
  enum ImageQuality : std::int32_t { kImageQualityDraft = 0, kImageQualityHigh = 1 };
  /// How the drawing assigns plot styles: none, by colour, or by name.
  enum PStyleType : std::int32_t { kPsNone = 0, kPsByColor = 1, kPsByName = 2 };

  /// The database being drawn (not counted); null when the drawing has none.
  virtual KvRxObject* database() const = 0;
  /// Opens the drawable behind a database stub, for drawing.
  virtual KvSmartPtr<KvGiDrawable> openDrawable(KvDbStub* pStub) = 0;
  /// kLnWt000.
  virtual KvDb::LineWeight defaultLineWeight();
  /// 1.0.
  virtual double commonLinetypeScale() const;
  /// The text style for text drawn without one; the default leaves the style as it is.
  virtual void getDefaultTextStyle(KvGiTextStyle& textStyle);
  /// Draws shape number nShape of a shape style into a conveyor geometry; nothing here.
  virtual void drawShape(KvGiConveyorGeometry* pDest, const KvGePoint3d& position, const KvGeVector3d& u,
                         const KvGeVector3d& v, int nShape, const KvGiTextStyle* pStyle,
                         const KvGeVector3d* pExtrusion);
  /// The same into a drawing context; nothing here.
  virtual void drawShape(KvGiCommonDraw* pDest, KvGePoint3d& position, int nShape, const KvGiTextStyle* pStyle);
  /// Draws nLength characters (raw: no control sequences interpreted) in a style into a conveyor
  /// geometry; nothing here.
  virtual void drawText(KvGiConveyorGeometry* pDest, const KvGePoint3d& position, const KvGeVector3d& u,
                        const KvGeVector3d& v, const KvChar* pMessage, int nLength, bool bRaw,
                        const KvGiTextStyle* pStyle, const KvGeVector3d* pExtrusion);
  /// Draws a message of a height, width factor and obliquing angle into a drawing context; nothing
  /// here.
  virtual void drawText(KvGiCommonDraw* pDest, KvGePoint3d& position, double height, double width, double oblique,
                        const KvString& message);
  /// Draws nLength characters in a style, with flags of the renderer, into a drawing context;
  /// nothing here.
  virtual void drawText(KvGiCommonDraw* pDest, KvGePoint3d& position, const KvChar* pMessage, long nLength,
                        const KvGiTextStyle* pStyle, unsigned long flags);
  /// The box of a text, and where the next character would start; the default leaves the points
  /// as they are.
  virtual void textExtentsBox(const KvGiTextStyle& style, const KvChar* pText, int nLength, unsigned long flags,
                              KvGePoint3d& minPoint, KvGePoint3d& maxPoint, KvGePoint3d* pEndPos);
  /// The box of a shape; the default leaves the points as they are.
  virtual void shapeExtentsBox(const KvGiTextStyle& style, int nShape, KvGePoint3d& minPoint, KvGePoint3d& maxPoint);
  /// The percentage of circle smoothness for a viewport; 100.
  virtual unsigned int circleZoomPercent(KvDbStub* pViewportId) const;
  /// false.
  virtual bool isPlotGeneration() const;
  /// Whether TrueType text is filled; true.
  virtual bool fillTtf() const;
  /// 4.
  virtual std::uint32_t numberOfIsolines() const;
  /// false.
  virtual bool quickTextMode() const;
  /// 50.
  virtual std::uint32_t textQuality() const;
  /// kImageQualityHigh.
  virtual ImageQuality imageQuality();
  /// 50.
  virtual std::uint32_t fadingIntensityPercentage() const;
  /// Whether TrueType text is drawn as polygons; false.
  virtual bool ttfPolyDraw() const;
  /// Whether the renderer should stop; false.
  virtual bool regenAbort() const;
  /// kPsNone.
  virtual PStyleType plotStyleType();
  ///@{
  /// The plot style data for a named plot style, or for a colour index; the defaults leave the data
  /// as it is.
  virtual void plotStyle(KvDbStub* pPlotStyleName, KvPsPlotStyleData& data) const;
  virtual void plotStyle(int nPenNumber, KvPsPlotStyleData& data) const;
  ///@}
  /// The database stub of an object id; null.
  virtual KvDbStub* getStubByID(std::uint64_t nId) const;
};
