/*
 * Fills the face, edge and display parts of a visual style from a chosen preset, and copies or
 * compares the three parts together. Each preset method starts from a Preset holding the common
 * values, overrides those that differ and passes it to configure. That writes every value, not
 * only the overridden ones, so the result does not depend on the preset applied before. A few
 * overrides shared by several presets sit in helper functions.
 */
#include "gi/KvGiVisualStyle.h"

KV_RX_DEFINE_ABSTRACT(KvGiVisualStyle, KvRxObject, "KvGiVisualStyle");

// The 29 values a preset sets, initialised to what most presets use; each preset changes the few
// that differ.
struct KvGiVisualStyle::Preset {
  // Changing a default here changes every preset that does not override it, so check them all
  // before editing one.
  KvGiFaceStyle::FaceMode faceMode = KvGiFaceStyle::kLitFaces;
  KvGiFaceStyle::Shading shading = KvGiFaceStyle::kPerVertexShading;
  KvGiFaceStyle::ColorSource colorSource = KvGiFaceStyle::kNoColorChange;
  double faceLevel = -0.6;
  double faceAmount = -30.0;
  // The top byte is the colour method and the other three the value, in this and the other packed
  // colours.
  std::uint32_t fixedColor = 0xC2FFFFFFu;
  std::uint32_t faceFlags = 0;
  KvGiEdgeStyle::EdgeMode edgeMode = KvGiEdgeStyle::kIsolineEdges;
  std::uint32_t edgeKinds = 4;
  std::uint32_t edgeColorA = 0xC3000007u;
  std::uint32_t edgeColorB = 0xC8000000u;
  KvGiEdgeStyle::LinePattern patternA = KvGiEdgeStyle::kSolid;
  double edgeThreshold = 1.0;
  std::uint32_t edgeFlags = 8;
  std::uint32_t edgeColor = 0xC3000007u;
  double edgeLevel = 1.0;
  std::int32_t edgeValueA = 1;
  std::int32_t edgeValueB = 6;
  std::int32_t edgeValueC = 2;
  std::uint32_t edgeColorC = 0xC3000007u;
  std::uint16_t edgeValueD = 5;
  std::int32_t edgeValueE = 0;
  std::uint16_t edgeValueF = 0;
  std::uint8_t edgeValueG = 0;
  std::int32_t edgeValueH = 0;
  KvGiEdgeStyle::LinePattern patternB = KvGiEdgeStyle::kSolid;
  std::uint32_t displayFlags = 1;
  double brightness = 0.0;
  std::int32_t displayValueB = 0;
};

namespace {

// The shaded presets (Flat, Gouraud and their With Edges forms) share these.
template <class Preset>
void shaded(Preset& p)
{
  // The parameter type is deduced, so this free function need not name the nested Preset type.
  // Call it before the preset's own changes, so that those win.
  p.colorSource = KvGiFaceStyle::kObjectColor;
  p.faceAmount = 30.0;
  p.faceFlags = 2;
  // 13 is 1 + 4 + 8: the default bit 1 stays and two more are added.
  p.displayFlags = 13;
}

// Both wireframes: no faces, edges in the colour method 0xC8 without edge flags.
template <class Preset>
void wireframe(Preset& p)
{
  p.faceMode = KvGiFaceStyle::kNoFaces;
  p.edgeFlags = 0;
  p.edgeColor = 0xC8000000u;
}

}  // namespace

// Works only through the accessors of the three parts. The preset type is not among what is
// copied, as it is not recorded anywhere here.
KvGiVisualStyle& KvGiVisualStyle::operator=(const KvGiVisualStyle& source)
{
  setFaceStyle(source.faceStyle());
  setEdgeStyle(source.edgeStyle());
  setDisplayStyle(source.displayStyle());
  return *this;
}

bool KvGiVisualStyle::operator==(const KvGiVisualStyle& other) const
{
  return faceStyle() == other.faceStyle() && edgeStyle() == other.edgeStyle() && displayStyle() == other.displayStyle();
}

