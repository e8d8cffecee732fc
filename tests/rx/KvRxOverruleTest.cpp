/*
 * Checks which overrules run for a drawable, and in what order, by letting each participant leave
 * a label in g_calls. Recording overrules and the drawable's own sub* methods push their labels,
 * and a test clears the vector before an operation and compares it afterwards. Return values give
 * a second trace, as the drawable adds 1 and a passing overrule adds 10. The fixture keeps a
 * runtime up around each of its tests, registers the test classes base first and removes them in
 * reverse. Dispatch consults the chains only while the global switch is on, so a registration
 * alone changes nothing in what is drawn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QxTestHost.h"
#include "gi/KvGiDrawable.h"
#include "gi/KvGiDrawableOverrule.h"
#include "rx/KvRxInitialize.h"
#include "rx/KvRxObjectImpl.h"
#include "rx/KvRxOverruleInternals.h"

namespace {

// Who ran, in order.
std::vector<std::string> g_calls;

}  // namespace

// A drawable that records its own implementations running.
class OvShape : public KvGiDrawable {
  KV_RX_DECLARE_MEMBERS(OvShape);
  bool isPersistent() const override { return false; }
  KvDbStub* id() const override { return nullptr; }
  // The pointer is dropped, so gsNode answers null whatever was set before.
  void setGsNode(KvGsCache*) override {}
  KvGsCache* gsNode() const override { return nullptr; }

 protected:
  // The 1 added here shows in the result that the drawable itself was reached; an overrule that
  // stops the chain returns a value without it.
  std::uint32_t subSetAttributes(KvGiDrawableTraits* pTraits) const override
  {
    g_calls.push_back("shape");
    return KvGiDrawable::subSetAttributes(pTraits) + 1;
  }
  // The result is true so that a false from the public worldDraw must come from an overrule that
  // stopped the chain.
  bool subWorldDraw(KvGiWorldDraw*) const override
  {
    g_calls.push_back("shape");
    return true;
  }
  void subViewportDraw(KvGiViewportDraw*) const override { g_calls.push_back("shape"); }
  std::uint32_t subViewportDrawLogicalFlags(KvGiViewportDraw* pViewportDraw) const override
  {
    g_calls.push_back("shape");
    return KvGiDrawable::subViewportDrawLogicalFlags(pViewportDraw) + 1;
  }
};
KV_RX_DEFINE_ABSTRACT(OvShape, KvGiDrawable, "OvShape");

// SetUp registers this class, so it is already a descendant of OvShape when a test adds its
// overrules.
class OvEarlyCircle : public OvShape {
  KV_RX_DECLARE_MEMBERS(OvEarlyCircle);
};
KV_RX_DEFINE_ABSTRACT(OvEarlyCircle, OvShape, "OvEarlyCircle");

// SetUp leaves this class out. Tests register it themselves at the moment they need, which lets
// them add an overrule to OvShape before this descendant exists.
class OvLateCircle : public OvShape {
  KV_RX_DECLARE_MEMBERS(OvLateCircle);
};
KV_RX_DEFINE_ABSTRACT(OvLateCircle, OvShape, "OvLateCircle");

// A drawable overrule that records itself and passes each call on, or stops the chain.
class OvRecorder : public KvGiDrawableOverrule {
 public:
  // With bPassOn false the recorder still logs its label, but neither later overrules nor the
  // drawable get the call.
  OvRecorder(const char* pName, bool bPassOn = true) : m_name(pName), m_bPassOn(bPassOn) {}
  bool appliesTo(const KvRxObject*) const override { return true; }

  // A passing recorder adds 10 to whatever the rest of the chain returned. A stopping one answers
  // a flat 100, which no mix of drawable and two passing recorders in these tests produces.
  std::uint32_t setAttributes(const KvGiDrawable* pDrawable, KvGiDrawableTraits* pTraits) override
  {
    g_calls.push_back(m_name);
    return m_bPassOn ? KvGiDrawableOverrule::setAttributes(pDrawable, pTraits) + 10 : 100;
  }
  bool worldDraw(const KvGiDrawable* pDrawable, KvGiWorldDraw* pWorldDraw) override
  {
    g_calls.push_back(m_name);
    // The base implementation is what carries the call onward, to the next overrule or, after the
    // last one, to the drawable. Without that call the chain ends here.
    return m_bPassOn ? KvGiDrawableOverrule::worldDraw(pDrawable, pWorldDraw) : false;
  }
  void viewportDraw(const KvGiDrawable* pDrawable, KvGiViewportDraw* pViewportDraw) override
  {
    g_calls.push_back(m_name);
    if (m_bPassOn)
      KvGiDrawableOverrule::viewportDraw(pDrawable, pViewportDraw);
  }
  std::uint32_t viewportDrawLogicalFlags(const KvGiDrawable* pDrawable, KvGiViewportDraw* pViewportDraw) override
  {
    g_calls.push_back(m_name);
    return m_bPassOn ? KvGiDrawableOverrule::viewportDrawLogicalFlags(pDrawable, pViewportDraw) + 10 : 100;
  }

 private:
  std::string m_name;
  bool m_bPassOn;
};

// Overrule kinds of the modules: one with a name of the table, one with a name outside it.
class OvOsnapOverrule : public KvRxOverrule {
  KV_RX_DECLARE_MEMBERS(OvOsnapOverrule);
  bool appliesTo(const KvRxObject*) const override { return true; }
};
// The registered name differs from the C++ class name on purpose of the test: kindOf goes by the
// registered one and finds the object snap kind.
KV_RX_DEFINE_ABSTRACT(OvOsnapOverrule, KvRxOverrule, "KvDbOsnapOverrule");

class OvStrangeOverrule : public KvRxOverrule {
  KV_RX_DECLARE_MEMBERS(OvStrangeOverrule);
  bool appliesTo(const KvRxObject*) const override { return true; }
};
// This name differs from the registered "KvGiDrawableOverrule" in the case of its first letter
// alone, which is enough to leave the class without a kind.
KV_RX_DEFINE_ABSTRACT(OvStrangeOverrule, KvRxOverrule, "kvGiDrawableOverrule");

namespace {

typedef KvStaticRxObject<OvRecorder> Recorder;
typedef KvStaticRxObject<OvShape> Shape;
typedef KvStaticRxObject<OvEarlyCircle> EarlyCircle;
typedef KvStaticRxObject<OvLateCircle> LateCircle;

class KvRxOverruleTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    // The runtime registers the overrule and drawable classes; the test adds its own.
    g_calls.clear();
    // The runtime member is constructed before SetUp runs, so the library's base descriptors exist
    // by now. Among the test's classes OvShape has to precede OvEarlyCircle, which names it as its
    // parent.
    OvOsnapOverrule::rxInit();
    OvStrangeOverrule::rxInit();
    OvShape::rxInit();
    OvEarlyCircle::rxInit();
  }
  void TearDown() override
  {
    // The switch is static state shared by all tests; left on, it would make the next test start
    // with dispatch through overrules.
    KvRxOverrule::setIsOverruling(false);
    // The descriptor is null when the test never registered this class or has already removed it.
    // When present it must go before OvShape, its parent.
    if (OvLateCircle::desc() != nullptr)
      OvLateCircle::rxUninit();
    OvEarlyCircle::rxUninit();
    OvShape::rxUninit();
    OvStrangeOverrule::rxUninit();
    OvOsnapOverrule::rxUninit();
  }

  // Runs one drawable operation and returns who ran.
  static std::vector<std::string> worldDrawCalls(const KvGiDrawable& drawable)
  {
    // Clearing first keeps earlier operations out of the returned list.
    g_calls.clear();
    // A null draw context will do, because neither the recorders nor OvShape look at it.
    drawable.worldDraw(nullptr);
    return g_calls;
  }

  // As a fixture member it is destroyed after TearDown, so the test classes are unregistered while
  // the runtime is still up.
  qxtest::RuntimeScope m_runtime;
};

typedef std::vector<std::string> Calls;

// Separates two questions: hasOverrule reports registrations whatever the switch says, while
// getFirstOverrule, like dispatch, finds nothing while it is off.
TEST_F(KvRxOverruleTest, SwitchOffTheDrawableDrawsItselfAndTheRegistrationStillShows)
{
  Shape shape;
  Recorder a("A");
  ASSERT_EQ(KvRxOverrule::addOverrule(OvShape::desc(), &a, false), eOk);
  EXPECT_FALSE(KvRxOverrule::isOverruling());
  EXPECT_EQ(worldDrawCalls(shape), Calls({"shape"}));
  EXPECT_TRUE(KvRxOverrule::hasOverrule(&shape, KvGiDrawableOverrule::desc()));
  EXPECT_EQ(KvRxOverruleInternals::getFirstOverrule(&shape, KvRxOverrule::kDrawableOverrule), nullptr);
  KvRxOverrule::setIsOverruling(true);
  // The registration made while the switch was off takes effect at once; nothing has to be added
  // again.
  EXPECT_EQ(worldDrawCalls(shape), Calls({"A", "shape"}));
  KvRxOverrule::setIsOverruling(false);
  EXPECT_EQ(worldDrawCalls(shape), Calls({"shape"}));
}

TEST_F(KvRxOverruleTest, ChainOrderFollowsAddAtLastForEveryDispatchedOperation)
{
  struct Case {
    bool addAtLast;
    Calls expected;
  };
  // Both rounds add A and then B. With addAtLast false each goes to the front, so B runs before A;
  // with true each goes to the end and the order of addition stays.
  for (const Case& c : {Case{false, {"B", "A", "shape"}}, Case{true, {"A", "B", "shape"}}}) {
    SCOPED_TRACE(c.addAtLast);
    Shape shape;
    Recorder a("A"), b("B");
    ASSERT_EQ(KvRxOverrule::addOverrule(OvShape::desc(), &a, c.addAtLast), eOk);
    ASSERT_EQ(KvRxOverrule::addOverrule(OvShape::desc(), &b, c.addAtLast), eOk);
    KvRxOverrule::setIsOverruling(true);
    g_calls.clear();
    EXPECT_TRUE(shape.worldDraw(nullptr));
    EXPECT_EQ(g_calls, c.expected);
    g_calls.clear();
    EXPECT_EQ(shape.setAttributes(nullptr), 21u) << "each overrule adds 10 to the drawable's 1";
    EXPECT_EQ(g_calls, c.expected);
    g_calls.clear();
    shape.viewportDraw(nullptr);
    EXPECT_EQ(g_calls, c.expected);
    g_calls.clear();
    EXPECT_EQ(shape.viewportDrawLogicalFlags(nullptr), 21u);
    EXPECT_EQ(g_calls, c.expected);
    // The recorders end with this round, so their nodes must leave the chain first. The next round
    // also needs an empty chain, or its calls would include the earlier pair.
    KvRxOverruleInternals::clear();
  }
}

TEST_F(KvRxOverruleTest, AnOverruleThatDoesNotPassOnCutsTheChainShort)
{
  Shape shape;
  Recorder a("A"), stop("stop", false);
  ASSERT_EQ(KvRxOverrule::addOverrule(OvShape::desc(), &a, true), eOk);
  ASSERT_EQ(KvRxOverrule::addOverrule(OvShape::desc(), &stop, true), eOk);
  KvRxOverrule::setIsOverruling(true);
  g_calls.clear();
  EXPECT_FALSE(shape.worldDraw(nullptr));
  EXPECT_EQ(g_calls, Calls({"A", "stop"}));
  g_calls.clear();
  // The stopping overrule returns 100 and A adds 10 on the way back, giving 110. The drawable's 1
  // is absent because it never ran.
  EXPECT_EQ(shape.setAttributes(nullptr), 110u);
  EXPECT_EQ(g_calls, Calls({"A", "stop"}));
}

// Adding an overrule enters it in the chains of the class and of the descendants known at that
// time. Nothing is inherited later through the parent, so the time of registration matters.
TEST_F(KvRxOverruleTest, RegistrationReachesTheDescendantsRegisteredAtThatMoment)
{
  Shape shape;
  EarlyCircle early;
  Recorder a("A");
  ASSERT_EQ(KvRxOverrule::addOverrule(OvShape::desc(), &a, false), eOk);
  // Registered after A was added to OvShape, so this class starts with an empty chain and its
  // object draws itself.
  OvLateCircle::rxInit();
  LateCircle late;
  KvRxOverrule::setIsOverruling(true);
  EXPECT_EQ(worldDrawCalls(shape), Calls({"A", "shape"}));
  EXPECT_EQ(worldDrawCalls(early), Calls({"A", "shape"}));
  EXPECT_EQ(worldDrawCalls(late), Calls({"shape"}));
  EXPECT_FALSE(KvRxOverrule::hasOverrule(&late, KvGiDrawableOverrule::desc()));

  // A registration for the derived class leaves its base alone; removal for the base reaches both.
  Recorder b("B");
  // B goes to the front of the early circle's own chain, ahead of the A that the registration for
  // OvShape put there.
  ASSERT_EQ(KvRxOverrule::addOverrule(OvEarlyCircle::desc(), &b, false), eOk);
  EXPECT_EQ(worldDrawCalls(shape), Calls({"A", "shape"}));
  EXPECT_EQ(worldDrawCalls(early), Calls({"B", "A", "shape"}));
  // Removal walks the descendants just as addition does: A leaves the early circle's chain too,
  // while B, added for that class directly, stays.
  EXPECT_EQ(KvRxOverrule::removeOverrule(OvShape::desc(), &a), eOk);
  EXPECT_EQ(worldDrawCalls(shape), Calls({"shape"}));
  EXPECT_EQ(worldDrawCalls(early), Calls({"B", "shape"}));
}

TEST_F(KvRxOverruleTest, RemovalAndBadArguments)
{
  Shape shape;
  Recorder a("A"), never("never");
  // Both arguments are valid here, so an overrule that is in no chain gives eKeyNotFound and not
  // eInvalidInput.
  EXPECT_EQ(KvRxOverrule::removeOverrule(OvShape::desc(), &never), eKeyNotFound);
  ASSERT_EQ(KvRxOverrule::addOverrule(OvShape::desc(), &a, true), eOk);
  EXPECT_EQ(KvRxOverrule::removeOverrule(OvShape::desc(), &a), eOk);
  EXPECT_EQ(KvRxOverrule::removeOverrule(OvShape::desc(), &a), eKeyNotFound);
  EXPECT_FALSE(KvRxOverrule::hasOverrule(&shape, KvGiDrawableOverrule::desc()));

  // A null class or overrule is reported as an error by both add and remove, whereas hasOverrule
  // has no error to return and answers false.
  EXPECT_EQ(KvRxOverrule::addOverrule(nullptr, &a, true), eInvalidInput);
  EXPECT_EQ(KvRxOverrule::addOverrule(OvShape::desc(), nullptr, true), eInvalidInput);
  EXPECT_EQ(KvRxOverrule::removeOverrule(nullptr, &a), eInvalidInput);
  EXPECT_EQ(KvRxOverrule::removeOverrule(OvShape::desc(), nullptr), eInvalidInput);
  EXPECT_FALSE(KvRxOverrule::hasOverrule(nullptr, KvGiDrawableOverrule::desc()));
  EXPECT_FALSE(KvRxOverrule::hasOverrule(&shape, nullptr));
  EXPECT_FALSE(KvRxOverrule::hasOverrule(&shape, OvShape::desc())) << "not an overrule class";
}

TEST_F(KvRxOverruleTest, TheSameOverruleTwiceRunsTwiceAndGoesOneNodeAtATime)
{
  Shape shape;
  Recorder a("A");
  ASSERT_EQ(KvRxOverrule::addOverrule(OvShape::desc(), &a, false), eOk);
  // No duplicate check is made, so the same pointer gets one node at the front and one at the end.
  ASSERT_EQ(KvRxOverrule::addOverrule(OvShape::desc(), &a, true), eOk);
  KvRxOverrule::setIsOverruling(true);
  EXPECT_EQ(worldDrawCalls(shape), Calls({"A", "A", "shape"}));
  // One call removes a single node per chain; a caller that added an overrule twice has to remove
  // it twice.
  EXPECT_EQ(KvRxOverrule::removeOverrule(OvShape::desc(), &a), eOk);
  EXPECT_EQ(worldDrawCalls(shape), Calls({"A", "shape"}));
}

TEST_F(KvRxOverruleTest, KindsComeFromTheClassUnderKvRxOverruleByExactName)
{
  Recorder drawableKind("A");
  KvStaticRxObject<OvOsnapOverrule> osnap;
  KvStaticRxObject<OvStrangeOverrule> strange;
  // OvRecorder declares no descriptor of its own, so it counts as a KvGiDrawableOverrule and gets
  // the drawable kind.
  EXPECT_EQ(KvRxOverruleInternals::kindOf(&drawableKind), KvRxOverrule::kDrawableOverrule);
  EXPECT_EQ(KvRxOverruleInternals::kindOf(&osnap), KvRxOverrule::kOsnapOverrule);
  EXPECT_EQ(KvRxOverruleInternals::kindOf(&strange), KvRxOverrule::kNotAnOverrulingType)
      << "names compare with their letter case";
  // The root overrule class has no class between itself and KvRxOverrule from which a kind could
  // be taken.
  EXPECT_EQ(KvRxOverruleInternals::kindOf(KvRxOverrule::desc()), KvRxOverrule::kNotAnOverrulingType);

  // Each kind has its own chain; the drawable's dispatch reads only its own.
  Shape shape;
  EXPECT_EQ(KvRxOverrule::addOverrule(OvShape::desc(), &osnap, false), eOk);
  EXPECT_TRUE(KvRxOverrule::hasOverrule(&shape, OvOsnapOverrule::desc()));
  EXPECT_FALSE(KvRxOverrule::hasOverrule(&shape, KvGiDrawableOverrule::desc()));
  KvRxOverrule::setIsOverruling(true);
  EXPECT_EQ(worldDrawCalls(shape), Calls({"shape"}));

  // An overrule of no kind has no chain to go into.
  EXPECT_EQ(KvRxOverrule::addOverrule(OvShape::desc(), &strange, false), eInvalidInput);
  // Removal does not reject the missing kind as addition does; it simply has nothing to find.
  EXPECT_EQ(KvRxOverrule::removeOverrule(OvShape::desc(), &strange), eKeyNotFound);
  EXPECT_FALSE(KvRxOverrule::hasOverrule(&shape, OvStrangeOverrule::desc()));
}

TEST_F(KvRxOverruleTest, FirstAndNextWalkTheChainThroughTheCursor)
{
  Shape shape;
  Recorder a("A"), b("B");
  ASSERT_EQ(KvRxOverrule::addOverrule(OvShape::desc(), &a, true), eOk);
  ASSERT_EQ(KvRxOverrule::addOverrule(OvShape::desc(), &b, true), eOk);
  // The walk needs the switch on, since getFirstOverrule answers null otherwise.
  KvRxOverrule::setIsOverruling(true);
  KvRxOverrule* pFirst = KvRxOverruleInternals::getFirstOverrule(&shape, KvRxOverrule::kDrawableOverrule);
  EXPECT_EQ(pFirst, &a);
  // Only the overrule is passed, with neither drawable nor kind, so a walk has to begin with
  // getFirstOverrule.
  EXPECT_EQ(KvRxOverruleInternals::getNextOverrule(pFirst), &b);
  EXPECT_EQ(KvRxOverruleInternals::getNextOverrule(&b), nullptr);
  EXPECT_EQ(KvRxOverruleInternals::getFirstOverrule(&shape, KvRxOverrule::kOsnapOverrule), nullptr);
  EXPECT_EQ(KvRxOverruleInternals::getFirstOverrule(nullptr, KvRxOverrule::kDrawableOverrule), nullptr);
  EXPECT_EQ(KvRxOverruleInternals::getNextOverrule(nullptr), nullptr);
}

TEST_F(KvRxOverruleTest, ClearEmptiesEveryClassAndARootRegistrationReachesAllOfThem)
{
  Shape shape;
  EarlyCircle early;
  Recorder a("A");
  // KvRxObject is the root of the hierarchy, so this one call enters A in the chains of the shape
  // and the early circle alike.
  EXPECT_EQ(KvRxOverrule::addOverrule(KvRxObject::desc(), &a, false), eOk);
  EXPECT_TRUE(KvRxOverrule::hasOverrule(&shape, KvGiDrawableOverrule::desc()));
  EXPECT_TRUE(KvRxOverrule::hasOverrule(&early, KvGiDrawableOverrule::desc()));
  KvRxOverruleInternals::clear();
  EXPECT_FALSE(KvRxOverrule::hasOverrule(&shape, KvGiDrawableOverrule::desc()));
  EXPECT_FALSE(KvRxOverrule::hasOverrule(&early, KvGiDrawableOverrule::desc()));
  EXPECT_EQ(KvRxOverrule::removeOverrule(KvRxObject::desc(), &a), eKeyNotFound);
  // A null argument is accepted and leaves the empty chains as they are.
  KvRxOverruleInternals::clear(nullptr);
}

TEST_F(KvRxOverruleTest, ADescriptorGoingAwayFreesItsChains)
{
  // Leak checking of the sanitizer builds sees the nodes if they stay.
  OvLateCircle::rxInit();
  Recorder a("A");
  ASSERT_EQ(KvRxOverrule::addOverrule(OvLateCircle::desc(), &a, false), eOk);
  ASSERT_EQ(KvRxOverrule::addOverrule(OvLateCircle::desc(), &a, true), eOk);
  // This leaves the descriptor null, which is how TearDown knows not to unregister the class
  // again.
  OvLateCircle::rxUninit();
  Shape shape;
  EXPECT_FALSE(KvRxOverrule::hasOverrule(&shape, KvGiDrawableOverrule::desc()));
}

// Stands outside the fixture because it must make the last kvrxUninitialize call itself, while
// OvShape is still registered.
TEST(KvRxOverruleLifetime, TheLastUninitializeTakesEveryOverruleOutOfEveryClass)
{
  qxtest::TestHost host;
  ASSERT_TRUE(kvrxInitialize(&host));
  OvShape::rxInit();
  Recorder a("A");
  ASSERT_EQ(KvRxOverrule::addOverrule(OvShape::desc(), &a, false), eOk);
  kvrxUninitialize();
  Shape shape;
  // The overrule classes went with the runtime; the shape's own chain tells.
  KvRxOverrule::setIsOverruling(true);
  // With the switch off this would be null in any case, so it is turned on first. hasOverrule
  // could not tell either, as a null overrule class makes it answer false.
  EXPECT_EQ(KvRxOverruleInternals::getFirstOverrule(&shape, KvRxOverrule::kDrawableOverrule), nullptr);
  KvRxOverrule::setIsOverruling(false);
  OvShape::rxUninit();
}

}  // namespace
