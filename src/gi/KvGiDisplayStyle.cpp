/*
 * Copies and compares display styles through their getters and setters, so the two styles may be
 * of different implementing classes.
 */
#include "gi/KvGiDisplayStyle.h"

KV_RX_DEFINE_ABSTRACT(KvGiDisplayStyle, KvRxObject, "KvGiDisplayStyle");

void KvGiDisplayStyle::set(const KvGiDisplayStyle& source)
{
  setDisplayFlags(source.displayFlags());
  setDisplayValueA(source.displayValueA());
  setBrightness(source.brightness());
  setDisplayValueB(source.displayValueB());
}

KvGiDisplayStyle& KvGiDisplayStyle::operator=(const KvGiDisplayStyle& source)
{
  set(source);
  return *this;
}

bool KvGiDisplayStyle::operator==(const KvGiDisplayStyle& other) const
{
  // Tests the same four properties that set() copies, with exact equality and no tolerance.
  return displayFlags() == other.displayFlags() && displayValueA() == other.displayValueA() &&
         brightness() == other.brightness() && displayValueB() == other.displayValueB();
}