void KvGiVisualStyle::configureForType(Type type)
{
  // Each case returns, so only a value without a case gets past the switch. A new Type needs a
  // case here, or choosing it silently leaves the style as it was.
  switch (type) {
    case kFlat: return configureForFlat();
    case kFlatWithEdges: return configureForFlatWithEdges();
    case kGouraud: return configureForGouraud();
    case kGouraudWithEdges: return configureForGouraudWithEdges();
    case k2DWireframe: return configureFor2DWireframe();
    case k3DWireframe: return configureFor3DWireframe();
    case kHidden: return configureForHidden();
    case kBasic: return configureForBasic();
    case kRealistic: return configureForRealistic();
    case kConceptual: return configureForConceptual();
    case kDim: return configureForDim();
    case kBrighten: return configureForBrighten();
    case kThicken: return configureForThicken();
    case kLinePattern: return configureForLinePattern();
    case kFacePattern: return configureForFacePattern();
    case kColorChange: return configureForColorChange();
  }
  // 10 and every value beyond 16: no preset, nothing changes.
}

// The same 29 calls for every preset, in this order, through the modifiable accessors.
void KvGiVisualStyle::configure(const Preset& p)
{
  // A field added to Preset must also be written here; otherwise the style keeps whatever value it
  // had before.
  faceStyle().setFaceMode(p.faceMode);
  faceStyle().setShading(p.shading);
  faceStyle().setColorSource(p.colorSource);
  faceStyle().setFaceLevel(p.faceLevel, false);
  faceStyle().setFaceAmount(p.faceAmount, false);
  // Colours are changed in place, through the reference the accessor returns, rather than by a
  // setter of the style.
  faceStyle().fixedColor().setColor(p.fixedColor);
  faceStyle().setFaceFlags(p.faceFlags);
  edgeStyle().setEdgeMode(p.edgeMode);
  edgeStyle().setEdgeKinds(p.edgeKinds);
  edgeStyle().edgeColorA().setColor(p.edgeColorA);
  edgeStyle().edgeColorB().setColor(p.edgeColorB);
  edgeStyle().setPatternA(p.patternA);
  edgeStyle().setEdgeThreshold(p.edgeThreshold);
  edgeStyle().setEdgeFlags(p.edgeFlags);
  edgeStyle().edgeColor().setColor(p.edgeColor);
  edgeStyle().setEdgeLevel(p.edgeLevel, false);
  edgeStyle().setEdgeValueA(p.edgeValueA, false);
  edgeStyle().setEdgeValueB(p.edgeValueB, false);
  edgeStyle().setEdgeValueC(p.edgeValueC, false);
  edgeStyle().edgeColorC().setColor(p.edgeColorC);
  edgeStyle().setEdgeValueD(p.edgeValueD);
  edgeStyle().setEdgeValueE(p.edgeValueE, false);
  edgeStyle().setEdgeValueF(p.edgeValueF);
  edgeStyle().setEdgeValueG(p.edgeValueG);
  edgeStyle().setEdgeValueH(p.edgeValueH);
  edgeStyle().setPatternB(p.patternB);
  displayStyle().setDisplayFlags(p.displayFlags);
  displayStyle().setBrightness(p.brightness);
  displayStyle().setDisplayValueB(p.displayValueB);
}

void KvGiVisualStyle::configureForFlat()
{
  Preset p;
  shaded(p);
  // Replaces the per-vertex default, which the Gouraud presets keep.
  p.shading = KvGiFaceStyle::kPerFaceShading;
  p.edgeMode = KvGiEdgeStyle::kNoEdges;
  configure(p);
}

void KvGiVisualStyle::configureForFlatWithEdges()
{
  Preset p;
  shaded(p);
  p.shading = KvGiFaceStyle::kPerFaceShading;
  p.edgeFlags = 0;
  // The edge mode is not touched, so the default isoline edges remain; only their flags and colour
  // change, to the values the wireframes use.
  p.edgeColor = 0xC8000000u;
  configure(p);
}

