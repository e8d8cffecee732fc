/*
 * Holds a wood texture as two colours and three numbers, and compares and copies it by these five
 * values. A further value would have to be added to operator==, operator= and copyFrom alike.
 */
#include "gi/KvGiWoodTexture.h"

KV_RX_DEFINE_CONCRETE(KvGiWoodTexture, KvGiProceduralTexture, "KvGiWoodTexture");

bool KvGiWoodTexture::operator==(const KvGiMaterialTexture& other) const
{
  const KvGiWoodTexture* pOther = nullptr;
  // The class test must come first: pOther is null until sameClassAs has set it, and && keeps the
  // members from being read when the classes differ. The numbers are compared exactly, without a
  // tolerance.
  return sameClassAs(other, pOther) && m_color1 == pOther->m_color1 && m_color2 == pOther->m_color2 &&
         m_radialNoise == pOther->m_radialNoise && m_axialNoise == pOther->m_axialNoise &&
         m_grainThickness == pOther->m_grainThickness;
}

KvGiProceduralTexture::Type KvGiWoodTexture::type() const { return kWood; }

void KvGiWoodTexture::setColor1(const KvGiMaterialColor& color) { m_color1 = color; }
const KvGiMaterialColor& KvGiWoodTexture::color1() const { return m_color1; }
void KvGiWoodTexture::setColor2(const KvGiMaterialColor& color) { m_color2 = color; }
const KvGiMaterialColor& KvGiWoodTexture::color2() const { return m_color2; }
void KvGiWoodTexture::setRadialNoise(double value) { m_radialNoise = value; }
double KvGiWoodTexture::radialNoise() const { return m_radialNoise; }
void KvGiWoodTexture::setAxialNoise(double value) { m_axialNoise = value; }
double KvGiWoodTexture::axialNoise() const { return m_axialNoise; }
void KvGiWoodTexture::setGrainThickness(double value) { m_grainThickness = value; }
double KvGiWoodTexture::grainThickness() const { return m_grainThickness; }

KvGiWoodTexture& KvGiWoodTexture::operator=(const KvGiWoodTexture& source)
{
  m_color1 = source.m_color1;
  m_color2 = source.m_color2;
  m_radialNoise = source.m_radialNoise;
  m_axialNoise = source.m_axialNoise;
  m_grainThickness = source.m_grainThickness;
  return *this;
}

void KvGiWoodTexture::copyFrom(const KvRxObject* pSource)
{
  // The smart pointer keeps the converted source alive while its values are read. They pass
  // through the setters, not through operator=.
  const KvSmartPtr<KvGiWoodTexture> pTexture = copySource<KvGiWoodTexture>(pSource);
  setColor1(pTexture->color1());
  setColor2(pTexture->color2());
  setRadialNoise(pTexture->radialNoise());
  setAxialNoise(pTexture->axialNoise());
  setGrainThickness(pTexture->grainThickness());
}
