/*
 * Gives fonts their default answers and derives the height from getAbove() and getBelow(), which
 * the concrete font supplies.
 */
#include "gi/KvFont.h"

KV_RX_DEFINE_ABSTRACT(KvFont, KvRxObject, "KvFont");

double KvFont::getHeight() const { return getAbove() + getBelow(); }
double KvFont::getInternalLeading() const { return 0.0; }
// Line positions scale with the height: for 10 the underline is at -2 and the overline at 12.
double KvFont::getUnderlinePos(double height) const { return -0.2 * height; }
double KvFont::getOverlinePos(double height) const { return 1.2 * height; }
bool KvFont::isShxFont() const { return true; }
double KvFont::getAverageWidth() const { return 0.0; }
void KvFont::getScore(KvChar, KvGePoint2d&, KvGePoint3d*, KvGePoint3d*, const KvTextProperties&) {}
std::uint32_t KvFont::getFontData(unsigned long, unsigned long, void*, unsigned long) const { return 0xFFFFFFFFu; }
bool KvFont::supportsVerticalMode() const { return false; }
KvString KvFont::getFileName() const { return KvString(); }

double KvFont::fontAbove() const
{
  const double above = getAbove();
  // Replaces a zero by 1.0, so the result is never zero.
  return above == 0.0 ? 1.0 : above;
}
