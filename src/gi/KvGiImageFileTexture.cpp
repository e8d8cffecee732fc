/*
 * Holds the name of an image file as the texture's own state; comparing and copying both come down
 * to that one string, and no file is opened here.
 */
#include "gi/KvGiImageFileTexture.h"

KV_RX_DEFINE_CONCRETE(KvGiImageFileTexture, KvGiImageTexture, "KvGiImageFileTexture");

bool KvGiImageFileTexture::operator==(const KvGiMaterialTexture& other) const
{
  const KvGiImageFileTexture* pOther = nullptr;
  // sameClassAs has to run first: its success is what makes pOther usable, and && stops before the
  // null pointer otherwise.
  return sameClassAs(other, pOther) && m_sourceFileName == pOther->m_sourceFileName;
}

void KvGiImageFileTexture::setSourceFileName(const KvString& fileName) { m_sourceFileName = fileName; }

KvString KvGiImageFileTexture::sourceFileName() const { return m_sourceFileName; }

KvGiImageFileTexture& KvGiImageFileTexture::operator=(const KvGiImageFileTexture& source)
{
  m_sourceFileName = source.m_sourceFileName;
  return *this;
}

void KvGiImageFileTexture::copyFrom(const KvRxObject* pSource)
{
  const KvSmartPtr<KvGiImageFileTexture> pTexture = copySource<KvGiImageFileTexture>(pSource);
  setSourceFileName(pTexture->sourceFileName());
}
