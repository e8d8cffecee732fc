/*
 * Checks the visual styles and their face, edge and display parts with two sets of
 * implementations. The recording styles log the calls made on them and so pin down the exact order
 * in which presets, copying and comparison touch the properties; the in-memory styles show the
 * values that result. For the presets, a table of call names and a table of values are joined into
 * the expected log, so the columns of both must stay in step. Logs also take in the setup calls
 * and are therefore cleared before the step being measured. The last test covers the registration
 * of the abstract classes.
 */
#include "gi/KvGiVisualStyle.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "QxGiTestSupport.h"
#include "QxRecordingStyles.h"
#include "QxTestSupport.h"
#include "gi/KvGiVisualStyleImpl.h"
#include "gi/KvGiVisualStyleTraits.h"
#include "rx/KvRxObjectImpl.h"

using qxtest::CallLog;
using qxtest::codeOf;

namespace {

// The calls of a preset, in order, and the values of the sixteen presets as the columns of one row
// each. A "~" marks a call that passes the flag argument (always false).
const char* const kPresetCalls[29] = {
    "setFaceMode",         "setShading",      "setColorSource",   "setFaceLevel~",    "setFaceAmount~",
    "fixedColor.setColor", "setFaceFlags",    "setEdgeMode",      "setEdgeKinds",     "edgeColorA.setColor",
    "edgeColorB.setColor", "setPatternA",     "setEdgeThreshold", "setEdgeFlags",     "edgeColor.setColor",
    "setEdgeLevel~",       "setEdgeValueA~",  "setEdgeValueB~",   "setEdgeValueC~",   "edgeColorC.setColor",
    "setEdgeValueD",       "setEdgeValueE~",  "setEdgeValueF",    "setEdgeValueG",    "setEdgeValueH",
    "setPatternB",         "setDisplayFlags", "setBrightness",    "setDisplayValueB",
};

// The values are one string of 29 words separated by blanks, in the order of kPresetCalls: 7 for
// the face, 19 for the edges and 3 for the display. A missing or extra word would shift the values
// after it to the wrong calls.
struct PresetRow {
  KvGiVisualStyle::Type type;
  const char* name;
  const char* values;
};
// Columns: faceMode shading colorSource faceLevel faceAmount fixedColor faceFlags | edgeMode
// edgeKinds edgeColorA edgeColorB patternA edgeThreshold edgeFlags edgeColor edgeLevel A B C
// edgeColorC D E F G H patternB | displayFlags brightness displayValueB.
const PresetRow kPresets[] = {
    {KvGiVisualStyle::kFlat, "Flat",
     "2 1 1 -0.6 30 C2FFFFFF 2  0 4 C3000007 C8000000 1 1 8 C3000007 1 1 6 2 C3000007 5 0 0 0 0 1  13 0 0"},
    {KvGiVisualStyle::kFlatWithEdges, "FlatWithEdges",
     "2 1 1 -0.6 30 C2FFFFFF 2  1 4 C3000007 C8000000 1 1 0 C8000000 1 1 6 2 C3000007 5 0 0 0 0 1  13 0 0"},
    {KvGiVisualStyle::kGouraud, "Gouraud",
     "2 2 1 -0.6 30 C2FFFFFF 2  0 4 C3000007 C8000000 1 1 0 C3000007 1 1 6 2 C3000007 5 0 0 0 0 1  13 0 0"},
    {KvGiVisualStyle::kGouraudWithEdges, "GouraudWithEdges",
     "2 2 1 -0.6 30 C2FFFFFF 2  1 4 C3000007 C8000000 1 1 0 C8000000 1 1 6 2 C3000007 5 0 0 0 0 1  13 0 0"},
    {KvGiVisualStyle::k2DWireframe, "2DWireframe",
     "0 2 0 -0.6 -30 C2FFFFFF 0  1 4 C3000007 C8000000 1 1 0 C8000000 1 1 6 2 C3000007 5 0 0 0 0 1  1 0 0"},
    {KvGiVisualStyle::k3DWireframe, "3DWireframe",
     "0 2 0 -0.6 -30 C2FFFFFF 0  1 4 C3000007 C8000000 1 1 0 C8000000 1 1 6 2 C3000007 5 0 0 0 0 1  1 0 0"},
    {KvGiVisualStyle::kHidden, "Hidden",
     "1 2 2 -0.6 -30 C2FFFFFF 0  2 2 C3000007 C8000000 2 40 0 C8000000 1 1 6 2 C3000007 3 0 0 0 0 1  1 0 0"},
    {KvGiVisualStyle::kBasic, "Basic",
     "1 0 1 -0.6 -30 C2FFFFFF 0  0 4 C3000007 C8000000 1 1 8 C3000007 1 1 6 2 C3000007 5 0 0 0 0 1  1 0 0"},
    {KvGiVisualStyle::kRealistic, "Realistic",
     "2 2 0 -0.6 -30 C2FFFFFF 0  1 0 C3000007 C8000000 1 1 8 C2787878 1 1 6 2 C3000007 5 0 0 0 0 1  13 0 0"},
    {KvGiVisualStyle::kConceptual, "Conceptual",
     "3 2 0 -0.6 -30 C2FFFFFF 0  2 2 C3000007 C8000000 1 40 8 C3000007 1 1 6 2 C3000007 3 0 0 0 0 1  1 0 0"},
    {KvGiVisualStyle::kDim, "Dim",
     "2 2 0 -0.6 -30 C2FFFFFF 0  1 4 C3000007 C8000000 1 1 8 C3000007 1 1 6 2 C3000007 5 0 0 0 0 1  1 -50 0"},
    {KvGiVisualStyle::kBrighten, "Brighten",
     "2 2 0 -0.6 -30 C2FFFFFF 0  1 4 C3000007 C8000000 1 1 8 C3000007 1 1 6 2 C3000007 5 0 0 0 0 1  1 50 0"},
    {KvGiVisualStyle::kThicken, "Thicken",
     "2 2 0 -0.6 -30 C2FFFFFF 0  1 4 C3000007 C8000000 1 1 12 C3000007 1 1 6 2 C3000007 5 0 0 0 0 1  1 0 0"},
    {KvGiVisualStyle::kLinePattern, "LinePattern",
     "2 2 0 -0.6 -30 C2FFFFFF 0  1 4 C3000007 C8000000 7 1 8 C3000007 1 1 6 2 C3000007 5 0 0 0 0 7  1 0 0"},
    {KvGiVisualStyle::kFacePattern, "FacePattern",
     "2 2 0 -0.6 -30 C2FFFFFF 0  1 4 C3000007 C8000000 1 1 8 C3000007 1 1 6 2 C3000007 5 0 0 0 0 1  1 0 0"},
    {KvGiVisualStyle::kColorChange, "ColorChange",
     "2 2 3 -0.6 -30 C2808080 0  1 4 C3000007 C8000000 1 1 8 C2808080 1 1 6 2 C3000007 5 0 0 0 0 1  1 0 0"},
};

// The calls the row stands for, as the recording styles log them.
CallLog expectedCalls(const char* pValues)
{
  // Reading with >> skips any run of blanks, so the double blanks between the groups have no
  // effect. The words stay text and must be spelled as the recording styles print them, such as
  // -0.6 or C2FFFFFF.
  std::istringstream in(pValues);
  CallLog calls;
  for (const char* pCall : kPresetCalls) {
    // In the Flat row, "setFaceLevel~" with -0.6 becomes "setFaceLevel(-0.6,false)", while
    // "fixedColor.setColor" with C2FFFFFF becomes two entries, "fixedColor&" and
    // "fixedColor.setColor(C2FFFFFF)".
    std::string name(pCall), value;
    in >> value;
    const bool flagged = name.find('~') != std::string::npos;
    // Without a tilde find returns npos, and substr then keeps the whole name, so both kinds of
    // call go through the same line.
    name = name.substr(0, name.find('~'));
    // A colour is reached through its modifiable accessor, then given the whole word.
    if (name.find(".setColor") != std::string::npos)
      calls.push_back(name.substr(0, name.find('.')) + "&");
    // With five colours among the 29 calls, a row comes to 34 entries.
    calls.push_back(name + "(" + value + (flagged ? ",false)" : ")"));
  }
  return calls;
}

TEST(VisualStyles, EveryPresetMakesTheSame29CallsInOrder)
{
  for (const PresetRow& row : kPresets) {
    SCOPED_TRACE(row.name);
    // A new style for each row, so that its logs hold the calls of one preset only.
    qxtest::RecordingVisualStyle style;
    style.configureForType(row.type);
    // Comparing whole logs checks names, values, number and order of the calls at once.
    EXPECT_EQ(style.properties, expectedCalls(row.values));
    // Only the modifiable accessors are used, and the untouched properties stay untouched.
    for (const std::string& accessor : style.accessors)
      EXPECT_EQ(accessor.back(), '&') << accessor;
    // This is one modifiable access to a part style for each of the 29 preset calls.
    EXPECT_EQ(style.accessors.size(), 29u);
    // The face colour and the first display value have no column in the table, so they must still
    // have the values a new style starts with.
    EXPECT_EQ(style.face.faceColor().color(), 0xC2000000u);
    EXPECT_EQ(style.display.displayValueA(), 0);
  }
}

TEST(VisualStyles, TypesWithoutPresetChangeNothing)
{
  // The cast lets plain numbers, even a negative one, reach configureForType. They must not end up
  // in some default preset, and not even an accessor may be called.
  for (int type : {10, 17, 100, -1}) {
    SCOPED_TRACE(type);
    qxtest::RecordingVisualStyle style;
    style.configureForType(static_cast<KvGiVisualStyle::Type>(type));
    EXPECT_TRUE(style.properties.empty());
    EXPECT_TRUE(style.accessors.empty());
  }
}

TEST(VisualStyles, CopyingFollowsThePropertyOrder)
{
  // Each part writes to the log it is given; two logs keep the reads of the source apart from the
  // writes to the target.
  CallLog sourceLog, targetLog;
  qxtest::RecordingFaceStyle faceSource(sourceLog), faceTarget(targetLog);
  faceSource.setFaceMode(KvGiFaceStyle::kToneFaces);
  faceSource.fixedColor().setColor(0xC3000005u);
  // The two setup calls were logged as well and would otherwise stand in front of the reads.
  sourceLog.clear();
  // The cast names the assignment of KvGiFaceStyle, the one under test, which reads through the
  // getters and writes through the setters, as the two logs show.
  static_cast<KvGiFaceStyle&>(faceTarget) = faceSource;
  EXPECT_EQ(sourceLog, (CallLog{"faceMode", "shading", "colorSource", "faceLevel", "faceAmount", "faceColor",
                                "fixedColor", "faceFlags"}));
  // Only the mode, 3 for kToneFaces, and the fixed colour were changed; the rest are starting
  // values. Unlike a preset, a copy also carries the face colour, and it hands colours over whole
  // through their setters with the flag false.
  EXPECT_EQ(targetLog, (CallLog{"setFaceMode(3)", "setShading(0)", "setColorSource(0)", "setFaceLevel(0,false)",
                                "setFaceAmount(0,false)", "setFaceColor(C2000000,false)",
                                "setFixedColor(C3000005,false)", "setFaceFlags(0)"}));

  CallLog edgeSourceLog, edgeTargetLog;
  qxtest::RecordingEdgeStyle edgeSource(edgeSourceLog), edgeTarget(edgeTargetLog);
  edgeTarget.set(edgeSource);
  // The flags are read last, after patternB, whereas a preset sets them before the edge colour.
  // The two orders differ and cannot share one list.
  const CallLog edgeGetters = {"edgeMode",      "edgeKinds",  "edgeColorA", "edgeColorB", "patternA",
                               "edgeThreshold", "edgeColor",  "edgeLevel",  "edgeValueA", "edgeValueB",
                               "edgeValueC",    "edgeColorC", "edgeValueD", "edgeValueE", "edgeValueF",
                               "edgeValueG",    "edgeValueH", "patternB",   "edgeFlags"};
  EXPECT_EQ(edgeSourceLog, edgeGetters);
  // Stops the test here if the log has another length, because the checks below index into it and
  // could read past its end.
  ASSERT_EQ(edgeTargetLog.size(), 19u);
  EXPECT_EQ(edgeTargetLog[17], "setPatternB(1)");
  EXPECT_EQ(edgeTargetLog[18], "setEdgeFlags(0)");
  // The indexes match the positions in edgeGetters: 6 is the edge colour and 13 is edgeValueE,
  // both of them setters that take the flag.
  EXPECT_EQ(edgeTargetLog[6], "setEdgeColor(C2000000,false)");
  EXPECT_EQ(edgeTargetLog[13], "setEdgeValueE(0,false)");

  CallLog displaySourceLog, displayTargetLog;
  qxtest::RecordingDisplayStyle displaySource(displaySourceLog), displayTarget(displayTargetLog);
  // Differs from the starting 0, so the target's log shows that the value was really carried over.
  displaySource.setBrightness(12.5);
  displaySourceLog.clear();
  static_cast<KvGiDisplayStyle&>(displayTarget) = displaySource;
  EXPECT_EQ(displaySourceLog, (CallLog{"displayFlags", "displayValueA", "brightness", "displayValueB"}));
  EXPECT_EQ(displayTargetLog,
            (CallLog{"setDisplayFlags(0)", "setDisplayValueA(0)", "setBrightness(12.5)", "setDisplayValueB(0)"}));

  qxtest::RecordingVisualStyle visualSource, visualTarget;
  visualTarget = static_cast<const KvGiVisualStyle&>(visualSource);
  // These names have no "&", the mark of a modifiable accessor: the source is only read, and the
  // target receives each part whole through a setter.
  EXPECT_EQ(visualSource.accessors, (CallLog{"faceStyle", "edgeStyle", "displayStyle"}));
  EXPECT_EQ(visualTarget.accessors, (CallLog{"setFaceStyle", "setEdgeStyle", "setDisplayStyle"}));
}

// For each property in turn, two styles that differ there only: operator== reads the properties
// before it and that one, and answers false; equal styles are read completely.
template <class Style>
void checkComparisonOrder(const std::vector<std::pair<std::string, std::function<void(Style&)>>>& changes)
{
  // The list of changes also supplies the expected reads, so it has to name each property of the
  // style, in the order of comparison.
  std::vector<std::string> order;
  for (const auto& change : changes)
    order.push_back(change.first);
  // The extra round with k equal to the size changes nothing and gives the case of equal styles,
  // hence the <=.
  for (std::size_t k = 0; k <= changes.size(); ++k) {
    SCOPED_TRACE(k < changes.size() ? changes[k].first : std::string("equal styles"));
    CallLog logA, logB;
    Style a(logA), b(logB);
    if (k < changes.size())
      changes[k].second(b);
    // Only the log of a is checked and the change was made on b, so the setter call cannot appear
    // in it; clearing removes whatever came before the comparison.
    logA.clear();
    const bool equal = a == b;
    EXPECT_EQ(equal, k == changes.size());
    // For the four display properties, k = 1 changes displayValueA and expects two reads,
    // displayFlags and displayValueA; k = 4 changes nothing and expects all four.
    const std::size_t read = k < changes.size() ? k + 1 : changes.size();
    EXPECT_EQ(logA, CallLog(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(read)));
  }
}

TEST(VisualStyles, ComparisonStopsAtTheFirstDifferenceInPropertyOrder)
{
  using Face = qxtest::RecordingFaceStyle;
  // Some changes are as small as they can be: a level of 1e-300 would count as equal under any
  // usual tolerance, and the face colour 0xC0000000 differs from the starting 0xC2000000 in its
  // top byte alone.
  checkComparisonOrder<Face>({
      {"faceMode", [](Face& s) { s.setFaceMode(KvGiFaceStyle::kLitFaces); }},
      {"shading", [](Face& s) { s.setShading(KvGiFaceStyle::kPerFaceShading); }},
      {"colorSource", [](Face& s) { s.setColorSource(KvGiFaceStyle::kFixedColor); }},
      {"faceLevel", [](Face& s) { s.setFaceLevel(1e-300, false); }},
      {"faceAmount", [](Face& s) { s.setFaceAmount(-0.5, false); }},
      {"faceColor", [](Face& s) { s.faceColor().setColor(0xC0000000u); }},
      {"fixedColor", [](Face& s) { s.fixedColor().setColor(0xC2000001u); }},
      {"faceFlags", [](Face& s) { s.setFaceFlags(0x80000000u); }},
  });
  using Edge = qxtest::RecordingEdgeStyle;
  // Each value must differ from the one a new style starts with, or its round would find the
  // styles equal. The edge flags start at 0, for instance, and are set to 8.
  checkComparisonOrder<Edge>({
      {"edgeMode", [](Edge& s) { s.setEdgeMode(KvGiEdgeStyle::kFacetEdges); }},
      {"edgeKinds", [](Edge& s) { s.setEdgeKinds(1); }},
      {"edgeColorA", [](Edge& s) { s.edgeColorA().setColor(0xC3000001u); }},
      {"edgeColorB", [](Edge& s) { s.edgeColorB().setColor(0xC8000000u); }},
      {"patternA", [](Edge& s) { s.setPatternA(KvGiEdgeStyle::kDotted); }},
      {"edgeThreshold", [](Edge& s) { s.setEdgeThreshold(40.0); }},
      {"edgeColor", [](Edge& s) { s.edgeColor().setColor(0xC2010101u); }},
      {"edgeLevel", [](Edge& s) { s.setEdgeLevel(1.0, false); }},
      {"edgeValueA", [](Edge& s) { s.setEdgeValueA(-1, false); }},
      {"edgeValueB", [](Edge& s) { s.setEdgeValueB(6, false); }},
      {"edgeValueC", [](Edge& s) { s.setEdgeValueC(2, false); }},
      {"edgeColorC", [](Edge& s) { s.edgeColorC().setColor(0xC3000007u); }},
      {"edgeValueD", [](Edge& s) { s.setEdgeValueD(0xFFFF); }},
      {"edgeValueE", [](Edge& s) { s.setEdgeValueE(0x7FFFFFFF, false); }},
      {"edgeValueF", [](Edge& s) { s.setEdgeValueF(1); }},
      {"edgeValueG", [](Edge& s) { s.setEdgeValueG(0x80); }},
      {"edgeValueH", [](Edge& s) { s.setEdgeValueH(3); }},
      {"patternB", [](Edge& s) { s.setPatternB(KvGiEdgeStyle::kSparseDot); }},
      {"edgeFlags", [](Edge& s) { s.setEdgeFlags(8); }},
  });
  using Display = qxtest::RecordingDisplayStyle;
  checkComparisonOrder<Display>({
      {"displayFlags", [](Display& s) { s.setDisplayFlags(13); }},
      {"displayValueA", [](Display& s) { s.setDisplayValueA(1); }},
      {"brightness", [](Display& s) { s.setBrightness(-50.0); }},
      {"displayValueB", [](Display& s) { s.setDisplayValueB(2); }},
  });

  // Visual styles compare face, edge and display styles in that order.
  qxtest::RecordingVisualStyle a, b;
  // The middle part is the one changed: the faces compare equal, the edges settle the answer and
  // the display style is not asked for.
  b.edge.setEdgeValueH(1);
  a.accessors.clear();
  EXPECT_FALSE(a == b);
  EXPECT_EQ(a.accessors, (CallLog{"faceStyle", "edgeStyle"}));
}

TEST(VisualStyles, PresetsOnTheInMemoryStyles)
{
  KvGiVisualStyleImpl flat, gouraud;
  flat.configureForType(KvGiVisualStyle::kFlat);
  gouraud.configureForType(KvGiVisualStyle::kGouraud);
  EXPECT_FALSE(flat == gouraud);
  // Both presets use face mode 2 and part at the shading, which is 1 for Flat and 2 for Gouraud.
  EXPECT_EQ(flat.faceStyle().faceMode(), gouraud.faceStyle().faceMode());
  EXPECT_EQ(flat.faceStyle().shading(), KvGiFaceStyle::kPerFaceShading);
  EXPECT_EQ(gouraud.faceStyle().shading(), KvGiFaceStyle::kPerVertexShading);

  KvGiVisualStyleImpl again;
  // The same preset on another new object must give an equal style, so the result depends on the
  // type alone.
  again.configureForType(KvGiVisualStyle::kFlat);
  EXPECT_TRUE(again == flat);
  KvGiVisualStyleImpl copy(gouraud);
  EXPECT_TRUE(copy == gouraud);
  copy = flat;
  EXPECT_TRUE(copy == flat);
  // After the copy constructor and the class's own assignment, this takes the assignment of the
  // abstract base, which has to work on the in-memory style too.
  static_cast<KvGiVisualStyle&>(copy) = gouraud;
  EXPECT_TRUE(copy == gouraud);

  // A preset overwrites what an earlier one set, but leaves faceColor and displayValueA alone.
  KvGiVisualStyleImpl style;
  style.faceStyle().faceColor().setColor(0xC3000001u);
  style.displayStyle().setDisplayValueA(42);
  // Thicken leaves the edge flags at 12 and the edge colour at C3000007. Hidden has 0 and C8000000
  // there, so the checks below fail if the second preset skips a property that the first one set.
  style.configureForType(KvGiVisualStyle::kThicken);
  style.configureForType(KvGiVisualStyle::kHidden);
  EXPECT_EQ(style.edgeStyle().edgeFlags(), 0u);
  EXPECT_EQ(style.edgeStyle().edgeColor().color(), 0xC8000000u);
  EXPECT_EQ(style.faceStyle().faceColor().color(), 0xC3000001u);
  EXPECT_EQ(style.displayStyle().displayValueA(), 42);
}

TEST(VisualStyles, InMemoryStylesHoldEveryProperty)
{
  KvGiFaceStyleImpl face;
  EXPECT_EQ(face.faceFlags(), 0u);
  face.setFaceFlag(KvGiFaceStyle::kSpecular, true);
  face.setFaceFlag(KvGiFaceStyle::kOpacity, true);
  face.setFaceFlag(KvGiFaceStyle::kOpacity, false);
  // Each call changes its own bit only: with kOpacity switched on and off again, the 2 of
  // kSpecular is what remains.
  EXPECT_EQ(face.faceFlags(), 2u);
  EXPECT_TRUE(face.isFaceFlagSet(KvGiFaceStyle::kSpecular));
  EXPECT_FALSE(face.isFaceFlagSet(KvGiFaceStyle::kOpacity));
  const KvGiStyleColor grey(0xC2808080u);
  face.setFixedColor(grey, false);
  EXPECT_EQ(face.fixedColor().color(), 0xC2808080u);
  KvGiFaceStyleImpl faceCopy(face);
  EXPECT_TRUE(faceCopy == face);
  EXPECT_NE(&faceCopy.fixedColor(), &face.fixedColor()) << "colours of its own";

  KvGiEdgeStyleImpl edge;
  edge.setEdgeKind(KvGiEdgeStyle::kIntersectionEdges, true);
  edge.setEdgeFlag(KvGiEdgeStyle::kWidened, true);
  // This value and the 0xFF below fill 16 and 8 bits. A narrower type, or a signed one of the same
  // width, would give them back changed.
  edge.setEdgeValueD(0xFFFF);
  edge.setEdgeValueG(0xFF);
  KvGiEdgeStyleImpl edgeCopy;
  // Assigns to a style that already exists, where the face style above used the copy constructor.
  edgeCopy = edge;
  EXPECT_TRUE(edgeCopy == edge);
  EXPECT_EQ(edgeCopy.edgeKinds(), 4u);
  EXPECT_TRUE(edgeCopy.isEdgeFlagSet(KvGiEdgeStyle::kWidened));
  EXPECT_EQ(edgeCopy.edgeValueD(), 0xFFFF);
  EXPECT_EQ(edgeCopy.edgeValueG(), 0xFF);

  KvGiDisplayStyleImpl display;
  display.setDisplayFlag(KvGiDisplayStyle::kMaterials, true);
  display.setDisplayFlag(KvGiDisplayStyle::kTextures, true);
  EXPECT_EQ(display.displayFlags(), 12u);
  EXPECT_TRUE(display.isDisplayFlagSet(static_cast<KvGiDisplayStyle::DisplayFlags>(12)));
  // Asking for several bits means asking for all of them: 12 is fully set, but 13 also needs the
  // bit of value 1. A test for any common bit would answer true here.
  EXPECT_FALSE(display.isDisplayFlagSet(static_cast<KvGiDisplayStyle::DisplayFlags>(13)));

  // Counted when a host wants it so.
  const KvSmartPtr<KvGiVisualStyleImpl> pCounted = KvRxObjectImpl<KvGiVisualStyleImpl>::createObject();
  pCounted->configureForType(KvGiVisualStyle::kBasic);
  EXPECT_EQ(pCounted->faceStyle().shading(), KvGiFaceStyle::kUnshaded);
  // Wrapped in KvRxObjectImpl, the same class is held by a counted pointer, and pCounted has the
  // only reference.
  EXPECT_EQ(pCounted->numRefs(), 1);

  KvGiStyleColor colour;
  // This colour does not take names and reports that with false; the text it displays is worked
  // out from the colour word, as the table below shows.
  EXPECT_FALSE(colour.setNames(KvString(u"Red"), KvString(u"Book")));
  struct Case {
    std::uint32_t word;
    const char16_t* display;
  };
  // The high byte selects the kind of text: C0, C1 and C8 give fixed words, C3 gives the number in
  // the low byte except that 7 reads Foreground, and C2 gives the components in decimal, FF 80 00
  // becoming 255,128,0.
  const Case names[] = {{0xC0000000u, u"ByLayer"},    {0xC1000000u, u"ByBlock"}, {0xC8000000u, u"None"},
                        {0xC3000007u, u"Foreground"}, {0xC3000001u, u"1"},       {0xC2FF8000u, u"255,128,0"}};
  for (const Case& c : names) {
    colour.setColor(c.word);
    EXPECT_EQ(colour.colorNameForDisplay(), KvString(c.display));
  }
  EXPECT_EQ(codeOf([&] { colour.setColor(0x12000000u); }), eInvalidInput);
  // The refused word changes nothing, so the colour is still the last entry of the table; another
  // last entry there would need another value here.
  EXPECT_EQ(colour.color(), 0xC2FF8000u);
}

TEST(VisualStyles, RegisteredAbstract)
{
  // KvGiDrawableTraits is listed because it is the parent of KvGiVisualStyleTraits and has to be
  // registered for the parent check; it has no case of its own.
  qxtest::Registered<KvGiFaceStyle, KvGiEdgeStyle, KvGiDisplayStyle, KvGiVisualStyle, KvGiDrawableTraits,
                     KvGiVisualStyleTraits>
      classes;
  // The creation is kept as a function, since createObject is a static member of each class and
  // must run inside codeOf.
  struct Case {
    KvRxClass* pClass;
    KvRxClass* pParent;
    const char16_t* name;
    std::function<void()> create;
  };
  const Case cases[] = {
      {KvGiFaceStyle::desc(), KvRxObject::desc(), u"KvGiFaceStyle", [] { KvGiFaceStyle::createObject(); }},
      {KvGiEdgeStyle::desc(), KvRxObject::desc(), u"KvGiEdgeStyle", [] { KvGiEdgeStyle::createObject(); }},
      {KvGiDisplayStyle::desc(), KvRxObject::desc(), u"KvGiDisplayStyle", [] { KvGiDisplayStyle::createObject(); }},
      {KvGiVisualStyle::desc(), KvRxObject::desc(), u"KvGiVisualStyle", [] { KvGiVisualStyle::createObject(); }},
      {KvGiVisualStyleTraits::desc(), KvGiDrawableTraits::desc(), u"KvGiVisualStyleTraits",
       [] { KvGiVisualStyleTraits::createObject(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(qxtest::utf8(KvString(c.name)));
    EXPECT_EQ(c.pClass->name(), KvString(c.name));
    EXPECT_EQ(c.pClass->myParent(), c.pParent);
    // The class is known but cannot be instantiated, so the status is eNotImplemented and not the
    // one for a class that is not registered.
    EXPECT_EQ(codeOf(c.create), eNotImplemented);
  }
  KvGiVisualStyleImpl style;
  // isA answers with the abstract class, so callers that compare descriptors cannot tell the
  // in-memory styles from other implementations that do not register themselves.
  EXPECT_EQ(style.isA(), KvGiVisualStyle::desc()) << "the in-memory styles are not registered";
  EXPECT_EQ(style.faceStyle().isA(), KvGiFaceStyle::desc());
}

}  // namespace
