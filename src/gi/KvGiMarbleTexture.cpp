/*
 * Keeps the two colours and two vein measures of a procedural marble texture. Comparing, assigning
 * and copying each spell out the four values by hand, so a new field has to be added to
 * operator==, operator= and copyFrom alike, or it is silently left out.
 */
#include "gi/KvGiMarbleTexture.h"

KV_RX_DEFINE_CONCRETE(KvGiMarbleTexture, KvGiProceduralTexture, "KvGiMarbleTexture");

bool KvGiMarbleTexture::operator==(const KvGiMaterialTexture& other) const
{
  const KvGiMarbleTexture* pOther = nullptr;
  // The class test comes first because pOther is still null when it fails, and && then stops
  // before reading it. Spacing and width are compared exactly, with no tolerance: 0.1 + 0.2 does
  // not match 0.3.
  return sameClassAs(other, pOther) && m_stoneColor == pOther->m_stoneColor && m_veinColor == pOther->m_veinColor &&
         m_veinSpacing == pOther->m_veinSpacing && m_veinWidth == pOther->m_veinWidth;
}

KvGiProceduralTexture::Type KvGiMarbleTexture::type() const { return kMarble; }

void KvGiMarbleTexture::setStoneColor(const KvGiMaterialColor& color) { m_stoneColor = color; }
const KvGiMaterialColor& KvGiMarbleTexture::stoneColor() const { return m_stoneColor; }
void KvGiMarbleTexture::setVeinColor(const KvGiMaterialColor& color) { m_veinColor = color; }
const KvGiMaterialColor& KvGiMarbleTexture::veinColor() const { return m_veinColor; }
void KvGiMarbleTexture::setVeinSpacing(double value) { m_veinSpacing = value; }
double KvGiMarbleTexture::veinSpacing() const { return m_veinSpacing; }
void KvGiMarbleTexture::setVeinWidth(double value) { m_veinWidth = value; }
double KvGiMarbleTexture::veinWidth() const { return m_veinWidth; }

KvGiMarbleTexture& KvGiMarbleTexture::operator=(const KvGiMarbleTexture& source)
{
  m_stoneColor = source.m_stoneColor;
  m_veinColor = source.m_veinColor;
  m_veinSpacing = source.m_veinSpacing;
  m_veinWidth = source.m_veinWidth;
  return *this;
}

void KvGiMarbleTexture::copyFrom(const KvRxObject* pSource)
{
  const KvSmartPtr<KvGiMarbleTexture> pTexture = copySource<KvGiMarbleTexture>(pSource);
  setStoneColor(pTexture->stoneColor());
  setVeinColor(pTexture->veinColor());
  setVeinSpacing(pTexture->veinSpacing());
  setVeinWidth(pTexture->veinWidth());
}
