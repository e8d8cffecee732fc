/// \file
/// The value types of the kit's geometry library that the drawing interfaces pass through: points,
/// vectors and extents. This library only carries them; their operations belong to the geometry
/// library, which a rendering module links for anything beyond the coordinates. Matrices, curves
/// and arcs are passed by reference and stay incomplete here.
#pragma once

class KvGeMatrix3d;
class KvGeNurbCurve3d;
class KvGeEllipArc3d;

/// A point of the plane.
struct KvGePoint2d {
  double x = 0.0;  ///< the x coordinate
  double y = 0.0;  ///< the y coordinate
};

/// A point of space.
struct KvGePoint3d {
  double x = 0.0;  ///< the x coordinate
  double y = 0.0;  ///< the y coordinate
  double z = 0.0;  ///< the z coordinate
};

/// A vector of space.
struct KvGeVector3d {
  double x = 0.0;  ///< the x component
  double y = 0.0;  ///< the y component
  double z = 0.0;  ///< the z component
};

/// An axis-aligned box, minimum and maximum corners.
struct KvGeExtents3d {
  KvGePoint3d minPoint;  ///< the minimum corner
  KvGePoint3d maxPoint;  ///< the maximum corner
};
