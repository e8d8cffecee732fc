#include "gi/KvGiFaceStyle.h"

KV_RX_DEFINE_ABSTRACT(KvGiFaceStyle, KvRxObject, "KvGiFaceStyle");

// The order is fixed, faceFlags last: an implementation may react to each setter, and the copied
// flags are then the ones that stay.
void KvGiFaceStyle::set(const KvGiFaceStyle& source)
{
  setFaceMode(source.faceMode());
  setShading(source.shading());
  setColorSource(source.colorSource());
  setFaceLevel(source.faceLevel(), false);
  setFaceAmount(source.faceAmount(), false);
  setFaceColor(source.faceColor(), false);
  setFixedColor(source.fixedColor(), false);
  setFaceFlags(source.faceFlags());
}

KvGiFaceStyle& KvGiFaceStyle::operator=(const KvGiFaceStyle& source)
{
  set(source);
  return *this;
}

bool KvGiFaceStyle::operator==(const KvGiFaceStyle& other) const
{
  return faceMode() == other.faceMode() && shading() == other.shading() && colorSource() == other.colorSource() &&
         faceLevel() == other.faceLevel() && faceAmount() == other.faceAmount() &&
         faceColor().color() == other.faceColor().color() && fixedColor().color() == other.fixedColor().color() &&
         faceFlags() == other.faceFlags();
}
