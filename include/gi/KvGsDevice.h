/// \file
/// Declares KvGsDevice.
#pragma once

#include <cstdint>

#include "dict/KvRxDictionary.h"
#include "gi/KvGsClientViewInfo.h"
#include "gi/KvGsDCRect.h"
#include "rx/KvRxClassMembers.h"
#include "rx/KvRxObject.h"

class KvGiContext;
class KvGsModel;
class KvGsView;

/// A graphics device, the surface a rendering module draws its views on. The library
/// converts the double rectangle of onSize (code 309 when a value does not fit 32 bits); the rest
/// is the module's.
class KVROOT_API KvGsDevice : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvGsDevice);

  /// The device's settings by name, as the module defines them.
  virtual KvSmartPtr<KvRxDictionary> properties() = 0;
  /// Marks the whole device invalid.
  virtual void invalidate() = 0;
  /// Marks a rectangle of the device invalid.
  virtual void invalidate(const KvGsDCRect& screenRect) = 0;
  /// Whether it is valid.
  virtual bool isValid() const = 0;
  /// Draws what is invalid; the area drawn goes to pUpdatedRect when given.
  virtual void update(KvGsDCRect* pUpdatedRect = nullptr) = 0;
  ///@{
  /// The userGiContext property: the setter stores it, the getter returns it.
  virtual void setUserGiContext(KvGiContext* pContext) = 0;
  virtual KvGiContext* userGiContext() const = 0;
  ///@}
  /// The device's new size: rounded to integers and passed to the integer form.
  virtual void onSize(const KvGsDCRectDouble& outputRect);
  /// The device's new size.
  virtual void onSize(const KvGsDCRect& outputRect) = 0;
  /// The size property.
  virtual void getSize(KvGsDCRect& outputRect) const = 0;
  /// The palette is realised while the window is in the foreground.
  virtual void onRealizeForegroundPalette() = 0;
  /// The palette is realised while the window is in the background.
  virtual void onRealizeBackgroundPalette() = 0;
  /// The display's colour depth or size changed.
  virtual void onDisplayChange(std::int32_t nBitsPerPixel, std::int32_t nXPixels, std::int32_t nYPixels) = 0;
  /// A new view of this device, for a window described by pViewInfo (may be null).
  virtual KvSmartPtr<KvGsView> createView(const KvGsClientViewInfo* pViewInfo = nullptr,
                                          bool bEnableLayerVisibilityPerView = false) = 0;
  /// Appends a view.
  virtual void addView(KvGsView* pView) = 0;
  /// The createModel property.
  virtual KvSmartPtr<KvGsModel> createModel() = 0;
  /// Inserts a view before position nIndex.
  virtual void insertView(std::int32_t nIndex, KvGsView* pView) = 0;
  /// Removes a view; false when it is not on the device.
  virtual bool eraseView(KvGsView* pView) = 0;
  /// Removes the view at nIndex; false when there is none.
  virtual bool eraseView(std::int32_t nIndex) = 0;
  /// Removes every view.
  virtual void eraseAllViews() = 0;
  /// The numViews property.
  virtual std::int32_t numViews() const = 0;
  /// The view at nIndex, not counted.
  virtual KvGsView* viewAt(std::int32_t nIndex) = 0;
  /// The background as 0x00RRGGBB; false when the device refuses the colour.
  virtual bool setBackgroundColor(std::uint32_t color) = 0;
  /// The backgroundColor property.
  virtual std::uint32_t getBackgroundColor() = 0;
};
