/*
 * Sends each drawing call either to the first overrule for the drawable's class or, if there is
 * none, to the drawable's own sub method. The overrules pass the call along their chain, which by
 * default ends in that same sub method. Drawables therefore implement the sub methods, and callers
 * use the public ones so that overrules take part.
 */
#include "gi/KvGiDrawable.h"

#include "gi/KvGiDrawableOverrule.h"
#include "rx/KvRxOverruleChains.h"

KV_RX_DEFINE_ABSTRACT(KvGiDrawable, KvRxObject, "QxGiDrawable");

namespace {

// The first drawable overrule of pDrawable's class, or null. Off, this costs the one load of the
// switch.
inline KvGiDrawableOverrule* firstOverrule(const KvGiDrawable* pDrawable)
{
  return static_cast<KvGiDrawableOverrule*>(KvRxOverruleChains::first(pDrawable, KvRxOverrule::kDrawableOverrule));
}

}  // namespace

KvGiDrawable::DrawableType KvGiDrawable::drawableType() const { return kGeometry; }

std::uint32_t KvGiDrawable::setAttributes(KvGiDrawableTraits* pTraits) const
{
  // An overrule must not call this again for the same drawable to get the default behaviour, as
  // the chain would restart at its first overrule.
  if (KvGiDrawableOverrule* pOverrule = firstOverrule(this))
    return pOverrule->setAttributes(this, pTraits);
  return subSetAttributes(pTraits);
}

bool KvGiDrawable::worldDraw(KvGiWorldDraw* pWorldDraw) const
{
  if (KvGiDrawableOverrule* pOverrule = firstOverrule(this))
    return pOverrule->worldDraw(this, pWorldDraw);
  return subWorldDraw(pWorldDraw);
}

void KvGiDrawable::viewportDraw(KvGiViewportDraw* pViewportDraw) const
{
  // The return keeps subViewportDraw() from drawing as well; the overrule decides whether it runs.
  if (KvGiDrawableOverrule* pOverrule = firstOverrule(this))
    return pOverrule->viewportDraw(this, pViewportDraw);
  subViewportDraw(pViewportDraw);
}

std::uint32_t KvGiDrawable::viewportDrawLogicalFlags(KvGiViewportDraw* pViewportDraw) const
{
  if (KvGiDrawableOverrule* pOverrule = firstOverrule(this))
    return pOverrule->viewportDrawLogicalFlags(this, pViewportDraw);
  return subViewportDrawLogicalFlags(pViewportDraw);
}

// The extents argument is not written, so the result code must be checked first.
KvResult KvGiDrawable::getGeomExtents(KvGeExtents3d&) const { return eNotApplicable; }

std::uint32_t KvGiDrawable::subSetAttributes(KvGiDrawableTraits*) const { return 0; }

std::uint32_t KvGiDrawable::subViewportDrawLogicalFlags(KvGiViewportDraw*) const { return 0; }
