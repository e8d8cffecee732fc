/// \file
/// Declares KvGsView.
#pragma once

#include <cstdint>

#include "color/KvCmEntityColor.h"
#include "gi/KvGeGeometryTypes.h"
#include "gi/KvGiKitTypes.h"
#include "gi/KvGsClientViewInfo.h"
#include "gi/KvGsDCRect.h"
#include "rx/KvRxClassMembers.h"
#include "rx/KvRxObject.h"

class KvGiContext;
class KvGiDrawable;
class KvGsDevice;
class KvGsModel;
class KvGsSelectionReactor;

/// One view of a graphics device: its place on the device, its camera, the drawables it
/// shows and the interaction with it. A rendering module implements it; the library converts device
/// rectangles for setViewport and getViewport (code 309 when a value does not fit 32 bits), fills
/// a default client view information and removes the clip region through setViewportClipRegion.
class KVROOT_API KvGsView : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvGsView);

  /// The camera projection.
  enum Projection : std::int32_t { kParallel = 0, kPerspective = 1 };

  /// Set-up: the device the view belongs to, the host's view information and the render mode.
  virtual void init(KvGsDevice* pDevice, const KvGsClientViewInfo* pViewInfo, std::int32_t nRenderMode) = 0;
  /// The device property.
  virtual KvGsDevice* device() const = 0;
  ///@{
  /// The userGiContext property: the setter stores it, the getter returns it.
  virtual void setUserGiContext(KvGiContext* pContext) = 0;
  virtual KvGiContext* userGiContext() const = 0;
  ///@}
  /// Device units per line weight unit.
  virtual double lineweightToDcScale() const = 0;
  /// Stores the lineweightToDcScale property.
  virtual void setLineweightToDcScale(double scale) = 0;

  /// The view's rectangle on the device: rounded to integers and passed to the integer form.
  virtual void setViewport(const KvGsDCRectDouble& screenRect);
  /// Stores the viewport property.
  virtual void setViewport(const KvGsDCRect& screenRect) = 0;
  /// In normalised device coordinates (0 to 1).
  virtual void setViewport(const KvGePoint2d& lowerLeft, const KvGePoint2d& upperRight) = 0;
  /// The integer form's rectangle, widened.
  virtual void getViewport(KvGsDCRectDouble& screenRect) const;
  ///@{
  /// The viewport property, in each of its forms.
  virtual void getViewport(KvGsDCRect& screenRect) const = 0;
  virtual void getViewport(KvGePoint2d& lowerLeft, KvGePoint2d& upperRight) const = 0;
  ///@}
  /// Stores the viewportBorderProperties property.
  virtual void setViewportBorderProperties(const KvCmEntityColor& color, std::int32_t nWeight) = 0;
  /// nContours polygons of device points, pContourSizes[i] points each, out of which the view
  /// draws; no contours: the whole viewport.
  virtual void setViewportClipRegion(std::int32_t nContours, const std::int32_t* pContourSizes,
                                     const KvGsDCPoint* pPoints) = 0;
  /// The viewportBorderProperties property.
  virtual void getViewportBorderProperties(KvCmEntityColor& color, std::int32_t& nWeight) const = 0;
  /// Stores the viewportBorderVisibility property.
  virtual void setViewportBorderVisibility(bool bVisible) = 0;
  /// Whether it is viewport border visible.
  virtual bool isViewportBorderVisible() const = 0;

  /// The camera.
  virtual void setView(const KvGePoint3d& position, const KvGePoint3d& target, const KvGeVector3d& upVector,
                       double fieldWidth, double fieldHeight, Projection projection = kParallel) = 0;
  /// The position property.
  virtual KvGePoint3d position() const = 0;
  /// The target property.
  virtual KvGePoint3d target() const = 0;
  /// The upVector property.
  virtual KvGeVector3d upVector() const = 0;
  /// Whether it is perspective.
  virtual bool isPerspective() const = 0;
  /// The fieldWidth property.
  virtual double fieldWidth() const = 0;
  /// The fieldHeight property.
  virtual double fieldHeight() const = 0;
  ///@{
  /// The lensLength property: the setter stores it, the getter returns it.
  virtual double lensLength() const = 0;
  virtual void setLensLength(double lensLength) = 0;
  ///@}
  /// Stores the enableFrontClip property.
  virtual void setEnableFrontClip(bool bEnable) = 0;
  /// Whether it is front clipped.
  virtual bool isFrontClipped() const = 0;
  ///@{
  /// The frontClip property: the setter stores it, the getter returns it.
  virtual void setFrontClip(double distance) = 0;
  virtual double frontClip() const = 0;
  ///@}
  /// Stores the enableBackClip property.
  virtual void setEnableBackClip(bool bEnable) = 0;
  /// Whether it is back clipped.
  virtual bool isBackClipped() const = 0;
  ///@{
  /// The backClip property: the setter stores it, the getter returns it.
  virtual void setBackClip(double distance) = 0;
  virtual double backClip() const = 0;
  ///@}
  /// The viewingMatrix property.
  virtual void getViewingMatrix(KvGeMatrix3d& matrix) const = 0;
  /// The projectionMatrix property.
  virtual void getProjectionMatrix(KvGeMatrix3d& matrix) const = 0;
  /// The screenMatrix property.
  virtual void getScreenMatrix(KvGeMatrix3d& matrix) const = 0;
  /// The worldToDeviceMatrix property.
  virtual void getWorldToDeviceMatrix(KvGeMatrix3d& matrix) const = 0;
  /// The objectToDeviceMatrix property.
  virtual void getObjectToDeviceMatrix(KvGeMatrix3d& matrix) const = 0;
  /// The render mode, in the renderer's numbering.
  virtual void setMode(std::int32_t nRenderMode) = 0;
  /// The mode property.
  virtual std::int32_t mode() const = 0;

  /// Content: drawables shown in the view, each with the model that caches its graphics.
  virtual bool add(KvGiDrawable* pDrawable, KvGsModel* pModel) = 0;
  /// Removes a drawable from the view.
  virtual bool erase(KvGiDrawable* pDrawable) = 0;
  /// Removes every drawable from the view.
  virtual void eraseAll() = 0;
  /// The model property.
  virtual KvGsModel* getModel(KvGiDrawable* pDrawable) const = 0;

  /// Updating: marks the whole view invalid.
  virtual void invalidate() = 0;
  /// Marks a rectangle of the view invalid.
  virtual void invalidate(const KvGsDCRect& screenRect) = 0;
  /// Whether it is valid.
  virtual bool isValid() const = 0;
  /// Draws what is invalid.
  virtual void update() = 0;
  /// Starts interactive drawing at a frame rate, in hertz.
  virtual void beginInteractivity(double frameRateInHz) = 0;
  /// Ends interactive drawing.
  virtual void endInteractivity() = 0;
  /// Whether it is interactive.
  virtual bool isInteractive() const = 0;
  /// Completes the drawing that is pending.
  virtual void flush() = 0;
  /// Hides the view.
  virtual void hide() = 0;
  /// Shows the view.
  virtual void show() = 0;
  /// Whether it is visible.
  virtual bool isVisible() const = 0;
  /// Freezes a layer in this view.
  virtual void freezeLayer(KvDbStub* pLayerId) = 0;
  /// Thaws a layer frozen in this view.
  virtual void thawLayer(KvDbStub* pLayerId) = 0;
  /// Thaws every layer frozen in this view.
  virtual void clearFrozenLayers() = 0;
  /// Drops the cached viewport-dependent geometry.
  virtual void invalidateCachedViewportGeometry() = 0;

  /// Camera motion.
  virtual void dolly(const KvGeVector3d& vector) = 0;
  /// Moves the camera and its target by a vector.
  virtual void dolly(double x, double y, double z) = 0;
  /// Rotates the camera about its line of sight, by an angle in radians.
  virtual void roll(double angle) = 0;
  /// Orbits the camera about its target, by angles in radians.
  virtual void orbit(double x, double y) = 0;
  /// Scales the field of view by factor.
  virtual void zoom(double factor) = 0;
  /// Moves the camera and its target in the view plane.
  virtual void pan(double x, double y) = 0;
  /// Fits the view to the extents given.
  virtual void zoomExtents(const KvGePoint3d& minPoint, const KvGePoint3d& maxPoint) = 0;
  /// Fits the view to a window of the view plane.
  virtual void zoomWindow(const KvGePoint2d& lowerLeft, const KvGePoint2d& upperRight) = 0;
  /// Whether the point is inside the view.
  virtual bool pointInView(const KvGePoint3d& point) const = 0;
  /// Whether any of the extents is inside the view.
  virtual bool extentsInView(const KvGePoint3d& minPoint, const KvGePoint3d& maxPoint) const = 0;
  /// A new view with, as asked, this view's parameters and geometry.
  virtual KvSmartPtr<KvGsView> cloneView(bool bCloneViewParameters = true, bool bCloneGeometry = false) = 0;
  /// Whether the view's coordinates left what the device can represent.
  virtual bool exceededBounds() const = 0;
  /// Turns stereo drawing on or off.
  virtual void enableStereo(bool bEnable) = 0;
  /// Whether it is stereo enabled.
  virtual bool isStereoEnabled() const = 0;
  ///@{
  /// The stereoParameters property: the setter stores it, the getter returns it.
  virtual void setStereoParameters(double magnitude, double parallax) = 0;
  virtual void getStereoParameters(double& magnitude, double& parallax) const = 0;
  ///@}
  /// Reports the drawables inside the polygon (or window) of device points to the reactor.
  virtual void select(const KvGsDCPoint* pPoints, std::int32_t nPoints, KvGsSelectionReactor* pReactor,
                      std::int32_t nMode) = 0;
  /// Stores the background property.
  virtual void setBackground(KvDbStub* pBackgroundId) = 0;
  /// Host information of the view: viewport -1, everything else 0, here.
  virtual void clientViewInfo(KvGsClientViewInfo& viewInfo) const;
  /// The background property.
  virtual KvDbStub* background() const = 0;
  ///@{
  /// The visualStyle property: the setter stores it, the getter returns it.
  virtual void setVisualStyle(KvDbStub* pVisualStyleId) = 0;
  virtual KvDbStub* visualStyle() const = 0;
  ///@}
  /// Default lighting, of a kind in the renderer's numbering.
  virtual void enableDefaultLighting(bool bEnable, std::int32_t nType) = 0;
  /// Whether it is default lighting enabled.
  virtual bool isDefaultLightingEnabled() const = 0;
  /// The line weights, in device units, that line weight indices stand for.
  virtual void setLineweightEnum(std::int32_t nCount, const std::uint8_t* pLineweights) = 0;
  /// The numPixelsInUnitSquare property.
  virtual void getNumPixelsInUnitSquare(const KvGePoint3d& point, KvGePoint2d& pixelArea,
                                        bool bIncludePerspective = true) const = 0;
  /// The database stub of the viewport object the view shows.
  virtual KvDbStub* viewportObjectId() const = 0;
  /// Stores the viewportObjectId property.
  virtual void setViewportObjectId(KvDbStub* pViewportId) = 0;

  /// setViewportClipRegion with no contour.
  void removeViewportClipRegion();
};
