/*
 * Copies and compares edge styles property by property through their getters and setters, so the
 * two styles may be of different implementing classes. set() and operator== cover the same
 * nineteen properties; a new one belongs in both, or a copy could compare equal while that
 * property differs.
 */
#include "gi/KvGiEdgeStyle.h"

KV_RX_DEFINE_ABSTRACT(KvGiEdgeStyle, KvRxObject, "KvGiEdgeStyle");

// The order is fixed, patternB and edgeFlags last: an implementation may react to each setter,
// and the copied values are then the ones that stay.
void KvGiEdgeStyle::set(const KvGiEdgeStyle& source)
{
  setEdgeMode(source.edgeMode());
  setEdgeKinds(source.edgeKinds());
  setEdgeColorA(source.edgeColorA());
  setEdgeColorB(source.edgeColorB());
  setPatternA(source.patternA());
  setEdgeThreshold(source.edgeThreshold());
  setEdgeColor(source.edgeColor(), false);
  setEdgeLevel(source.edgeLevel(), false);
  setEdgeValueA(source.edgeValueA(), false);
  setEdgeValueB(source.edgeValueB(), false);
  setEdgeValueC(source.edgeValueC(), false);
  setEdgeColorC(source.edgeColorC());
  setEdgeValueD(source.edgeValueD());
  setEdgeValueE(source.edgeValueE(), false);
  setEdgeValueF(source.edgeValueF());
  setEdgeValueG(source.edgeValueG());
  setEdgeValueH(source.edgeValueH());
  setPatternB(source.patternB());
  setEdgeFlags(source.edgeFlags());
}

// Assigns through set() and so keeps its setter order. Only the properties change; the target
// keeps its class and its reference count.
KvGiEdgeStyle& KvGiEdgeStyle::operator=(const KvGiEdgeStyle& source)
{
  set(source);
  return *this;
}

bool KvGiEdgeStyle::operator==(const KvGiEdgeStyle& other) const
{
  // Colors count as equal when their color() values match, whatever else the color objects hold.
  // The other properties are compared exactly, without a tolerance, and the first difference ends
  // the test.
  return edgeMode() == other.edgeMode() && edgeKinds() == other.edgeKinds() &&
         edgeColorA().color() == other.edgeColorA().color() && edgeColorB().color() == other.edgeColorB().color() &&
         patternA() == other.patternA() && edgeThreshold() == other.edgeThreshold() &&
         edgeColor().color() == other.edgeColor().color() && edgeLevel() == other.edgeLevel() &&
         edgeValueA() == other.edgeValueA() && edgeValueB() == other.edgeValueB() &&
         edgeValueC() == other.edgeValueC() && edgeColorC().color() == other.edgeColorC().color() &&
         edgeValueD() == other.edgeValueD() && edgeValueE() == other.edgeValueE() &&
         edgeValueF() == other.edgeValueF() && edgeValueG() == other.edgeValueG() &&
         edgeValueH() == other.edgeValueH() && patternB() == other.patternB() && edgeFlags() == other.edgeFlags();
}
