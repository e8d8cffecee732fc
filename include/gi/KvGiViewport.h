/// \file
/// Declares KvGiViewport.
#pragma once

#include <cstdint>

#include "gi/KvGeGeometryTypes.h"
#include "gi/KvGiKitTypes.h"
#include "rx/KvRxClassMembers.h"
#include "rx/KvRxObject.h"

/// What a drawable asks about the view it is drawn in (KvGiViewportDraw::viewport):
/// its transforms, camera, clipping and scales.
class KVROOT_API KvGiViewport : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvGiViewport);

  /// The modelToEyeTransform property.
  virtual void getModelToEyeTransform(KvGeMatrix3d& transform) const = 0;
  /// The eyeToModelTransform property.
  virtual void getEyeToModelTransform(KvGeMatrix3d& transform) const = 0;
  /// The worldToEyeTransform property.
  virtual void getWorldToEyeTransform(KvGeMatrix3d& transform) const = 0;
  /// The eyeToWorldTransform property.
  virtual void getEyeToWorldTransform(KvGeMatrix3d& transform) const = 0;
  /// Whether it is perspective.
  virtual bool isPerspective() const = 0;
  /// Applies the perspective to a point in eye coordinates, and undoes it; false when the point
  /// cannot be transformed.
  virtual bool doPerspective(KvGePoint3d& point) const = 0;
  /// The reverse of doPerspective.
  virtual bool doInversePerspective(KvGePoint3d& point) const = 0;
  /// How many pixels one drawing unit covers at a point, along x and y.
  virtual void getNumPixelsInUnitSquare(const KvGePoint3d& point, KvGePoint2d& pixelArea,
                                        bool bIncludePerspective = true) const = 0;
  /// The cameraLocation property.
  virtual void getCameraLocation(KvGePoint3d& location) const = 0;
  /// The cameraTarget property.
  virtual void getCameraTarget(KvGePoint3d& target) const = 0;
  /// The cameraUpVector property.
  virtual void getCameraUpVector(KvGeVector3d& upVector) const = 0;
  /// The host's numbers of the viewport and of its window.
  virtual std::uint32_t viewportId() const = 0;
  /// The windowId property.
  virtual std::int32_t windowId() const = 0;
  /// The viewport's corners in device coordinates.
  virtual void getViewportDcCorners(KvGePoint2d& lowerLeft, KvGePoint2d& upperRight) const = 0;
  /// Front and back clipping, and their distances; false when the viewport clips neither.
  virtual bool getFrontAndBackClipValues(bool& bClipFront, bool& bClipBack, double& front, double& back) const = 0;
  /// The linetypeScaleMultiplier property.
  virtual double linetypeScaleMultiplier() const = 0;
  /// The smallest dash length worth generating.
  virtual double linetypeGenerationCriteria() const = 0;
  /// Whether the layer is visible in the viewport.
  virtual bool layerVisible(KvDbStub* pLayerId) const = 0;
  /// The viewDir property.
  virtual KvGeVector3d viewDir() const = 0;
};
