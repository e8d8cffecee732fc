/// \file
/// A renderer asks a drawable for its attributes (setAttributes), then for the geometry that does
/// not depend on the view (worldDraw) and, when worldDraw returns false, for the geometry of each
/// view (viewportDraw). These dispatching operations go through the drawable overrules registered
/// for the drawable's class when overruling is on (KvRxOverrule), and otherwise straight to the
/// drawable's own implementations, the sub* operations, which a drawable class implements.
///
/// The class registers under the name "QxGiDrawable".
#pragma once

#include <cstdint>

#include "error/KvResult.h"
#include "gi/KvGeGeometryTypes.h"
#include "gi/KvGiKitTypes.h"
#include "rx/KvRxClassMembers.h"
#include "rx/KvRxObject.h"

class KvGiDrawableTraits;
class KvGiWorldDraw;
class KvGiViewportDraw;
class KvGiDrawableOverrule;
class KvGsCache;

/// An object that can describe itself to a renderer.
class KVROOT_API KvGiDrawable : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvGiDrawable);

  /// Kinds of drawable a renderer treats apart; values above kGeometry are the rendering
  /// modules' own.
  enum DrawableType : std::int32_t { kGeometry = 0 };

  /// The kind of drawable; kGeometry here.
  virtual DrawableType drawableType() const;
  /// Sets the drawable's attributes into pTraits and returns flags for the renderer (how to cache
  /// and draw it): the drawable overrules, or subSetAttributes.
  virtual std::uint32_t setAttributes(KvGiDrawableTraits* pTraits) const;
  /// Emits the view-independent geometry; false asks for viewportDraw in each view: the drawable
  /// overrules, or subWorldDraw.
  virtual bool worldDraw(KvGiWorldDraw* pWorldDraw) const;
  /// Emits the geometry of one view: the drawable overrules, or subViewportDraw.
  virtual void viewportDraw(KvGiViewportDraw* pViewportDraw) const;
  /// Whether the drawable lives in a database (and so has an id).
  virtual bool isPersistent() const = 0;
  /// The database stub of a persistent drawable; null for one that is not.
  virtual KvDbStub* id() const = 0;
  /// The graphics cache a renderer keeps for the drawable (not counted).
  virtual void setGsNode(KvGsCache* pGsNode) = 0;
  /// The gsNode property.
  virtual KvGsCache* gsNode() const = 0;
  /// Flags telling the renderer how viewportDraw geometry may be regenerated: the drawable
  /// overrules, or subViewportDrawLogicalFlags.
  virtual std::uint32_t viewportDrawLogicalFlags(KvGiViewportDraw* pViewportDraw) const;
  /// The drawable's extents; code 35 (eNotApplicable) for a drawable that cannot tell.
  [[nodiscard]] virtual KvResult getGeomExtents(KvGeExtents3d& extents) const;

 protected:
  friend class KvGiDrawableOverrule;

  ///@{
  /// The drawable's own implementations of the four dispatching operations. subSetAttributes has a
  /// body returning 0, for derived classes to call.
  virtual std::uint32_t subSetAttributes(KvGiDrawableTraits* pTraits) const = 0;
  virtual bool subWorldDraw(KvGiWorldDraw* pWorldDraw) const = 0;
  ///@}
  /// The drawable's own viewportDraw.
  virtual void subViewportDraw(KvGiViewportDraw* pViewportDraw) const = 0;
  /// 0 here.
  virtual std::uint32_t subViewportDrawLogicalFlags(KvGiViewportDraw* pViewportDraw) const;
};
