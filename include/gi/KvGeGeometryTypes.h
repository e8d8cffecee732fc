/// \file
/// The value types of the kit's geometry library that the drawing interfaces pass through: points,
/// vectors and extents. This library only carries them; their operations belong to the geometry
/// library, which a rendering module links for anything beyond the coordinates. Matrices, curves
/// and arcs are passed by reference and stay incomplete here.
#pragma once

class KvGeMatrix3d;
class KvGeNurbCurve3d;
class KvGeEllipArc3d;

struct KvGePoint2d {
  double x = 0.0;
  double y = 0.0;
};

struct KvGePoint3d {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

struct KvGeVector3d {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

/// An axis-aligned box, minimum and maximum corners.
struct KvGeExtents3d {
  KvGePoint3d minPoint;
  KvGePoint3d maxPoint;
};