void KvGiVisualStyle::configureForGouraud()
{
  Preset p;
  shaded(p);
  p.edgeMode = KvGiEdgeStyle::kNoEdges;
  // Flat keeps the default of 8 here, so the two presets differ in more than their shading.
  p.edgeFlags = 0;
  configure(p);
}

void KvGiVisualStyle::configureForGouraudWithEdges()
{
  Preset p;
  shaded(p);
  p.edgeFlags = 0;
  p.edgeColor = 0xC8000000u;
  configure(p);
}

void KvGiVisualStyle::configureForBasic()
{
  Preset p;
  p.faceMode = KvGiFaceStyle::kConstantFaces;
  p.shading = KvGiFaceStyle::kUnshaded;
  p.colorSource = KvGiFaceStyle::kObjectColor;
  p.edgeMode = KvGiEdgeStyle::kNoEdges;
  configure(p);
}

void KvGiVisualStyle::configureFor2DWireframe()
{
  Preset p;
  // The 3D preset sets exactly the same values, so a style's contents do not tell which of the two
  // was chosen.
  wireframe(p);
  configure(p);
}

void KvGiVisualStyle::configureFor3DWireframe()
{
  Preset p;
  wireframe(p);
  configure(p);
}

void KvGiVisualStyle::configureForHidden()
{
  Preset p;
  p.faceMode = KvGiFaceStyle::kConstantFaces;
  p.colorSource = KvGiFaceStyle::kBackgroundColor;
  // Facet edges, kinds 2, threshold 40 and edgeValueD 3 are also what the conceptual preset uses;
  // the dashed patternA belongs to this preset alone.
  p.edgeMode = KvGiEdgeStyle::kFacetEdges;
  p.edgeKinds = 2;
  p.patternA = KvGiEdgeStyle::kDashed;
  p.edgeThreshold = 40.0;
  p.edgeFlags = 0;
  p.edgeColor = 0xC8000000u;
  p.edgeValueD = 3;
  configure(p);
}

void KvGiVisualStyle::configureForRealistic()
{
  Preset p;
  // The edge mode stays at isolines, but no edge kinds are selected.
  p.edgeKinds = 0;
  p.edgeColor = 0xC2787878u;
  p.displayFlags = 13;
  configure(p);
}

void KvGiVisualStyle::configureForConceptual()
{
  Preset p;
  // Face shading and colour source stay at the defaults; only the face mode differs on the face
  // side.
  p.faceMode = KvGiFaceStyle::kToneFaces;
  p.edgeMode = KvGiEdgeStyle::kFacetEdges;
  p.edgeKinds = 2;
  p.edgeThreshold = 40.0;
  p.edgeValueD = 3;
  configure(p);
}

void KvGiVisualStyle::configureForDim()
{
  Preset p;
  // The counterpart of configureForBrighten, which uses +50; the other values are the defaults in
  // both.
  p.brightness = -50.0;
  configure(p);
}

void KvGiVisualStyle::configureForBrighten()
{
  Preset p;
  p.brightness = 50.0;
  configure(p);
}

void KvGiVisualStyle::configureForThicken()
{
  Preset p;
  // 12 is 8 + 4: the default flag stays and one is added.
  p.edgeFlags = 12;
  configure(p);
}

void KvGiVisualStyle::configureForLinePattern()
{
  Preset p;
  // Both patterns are set, since each has its own default of a solid line.
  p.patternA = KvGiEdgeStyle::kSparseDot;
  p.patternB = KvGiEdgeStyle::kSparseDot;
  configure(p);
}

// Uses the defaults unchanged, so any edit to them shows here in full.
void KvGiVisualStyle::configureForFacePattern() { configure(Preset()); }

void KvGiVisualStyle::configureForColorChange()
{
  Preset p;
  p.colorSource = KvGiFaceStyle::kFixedColor;
  // kFixedColor selects this colour for the faces; edgeColor is given the same value, so keep the
  // two in step.
  p.fixedColor = 0xC2808080u;
  p.edgeColor = 0xC2808080u;
  configure(p);
}
