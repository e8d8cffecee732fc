/// \file
/// A concrete overrule derives from this class and overrides the operations it wants to change.
/// To pass a call on, it calls this class's implementation (KvGiDrawableOverrule::worldDraw(...)):
/// that goes to the next overrule of the chain, or at its end to the drawable's own
/// implementation. Not calling it cuts the chain short, and the drawable's own implementation
/// does not run. The defaults may only be called from within a dispatch.
#pragma once

#include <cstdint>

#include "rx/KvRxOverrule.h"

class KvGiDrawable;
class KvGiDrawableTraits;
class KvGiWorldDraw;
class KvGiViewportDraw;

/// The overrule kind that stands in for the four dispatching operations of
/// KvGiDrawable.
class KVROOT_API KvGiDrawableOverrule : public KvRxOverrule {
  KV_RX_DECLARE_MEMBERS(KvGiDrawableOverrule);

  ///@{
  /// Stand in for KvGiDrawable's operations of the same names; the defaults fall back to the
  /// drawable's subSetAttributes, subWorldDraw, subViewportDraw and subViewportDrawLogicalFlags.
  virtual std::uint32_t setAttributes(const KvGiDrawable* pDrawable, KvGiDrawableTraits* pTraits);
  virtual bool worldDraw(const KvGiDrawable* pDrawable, KvGiWorldDraw* pWorldDraw);
  ///@}
  /// Stands in for KvGiDrawable::viewportDraw.
  virtual void viewportDraw(const KvGiDrawable* pDrawable, KvGiViewportDraw* pViewportDraw);
  /// Stands in for KvGiDrawable::viewportDrawLogicalFlags.
  virtual std::uint32_t viewportDrawLogicalFlags(const KvGiDrawable* pDrawable, KvGiViewportDraw* pViewportDraw);

 protected:
  KvGiDrawableOverrule() = default;
};
