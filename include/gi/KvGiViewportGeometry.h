/// \file
/// Declares KvGiViewportGeometry.
#pragma once

#include "gi/KvGiGeometry.h"

class KvGiSelfGdiDrawable;

/// The geometry sink of viewport drawing, which adds geometry in eye and
/// device coordinates.
class KVROOT_API KvGiViewportGeometry : public KvGiGeometry {
  KV_RX_DECLARE_MEMBERS(KvGiViewportGeometry);

  ///@{
  /// Lines and polygons in eye coordinates, and in normalised device coordinates.
  virtual void polylineEye(long nPoints, const KvGePoint3d* pPoints) = 0;
  virtual void polygonEye(long nPoints, const KvGePoint3d* pPoints) = 0;
  virtual void polylineDc(long nPoints, const KvGePoint3d* pPoints) = 0;
  virtual void polygonDc(long nPoints, const KvGePoint3d* pPoints) = 0;
  ///@}
  ///@{
  /// A raster image and a metafile placed in device coordinates.
  virtual void rasterImageDc(const KvGePoint3d& origin, const KvGeVector3d& u, const KvGeVector3d& v,
                             const KvGiRasterImage* pImage, bool bTransparent) = 0;
  virtual void metafileDc(const KvGePoint3d& origin, const KvGeVector3d& u, const KvGeVector3d& v,
                          const KvGiMetafile* pMetafile, bool bDcAligned, bool bAllowClipping) = 0;
  ///@}
  /// A drawable that draws itself into the device; nothing here.
  virtual void ownerDrawDc(const KvGePoint3d& origin, const KvGeVector3d& u, const KvGeVector3d& v,
                           const KvGiSelfGdiDrawable* pDrawable, bool bDcAligned, bool bAllowClipping);
};
