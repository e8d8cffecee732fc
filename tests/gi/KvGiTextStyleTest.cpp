// Text styles, their TrueType descriptors, text properties and fonts; the style's calls on the
// font services registered under "KvDbFontServices".
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "QxGiStubs.h"
#include "QxTestHost.h"
#include "QxTestSupport.h"
#include "gi/KvCharacterProperties.h"
#include "gi/KvTextProperties.h"
#include "rx/KvRxInitialize.h"

namespace {

using qxtest::utf8;

// Multiplying by this turns degrees into the radians that the style's angle setter takes: 90 *
// kDegree is half of pi.
constexpr double kDegree = 3.14159265358979323846 / 180.0;

using qxtest::errorOf;

// A font whose metrics the test sets.
class TestFont : public qxtest::StubFont {
 public:
  double getAbove() const override { return m_above; }
  double getBelow() const override { return m_below; }
  bool isShxFont() const override { return m_bShx; }

  // Public so that a test can change a metric between two calls on the same font. The starting
  // values add up to a height of exactly 1.0, and both are exact in binary, so tests can compare
  // with EXPECT_EQ.
  double m_above = 0.75;
  double m_below = 0.25;
  bool m_bShx = true;
};

// Font services that count the calls of the text style and give it fonts and paths.
class CountingFontServices : public KvFontServices {
 public:
  // Called back by the style during its own loadStyleRec. The fonts go back through the style's
  // setters, and a null m_loadedFont is passed on as null, which is how a test provokes a failed
  // load.
  void loadStyleRec(KvGiTextStyle& style, KvRxObject* pDatabase) override
  {
    ++m_nLoads;
    // Kept for an address comparison and never dereferenced, so it may outlive the database object
    // of a test.
    m_pLastDatabase = pDatabase;
    style.setFont(m_loadedFont.get());
    style.setBigFont(m_loadedBigFont.get());
  }
  // Builds the path from the style's own file name, so "a.shx" gives "/fonts/a.shx". The result
  // thus shows that the querying style handed itself over, and the counter shows whether it asked
  // at all.
  KvString getFontFilePath(KvGiTextStyle& style, KvRxObject*) override
  {
    ++m_nFontPaths;
    return KvString(u"/fonts/") + style.ttfdecriptor().fileName();
  }
  KvString getBigFontFilePath(KvGiTextStyle& style, KvRxObject*) override
  {
    ++m_nBigFontPaths;
    return KvString(u"/fonts/") + style.bigFontFileName();
  }
  // Reached from the constructor of a style. It returns null until a test sets m_defaultFont, and
  // the new style then starts without a font.
  KvSmartPtr<KvFont> defaultFont() override
  {
    ++m_nDefaults;
    return m_defaultFont;
  }

  // GoogleTest builds a new fixture for each test, so these counts start from zero every time.
  int m_nLoads = 0, m_nFontPaths = 0, m_nBigFontPaths = 0, m_nDefaults = 0;
  KvRxObject* m_pLastDatabase = nullptr;
  KvSmartPtr<KvFont> m_defaultFont, m_loadedFont, m_loadedBigFont;
};

// The returned pointer carries the sole reference to the new font. Once it is stored in the
// services, their member accounts for one reference and every further one belongs to a style.
KvSmartPtr<TestFont> newFont(bool bShx)
{
  KvSmartPtr<TestFont> font = KvRxObjectImpl<TestFont>::createObject();
  font->m_bShx = bShx;
  return font;
}

// The runtime (which registers the font classes); font services only when a test installs them.
class KvGiTextStyleTest : public ::testing::Test {
 protected:
  // The body of a destructor runs before the members are destroyed, so the registry entry goes
  // while both the services and the runtime still exist. It also runs for tests that installed
  // nothing or removed the entry themselves, so removing an absent name has to be harmless.
  ~KvGiTextStyleTest() override { kvrxSysRegistry()->remove(KvString(u"KvDbFontServices")); }

  // Call this before constructing a style that should get the default font, because the
  // constructor asks for it right then. The registry gets the fixture's own object, so fonts set
  // later through the returned reference still take effect.
  CountingFontServices& installServices()
  {
    kvrxSysRegistry()->setAt(KvString(u"KvDbFontServices"), &m_services);
    return m_services;
  }

