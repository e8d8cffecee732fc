/*
 * Forms the default link in a chain of drawable overrules: each method passes the call to the next
 * overrule, and the last calls the drawable's sub method. With overrules A and B the call runs
 * through A, then B, then the drawable. An override that does not call its base version cuts off
 * everything after it.
 */
#include "gi/KvGiDrawableOverrule.h"

#include "gi/KvGiDrawable.h"
#include "rx/KvRxOverruleChains.h"

KV_RX_DEFINE_ABSTRACT(KvGiDrawableOverrule, KvRxOverrule, "KvGiDrawableOverrule");

namespace {

// The overrule after pOverrule in the dispatch under way; every overrule in a chain of the
// drawable kind is a KvGiDrawableOverrule.
inline KvGiDrawableOverrule* nextOverrule(KvGiDrawableOverrule* pOverrule)
{
  return static_cast<KvGiDrawableOverrule*>(KvRxOverruleChains::next(pOverrule));
}

}  // namespace

std::uint32_t KvGiDrawableOverrule::setAttributes(const KvGiDrawable* pDrawable, KvGiDrawableTraits* pTraits)
{
  if (KvGiDrawableOverrule* pNext = nextOverrule(this))
    return pNext->setAttributes(pDrawable, pTraits);
  // The sub method is called directly because KvGiDrawable::setAttributes() would look up the
  // first overrule again and never end.
  return pDrawable->subSetAttributes(pTraits);
}

bool KvGiDrawableOverrule::worldDraw(const KvGiDrawable* pDrawable, KvGiWorldDraw* pWorldDraw)
{
  if (KvGiDrawableOverrule* pNext = nextOverrule(this))
    return pNext->worldDraw(pDrawable, pWorldDraw);
  return pDrawable->subWorldDraw(pWorldDraw);
}

void KvGiDrawableOverrule::viewportDraw(const KvGiDrawable* pDrawable, KvGiViewportDraw* pViewportDraw)
{
  if (KvGiDrawableOverrule* pNext = nextOverrule(this))
    return pNext->viewportDraw(pDrawable, pViewportDraw);
  pDrawable->subViewportDraw(pViewportDraw);
}

std::uint32_t KvGiDrawableOverrule::viewportDrawLogicalFlags(const KvGiDrawable* pDrawable,
                                                             KvGiViewportDraw* pViewportDraw)
{
  // The flags come back unchanged, so an override that wants to add some must combine them with
  // this result.
  if (KvGiDrawableOverrule* pNext = nextOverrule(this))
    return pNext->viewportDrawLogicalFlags(pDrawable, pViewportDraw);
  return pDrawable->subViewportDrawLogicalFlags(pViewportDraw);
}
