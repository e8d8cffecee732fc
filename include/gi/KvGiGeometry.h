/// \file
/// Declares KvGiGeometry.
#pragma once

#include <cstdint>

#include "gi/KvGeGeometryTypes.h"
#include "gi/KvGiKitTypes.h"
#include "rx/KvRxClassMembers.h"
#include "rx/KvRxObject.h"
#include "text/KvString.h"

class KvGiDrawable;
class KvGiTextStyle;

/// The sink into which a drawable emits its geometry. A rendering module implements
/// it; the library gives only the defaults of polyline (nothing) and currentGiPath (null).
class KVROOT_API KvGiGeometry : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvGiGeometry);

  /// How an arc is closed.
  enum ArcType : std::int32_t { kSimpleArc = 0, kSector = 1, kChord = 2 };

  ///@{
  /// A circle by centre, radius and normal, and through three points.
  virtual void circle(const KvGePoint3d& center, double radius, const KvGeVector3d& normal) = 0;
  virtual void circle(const KvGePoint3d& first, const KvGePoint3d& second, const KvGePoint3d& third) = 0;
  ///@}
  ///@{
  /// An arc by centre, radius, normal, start direction and sweep angle (radians), and through three
  /// points.
  virtual void circularArc(const KvGePoint3d& center, double radius, const KvGeVector3d& normal,
                           const KvGeVector3d& startVector, double sweepAngle, ArcType arcType) = 0;
  virtual void circularArc(const KvGePoint3d& start, const KvGePoint3d& point, const KvGePoint3d& end,
                           ArcType arcType) = 0;
  ///@}
  /// A closed, filled polygon of nPoints points.
  virtual void polygon(long nPoints, const KvGePoint3d* pPoints) = 0;
  /// A grid of nRows by nColumns vertices, row by row.
  virtual void mesh(long nRows, long nColumns, const KvGePoint3d* pVertices) = 0;
  /// Faces over shared vertices; the face list holds, for each face, its vertex count followed by
  /// the vertex indices (a negative count marks a hole).
  virtual void shell(long nVertices, const KvGePoint3d* pVertices, long nFaceListSize,
                     const std::int32_t* pFaceList) = 0;
  /// Text of a height, width factor and obliquing angle (radians).
  virtual void text(const KvGePoint3d& position, const KvGeVector3d& normal, const KvGeVector3d& direction,
                    double height, double width, double oblique, const KvString& message) = 0;
  /// nLength characters in a text style; raw: no control sequences interpreted.
  virtual void text(const KvGePoint3d& position, const KvGeVector3d& normal, const KvGeVector3d& direction,
                    const KvChar* pMessage, long nLength, bool bRaw, const KvGiTextStyle* pStyle) = 0;
  /// An open line through nPoints points, in the plane of the normal when given, tagged with a
  /// sub-entity marker; nothing here.
  virtual void polyline(long nPoints, const KvGePoint3d* pPoints, const KvGeVector3d* pNormal = nullptr,
                        long nSubEntityMarker = -1);
  ///@{
  /// An infinite line through two points, and a half line from a base through a point.
  virtual void xline(const KvGePoint3d& first, const KvGePoint3d& second) = 0;
  virtual void ray(const KvGePoint3d& base, const KvGePoint3d& through) = 0;
  ///@}
  /// A NURBS curve.
  virtual void nurbs(const KvGeNurbCurve3d& curve) = 0;
  /// An elliptical arc, its end points optionally given by pEndPointOverrides, closed as arcType says.
  virtual void ellipArc(const KvGeEllipArc3d& arc, const KvGePoint3d* pEndPointOverrides, ArcType arcType) = 0;
  /// Draws another drawable as part of this one.
  virtual void draw(const KvGiDrawable* pDrawable) = 0;
  ///@{
  /// Clips what follows until the matching pop; false when the boundary is refused.
  virtual bool pushClipBoundary(KvGiClipBoundary* pBoundary) = 0;
  virtual void popClipBoundary() = 0;
  ///@}
  ///@{
  /// Transforms what follows until the matching pop: into the plane of a normal, or by a matrix.
  virtual void pushModelTransform(const KvGeVector3d& normal) = 0;
  virtual void pushModelTransform(const KvGeMatrix3d& transform) = 0;
  ///@}
  /// Ends the transform of the matching push.
  virtual void popModelTransform() = 0;
  /// The modelToWorldTransform property.
  virtual void getModelToWorldTransform(KvGeMatrix3d& transform) const = 0;
  /// The worldToModelTransform property.
  virtual void getWorldToModelTransform(KvGeMatrix3d& transform) const = 0;
  /// A raster image placed at an origin, spanned by two vectors.
  virtual void image(const KvGiRasterImage* pImage, const KvGePoint3d& origin, const KvGeVector3d& u,
                     const KvGeVector3d& v) = 0;
  /// A line between exactly two points.
  virtual void worldLine(const KvGePoint3d pPoints[2]) = 0;
  /// nPoints separate points, each with its normal when given.
  virtual void polypoint(long nPoints, const KvGePoint3d* pPoints, const KvGeVector3d* pNormals) = 0;
  /// The path of nested drawables being drawn; null here.
  virtual const KvGiPathNode* currentGiPath() const;
};