  // Declared ahead of the services so that the runtime starts before them and, members being
  // destroyed in reverse order, ends after them.
  qxtest::RuntimeScope m_runtime;
  KvStaticRxObject<CountingFontServices> m_services;
};

TEST_F(KvGiTextStyleTest, SettersReplaceOutOfRangeValuesByTheirRules)
{
  KvGiTextStyle style;
  struct Case {
    double in, out;
  };
  for (const Case& c : {Case{0.0, 1.0}, Case{-2.0, 1.0}, Case{0.5, 0.5}, Case{NAN, 1.0}, Case{1e300, 1e300}}) {
    style.setXScale(c.in);
    EXPECT_EQ(style.xScale(), c.out) << "x scale " << c.in;
  }
  for (const Case& c :
       {Case{0.5, 1.0}, Case{0.75, 0.75}, Case{5.0, 4.0}, Case{4.0, 4.0}, Case{-1.0, 1.0}, Case{2.5, 2.5}}) {
    style.setTrackingPercent(c.in);
    EXPECT_EQ(style.trackingPercent(), c.out) << "tracking " << c.in;
  }
  // Angles in degrees: kept up to 85 and from 275 on, reduced into one turn, 0 in between.
  for (const Case& c : {Case{85, 85}, Case{86, 0}, Case{90, 0}, Case{-10, 350}, Case{275, 275}, Case{360, 0},
                        Case{274.9, 0}, Case{370, 10}, Case{-725, 355}}) {
    style.setObliquingAngle(c.in * kDegree);
    EXPECT_NEAR(style.obliquingAngle(), c.out * kDegree, 1e-12) << "angle " << c.in;
  }
  style.setObliquingAngle(INFINITY);
  EXPECT_EQ(style.obliquingAngle(), 0.0);
  style.setTextSize(-3.0);
  EXPECT_EQ(style.textSize(), -3.0);
}

TEST_F(KvGiTextStyleTest, FontNamingSwitchesBetweenShxAndTrueType)
{
  KvGiTextStyle style;
  // A style counts as TrueType before anything has been named and even without a font object.
  EXPECT_TRUE(style.isTtfFont());
  EXPECT_FALSE(style.isShxFont());
  // Gives the style a typeface first, so that the empty typeface below is known to come from
  // setFileName.
  style.setFont(KvString(u"Serif"), true, false, 0x1234, 0x31);
  style.setFileName(KvString(u"txt.shx"));
  EXPECT_TRUE(style.isShxFont());
  EXPECT_FALSE(style.isTtfFont());
  EXPECT_TRUE(style.ttfdecriptor().typeface().isEmpty());
  EXPECT_EQ(utf8(style.ttfdecriptor().fileName()), "txt.shx");

  // These three calls set up the state that naming a typeface must treat differently: the big font
  // name and the preloaded mark are dropped, the upper flag bits survive.
  style.setBigFontFileName(KvString(u"big.shx"));
  style.ttfdecriptor().setTtfFlags(0x00FF0000ul);
  style.setPreLoaded(true);
  // The character set keeps its low byte, so 0x1A2 is stored as 0xA2 in bits 8 to 15, and 0x22
  // fills bits 0 to 7. Together with the bits set above, that makes 0x00FFA222 plus the italic
  // bit.
  style.setFont(KvString(u"Sans"), false, true, 0x1A2, 0x22);
  EXPECT_TRUE(style.bigFontFileName().isEmpty());
  EXPECT_TRUE(style.ttfdecriptor().fileName().isEmpty());
  EXPECT_FALSE(style.isShxFont());
  EXPECT_FALSE(style.isPreLoaded());
  EXPECT_EQ(style.ttfdecriptor().getTtfFlags(), 0x00FF0000ul | KvTtfDescriptor::kItalic | 0xA200ul | 0x22ul)
      << "bits 16 to 31 other than bold and italic stay";
  KvString typeface;
  // Both start as the opposite of the expected answer, so a call that left them untouched would
  // fail the checks.
  bool bBold = true, bItalic = false;
  int nCharSet = 0, nPitchAndFamily = 0;
  style.font(typeface, bBold, bItalic, nCharSet, nPitchAndFamily);
  EXPECT_EQ(utf8(typeface), "Sans");
  EXPECT_FALSE(bBold);
  EXPECT_TRUE(bItalic);
  EXPECT_EQ(nCharSet, 0xA2);
  EXPECT_EQ(nPitchAndFamily, 0x22);
}

TEST_F(KvGiTextStyleTest, SetAppliesEveryRuleAndClearsThePreloadedState)
{
  KvGiTextStyle style;
  // Both marks are raised beforehand because set treats them differently: the preloaded mark must
  // fall, the shape mark must stay.
  style.setPreLoaded(true);
  style.setIsShape(true);
  // The numbers are size, x scale, angle and tracking; the last three break their rules and come
  // out as 1.0, 0 and 4.0. The booleans are backward, upside down, vertical, overlined and
  // underlined, alternating so that two swapped neighbours would show.
  style.set(KvString(u"a.shx"), KvString(u"b.shx"), 2.5, -1.0, 90 * kDegree, 9.0, true, false, true, false, true);
  EXPECT_EQ(utf8(style.ttfdecriptor().fileName()), "a.shx");
  EXPECT_EQ(utf8(style.bigFontFileName()), "b.shx");
  EXPECT_EQ(style.textSize(), 2.5);
  EXPECT_EQ(style.xScale(), 1.0);
  EXPECT_EQ(style.obliquingAngle(), 0.0);
  EXPECT_EQ(style.trackingPercent(), 4.0);
  EXPECT_TRUE(style.isBackward());
  EXPECT_FALSE(style.isUpsideDown());
  EXPECT_TRUE(style.isVertical());
  EXPECT_FALSE(style.isOverlined());
  EXPECT_TRUE(style.isUnderlined());
  EXPECT_TRUE(style.isShape()) << "set leaves the shape flag";
  EXPECT_TRUE(style.isShxFont());
  EXPECT_FALSE(style.isPreLoaded());
}

TEST_F(KvGiTextStyleTest, WithoutFontServicesANewStyleHasNoFontAndLoadingSaysWhy)
{
  // Const on purpose: loading and the path queries are const operations, although they update what
  // the style remembers.
  const KvGiTextStyle style;
  EXPECT_EQ(style.getFont(), nullptr);
  EXPECT_EQ(style.getBigFont(), nullptr);
  EXPECT_EQ(style.textSize(), 0.2);
  EXPECT_EQ(style.xScale(), 1.0);
  EXPECT_EQ(style.obliquingAngle(), 0.0);
  EXPECT_EQ(style.trackingPercent(), 1.0);
  EXPECT_EQ(style.getCodePage(), CP_UNDEFINED);
  EXPECT_EQ(style.ttfdecriptor().getTtfFlags(), 0ul);

  // The unary plus turns each captureless lambda into a plain function pointer. Without it the
  // three would have three different types and the braced list could not be deduced.
  for (auto op : {+[](const KvGiTextStyle& s) { s.loadStyleRec(nullptr); },
                  +[](const KvGiTextStyle& s) { s.getFontFilePath(nullptr); },
                  +[](const KvGiTextStyle& s) { s.getBigFontFilePath(nullptr); }}) {
    const KvError error = errorOf([&] { op(style); });
    EXPECT_EQ(error.code(), eGeneralError);
    // The message has to name the missing service, since the general error code alone does not
    // tell what was absent.
    EXPECT_NE(utf8(error.description()).find("KvDbFontServices"), std::string::npos) << utf8(error.description());
  }
  EXPECT_FALSE(style.isPreLoaded());

  // Something else registered under the name is refused as not being font services.
  KvStaticRxObject<TestFont> notServices;
  kvrxSysRegistry()->setAt(KvString(u"KvDbFontServices"), &notServices);
  // The style was built before this registration, so the services are looked up at the time of the
  // call and not remembered from construction.
  EXPECT_EQ(errorOf([&] { style.loadStyleRec(nullptr); }).code(), eNotThatKindOfClass);
  // The constructor accepts a missing entry but not one of the wrong class, so here construction
  // itself throws.
  EXPECT_EQ(errorOf([] { KvGiTextStyle another; }).code(), eNotThatKindOfClass);
  // Taken out by hand because notServices is local to this test and is destroyed before the
  // fixture's destructor runs.
  kvrxSysRegistry()->remove(KvString(u"KvDbFontServices"));
}

TEST_F(KvGiTextStyleTest, ANewStyleTakesTheDefaultFontAndCopiesShareIt)
{
  CountingFontServices& services = installServices();
  services.m_defaultFont = newFont(true);
  KvGiTextStyle style;
  EXPECT_EQ(services.m_nDefaults, 1);
  EXPECT_EQ(style.getFont(), services.m_defaultFont.get());
  // One reference is held by the services' member and one by the style.
  EXPECT_EQ(services.m_defaultFont->numRefs(), 2);
  style.setStyleName(KvString(u"Notes"));
  style.setCodePage(CP_UNDEFINED);
  style.setTextSize(3.0);
  style.setUnderlined(true);
  {
    // The inner scope ends the lives of both copies, so the count after it shows whether their
    // references were given back.
    KvGiTextStyle copy(style);
    EXPECT_EQ(services.m_defaultFont->numRefs(), 3);
    EXPECT_EQ(utf8(copy.styleName()), "Notes");
    EXPECT_EQ(copy.textSize(), 3.0);
    EXPECT_TRUE(copy.isUnderlined());
    KvGiTextStyle assigned;
    // With services installed, this style already got the default font when it was constructed.
    // Clearing it makes sure that the font seen below came through the assignment.
    assigned.setFont(static_cast<KvFont*>(nullptr));
    assigned = copy;
    EXPECT_EQ(assigned.getFont(), services.m_defaultFont.get());
  }
  EXPECT_EQ(services.m_defaultFont->numRefs(), 2) << "copies release their references";
}

TEST_F(KvGiTextStyleTest, LoadingAsksTheServicesOnceUntilAFontIsNamedAgain)
{
  CountingFontServices& services = installServices();
  services.m_loadedFont = newFont(false);
  KvGiTextStyle style;
  // The name makes this an SHX style, while the font to be loaded says it is not one, so the flag
  // must change during loading.
  style.setFileName(KvString(u"txt.shx"));
  // Any runtime object can stand for the database here, since nothing but its address is compared.
  KvStaticRxObject<TestFont> database;
  style.loadStyleRec(&database);
  EXPECT_EQ(services.m_nLoads, 1);
  EXPECT_EQ(services.m_pLastDatabase, &database);
  EXPECT_TRUE(style.isPreLoaded());
  EXPECT_FALSE(style.isShxFont()) << "the SHX flag follows the loaded font";
  style.loadStyleRec(nullptr);
  EXPECT_EQ(services.m_nLoads, 1) << "a preloaded style makes no call";

  // Naming the big font is enough to drop the preloaded mark, so the next load goes to the
  // services again and picks up the new font.
  style.setBigFontFileName(KvString(u"big.shx"));
  EXPECT_FALSE(style.isPreLoaded());
  services.m_loadedFont = newFont(true);
  style.loadStyleRec(nullptr);
  EXPECT_EQ(services.m_nLoads, 2);
  EXPECT_TRUE(style.isShxFont());

  // Services that give no font: the style stays unloaded.
  services.m_loadedFont = nullptr;
  // Needed to clear the preloaded mark; otherwise the load would return early and report no error.
  style.setFileName(KvString(u"none.shx"));
  const KvError error = errorOf([&] { style.loadStyleRec(nullptr); });
  EXPECT_EQ(error.code(), eGeneralError);
  EXPECT_FALSE(style.isPreLoaded());
  // The count went from 2 to 3, so the services were asked and the error arose from the missing
  // font they left behind.
  EXPECT_EQ(services.m_nLoads, 3);
}

TEST_F(KvGiTextStyleTest, FilePathsComeFromTheServicesUnlessPreloaded)
{
  CountingFontServices& services = installServices();
  KvGiTextStyle style;
  style.set(KvString(u"a.shx"), KvString(u"b.shx"), 1, 1, 0, 1, false, false, false, false, false);
  EXPECT_EQ(utf8(style.getFontFilePath(nullptr)), "/fonts/a.shx");
  EXPECT_EQ(utf8(style.getBigFontFilePath(nullptr)), "/fonts/b.shx");
  EXPECT_EQ(services.m_nFontPaths, 1);
  EXPECT_EQ(services.m_nBigFontPaths, 1);

  // Marks the style as loaded by hand, without any load, so the queries below must answer from the
  // stored paths and leave both counters at 1.
  style.setPreLoaded(true);
  style.setFontFilePath(KvString(u"kept/a"));
  EXPECT_EQ(utf8(style.getFontFilePath(nullptr)), "kept/a");
  EXPECT_EQ(utf8(style.getBigFontFilePath(nullptr)), "/fonts/b.shx") << "the path stored by the last query";
  EXPECT_EQ(services.m_nFontPaths, 1);
  EXPECT_EQ(services.m_nBigFontPaths, 1);
}

// Uses no fixture, so no RuntimeScope is alive. Construction still works, while loading reports a
// code of its own, distinct from the general error given when the runtime is up but the services
// are missing.
TEST(KvGiTextStyleWithoutRuntime, ANewStyleHasNoFontAndLoadingNeedsTheRuntime)
{
  const KvGiTextStyle style;
  EXPECT_EQ(style.getFont(), nullptr);
  EXPECT_EQ(errorOf([&] { style.loadStyleRec(nullptr); }).code(), eRuntimeNotInitialized);
}

TEST(KvTtfDescriptor, FlagFieldsKeepTheirOwnBits)
{
  // Both numbers are wider than their fields and lose their upper bits: 0x0155 becomes 0x55 and
  // 0x0231 becomes 0x31, which gives the flags 0x5531.
  KvTtfDescriptor descriptor(KvString(u"Mono"), false, false, 0x0155, 0x0231);
  EXPECT_TRUE(descriptor.fileName().isEmpty());
  EXPECT_EQ(descriptor.getTtfFlags(), 0x55ul * 256 + 0x31);
  // The family keeps its place in the byte, 0x30 and not 3, so family and pitch can be combined
  // again to 0x31.
  EXPECT_EQ(descriptor.getFamily(), 0x30);
  EXPECT_EQ(descriptor.getPitch(), 1);
  EXPECT_EQ(descriptor.pitchAndFamily(), 0x31);

  // With every bit set, a setter that touches a neighbouring field shows up as a lost bit.
  descriptor.setTtfFlags(0xFFFFFFFFul);
  descriptor.setCharSet(0x1234);
  EXPECT_EQ(descriptor.getTtfFlags(), 0xFFFF34FFul);
  EXPECT_EQ(descriptor.charSet(), 0x34);
  descriptor.setPitchAndFamily(0x102);
  EXPECT_EQ(descriptor.getTtfFlags(), 0xFFFF3402ul);
  descriptor.setBold(false);
  descriptor.setItalic(false);
  // Bold and italic are bits 24 and 25, so clearing both turns the top byte from 0xFF into 0xFC.
  EXPECT_EQ(descriptor.getTtfFlags(), 0xFCFF3402ul);
  EXPECT_FALSE(descriptor.isBold());
  descriptor.setBold(true);
  EXPECT_TRUE(descriptor.isBold());
  EXPECT_FALSE(descriptor.isItalic());

  KvTtfDescriptor copy = descriptor;
  // Appends a single character to the copy; the original must keep "Mono", so the two may not
  // share a changeable string.
  copy.addTypeface(u'X');
  copy.setFileName(KvString(u"mono.ttf"));
  EXPECT_EQ(utf8(copy.typeface()), "MonoX");
  EXPECT_EQ(utf8(descriptor.typeface()), "Mono");
  copy.clearTypeface();
  copy.clearFileName();
  EXPECT_TRUE(copy.typeface().isEmpty());
  EXPECT_TRUE(copy.fileName().isEmpty());
}

TEST(KvFont, DefaultMetrics)
{
  KvStaticRxObject<TestFont> font;
  EXPECT_EQ(font.getHeight(), 1.0);
  EXPECT_EQ(font.fontAbove(), 0.75);
  // An above value of zero cannot serve as a divisor or scale, and fontAbove answers 1.0 in its
  // place.
  font.m_above = 0.0;
  EXPECT_EQ(font.fontAbove(), 1.0);
  // The positions scale with the argument: for 10 the underline lies at -0.2 times it and the
  // overline at 1.2 times it.
  EXPECT_EQ(font.getUnderlinePos(10), -2.0);
  EXPECT_EQ(font.getOverlinePos(10), 12.0);
  EXPECT_EQ(font.getInternalLeading(), 0.0);
  EXPECT_EQ(font.getAverageWidth(), 0.0);
  // The qualified name bypasses the override in TestFont and reaches the answer of the base class.
  EXPECT_TRUE(font.KvFont::isShxFont());
  EXPECT_FALSE(font.supportsVerticalMode());
  EXPECT_TRUE(font.getFileName().isEmpty());
  // Filled with non-zero bytes so that a write into it would be seen; a font without data returns
  // 0xFFFFFFFF and leaves the buffer alone.
  char buffer[4] = {1, 2, 3, 4};
  EXPECT_EQ(font.getFontData(0x636D6170, 0, buffer, sizeof buffer), 0xFFFFFFFFu);
  EXPECT_EQ(buffer[0], 1);

  EXPECT_EQ(font.flags(), 0u);
  font.setFlags(0x10);
  // Adds to the bits already there: 0x10 with 0x3 gives 0x13.
  font.addFlag(0x3);
  EXPECT_EQ(font.getFlags(), 0x13u);
}

TEST(KvTextProperties, ConstructionFlagsAndTheSixteenBitQuality)
{
  KvTextProperties properties;
  EXPECT_EQ(properties.textQuality(), 50u);
  EXPECT_EQ(properties.trackingPercent(), 0.0);
  EXPECT_EQ(properties.m_flags, 0);
  // Bit 16 does not fit into the sixteen-bit field and is dropped, which leaves 0x32.
  properties.setTextQuality(0x10032);
  EXPECT_EQ(properties.textQuality(), 0x32u);
  // Kept as given, unlike in KvGiTextStyle, where a tracking of 0.1 would be replaced by 1.0.
  properties.setTrackingPercent(0.1);
  EXPECT_EQ(properties.trackingPercent(), 0.1);

  // Ties a bit to its setter and getter through member pointers, so one loop can check all flags.
  // A new flag needs a row here and its bit in the 0x1FF mask below.
  struct Flag {
    std::uint16_t bit;
    void (KvTextProperties::*set)(bool);
    bool (KvTextProperties::*is)() const;
  };
  const Flag flags[] = {
      {0x001, &KvTextProperties::setNormalText, &KvTextProperties::isNormalText},
      {0x002, &KvTextProperties::setVerticalText, &KvTextProperties::isVerticalText},
      {0x004, &KvTextProperties::setUnderlined, &KvTextProperties::isUnderlined},
      {0x008, &KvTextProperties::setOverlined, &KvTextProperties::isOverlined},
      {0x010, &KvTextProperties::setLastChar, &KvTextProperties::isLastChar},
      {0x020, &KvTextProperties::setInBigFont, &KvTextProperties::isInBigFont},
      {0x040, &KvTextProperties::setIncludePenups, &KvTextProperties::isIncludePenups},
      {0x080, &KvTextProperties::setZeroNormals, &KvTextProperties::isZeroNormals},
      {0x100, &KvTextProperties::setTtfPolyDraw, &KvTextProperties::ttfPolyDraw},
  };
  for (const Flag& f : flags) {
    KvTextProperties p;
    (p.*f.set)(true);
    EXPECT_EQ(p.m_flags, f.bit);
    EXPECT_TRUE((p.*f.is)());
    // Starts from all nine flags so that clearing one must leave the other eight: for 0x004 the
    // rest is 0x1FB.
    p.m_flags = 0x1FF;
    (p.*f.set)(false);
    EXPECT_EQ(p.m_flags, 0x1FF & ~f.bit);
  }
  KvTextProperties copy;
  copy = properties;
  EXPECT_EQ(copy.textQuality(), 0x32u);

  // A const object without an initializer compiles only if the class sets its own members, and
  // both values must then be zero.
  const KvCharacterProperties character;
  EXPECT_EQ(character.m_nValue1, 0);
  EXPECT_EQ(character.m_nValue2, 0);
}

}  // namespace
