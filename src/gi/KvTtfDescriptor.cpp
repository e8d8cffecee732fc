#include "gi/KvTtfDescriptor.h"

KvTtfDescriptor::KvTtfDescriptor(const KvString& typeface, bool bBold, bool bItalic, int nCharSet, int nPitchAndFamily)
    : m_typeface(typeface)
{
  setTtfFlags(bBold, bItalic, nCharSet, nPitchAndFamily);
}

void KvTtfDescriptor::getTtfFlags(bool& bBold, bool& bItalic, int& nCharSet, int& nPitchAndFamily) const
{
  bBold = isBold();
  bItalic = isItalic();
  nCharSet = charSet();
  nPitchAndFamily = pitchAndFamily();
}

// Replaces all four values; to keep one, read it first with getTtfFlags.
void KvTtfDescriptor::setTtfFlags(bool bBold, bool bItalic, int nCharSet, int nPitchAndFamily)
{
  setBold(bBold);
  setItalic(bItalic);
  setCharSet(nCharSet);
  setPitchAndFamily(nPitchAndFamily);
}
