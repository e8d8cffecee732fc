/// \file
/// Declares KvGiViewportTraits.
#pragma once

#include "gi/KvGiDrawableTraits.h"
#include "gi/KvGiSubEntityTraitsOps.h"

/// The traits of a viewport drawable, registered under KvGiDrawableTraits. It
/// begins with the 44 operations of the sub-entity traits, with the same defaults, and adds the
/// viewport's lighting, background and display settings.
class KVROOT_API KvGiViewportTraits : public KvGiSubEntityTraitsOps<KvGiDrawableTraits> {
  KV_RX_DECLARE_MEMBERS(KvGiViewportTraits);

  /// Stores the defaultLightingOn property.
  virtual void setDefaultLightingOn(bool bOn) = 0;
  /// Whether it is default lighting on.
  virtual bool isDefaultLightingOn() const = 0;
  /// The kind of default lighting, in the renderer's numbering.
  virtual void setDefaultLightingType(std::int32_t nType) = 0;
  /// The defaultLightingType property.
  virtual std::int32_t defaultLightingType() const = 0;
  ///@{
  /// The ambientLightColor property: the setter stores it, the getter returns it.
  virtual void setAmbientLightColor(const KvCmEntityColor& color) = 0;
  virtual KvCmEntityColor ambientLightColor() const = 0;
  ///@}
  ///@{
  /// The background property: the setter stores it, the getter returns it.
  virtual void setBackground(KvDbStub* pBackgroundId) = 0;
  virtual KvDbStub* background() const = 0;
  ///@}
  ///@{
  /// The brightness property: the setter stores it, the getter returns it.
  virtual void setBrightness(double brightness) = 0;
  virtual double brightness() const = 0;
  ///@}
  ///@{
  /// The contrast property: the setter stores it, the getter returns it.
  virtual void setContrast(double contrast) = 0;
  virtual double contrast() const = 0;
  ///@}
  /// The render mode, in the renderer's numbering.
  virtual void setRenderMode(std::int32_t nMode) = 0;
  /// The renderMode property.
  virtual std::int32_t renderMode() const = 0;
  /// The sun light of the viewport.
  virtual void setSunId(KvDbStub* pSunId) = 0;
  /// The sunId property.
  virtual KvDbStub* sunId() const = 0;
};
