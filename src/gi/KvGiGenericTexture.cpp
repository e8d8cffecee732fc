/*
 * Keeps the definition of a generic texture as a variant that may be absent. Setting, assigning
 * and copying duplicate the variant, so textures do not come to share one.
 */
#include "gi/KvGiGenericTexture.h"

KV_RX_DEFINE_CONCRETE(KvGiGenericTexture, KvGiProceduralTexture, "KvGiGenericTexture");

bool KvGiGenericTexture::operator==(const KvGiMaterialTexture& other) const
{
  const KvGiGenericTexture* pOther = nullptr;
  if (!sameClassAs(other, pOther))
    return false;
  // Two textures without a definition are equal; one with and one without are not.
  if (m_pDefinition.isNull() || pOther->m_pDefinition.isNull())
    return m_pDefinition.isNull() && pOther->m_pDefinition.isNull();
  return KvGiVariant::isEquivalent(m_pDefinition.get(), pOther->m_pDefinition.get());
}

KvGiProceduralTexture::Type KvGiGenericTexture::type() const { return kGeneric; }

void KvGiGenericTexture::setDefinition(const KvGiVariant& definition)
{
  // An existing variant is overwritten in place, so holders of the pointer from definition() see
  // the new value.
  if (m_pDefinition.isNull())
    m_pDefinition = KvGiVariant::createObject(definition);
  else
    *m_pDefinition = definition;
}

void KvGiGenericTexture::definition(KvSmartPtr<KvGiVariant>& out) const
{
  // The caller gets a copy of its own, or a new default variant if there is no definition, so
  // never null.
  out = m_pDefinition.isNull() ? KvGiVariant::createObject() : KvGiVariant::createObject(*m_pDefinition);
}

// Hands out the stored variant itself, which may be null.
KvSmartPtr<KvGiVariant> KvGiGenericTexture::definition() const { return m_pDefinition; }

KvGiGenericTexture& KvGiGenericTexture::operator=(const KvGiGenericTexture& source)
{
  // Makes a new variant, so pointers handed out earlier keep the old value.
  if (this != &source)
    m_pDefinition = source.m_pDefinition.isNull() ? nullptr : KvGiVariant::createObject(*source.m_pDefinition);
  return *this;
}

void KvGiGenericTexture::copyFrom(const KvRxObject* pSource)
{
  const KvSmartPtr<KvGiGenericTexture> pTexture = copySource<KvGiGenericTexture>(pSource);
  const KvSmartPtr<KvGiVariant> pDefinition = pTexture->definition();
  if (pDefinition.isNull())
    m_pDefinition = nullptr;
  else
    setDefinition(*pDefinition);
}
