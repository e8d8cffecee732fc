#include "rx/KvRxClass.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "QxClassDictionaryScope.h"
#include "QxTestSupport.h"
#include "dict/KvRxDictionaryIterator.h"
#include "dict/KvRxIterator.h"
#include "error/KvError.h"
#include "rx/KvRxClassMembers.h"
#include "rx/KvRxObjectImpl.h"
#include "rx/KvRxRuntimeState.h"

namespace {

using qxtest::codeOf;

// Records every object the destructor callback sees.
std::vector<const KvRxObject*> g_destroyed;
void recordDestruction(const KvRxObject* pObject) { g_destroyed.push_back(pObject); }
bool wasDestroyed(const KvRxObject* pObject)
{
  for (const KvRxObject* p : g_destroyed) {
    if (p == pObject)
      return true;
  }
  return false;
}

}  // namespace

// A small hierarchy that takes its per-class members from the macros: an abstract base, a concrete
// class, a class with its own maker (which, wrongly, makes a Shape of another class), and an
// unrelated class. A named namespace, as module classes would be: members of classes with internal
// linkage that a test does not call would be flagged as unused.
namespace rxtest {

class Shape : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(Shape);
};
class Circle : public Shape {
  KV_RX_DECLARE_MEMBERS(Circle);
};
class Disc : public Circle {
  KV_RX_DECLARE_MEMBERS(Disc);
};
class Square : public Shape {
  KV_RX_DECLARE_MEMBERS(Square);
};
class Unrelated : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(Unrelated);
};

KvRxObjectPtr makeCircleForSquare() { return Circle::pseudoConstructor(); }

KV_RX_DEFINE_ABSTRACT(Shape, KvRxObject, "TestShape");
KV_RX_DEFINE_CONCRETE(Circle, Shape, "TestCircle");
KV_RX_DEFINE_CONCRETE(Disc, Circle, "TestDisc");
KV_RX_DEFINE_CUSTOM(Square, Shape, "TestSquare", makeCircleForSquare);
KV_RX_DEFINE_CONCRETE(Unrelated, KvRxObject, "TestUnrelated");

}  // namespace rxtest

namespace {

using rxtest::Circle;
using rxtest::Disc;
using rxtest::Shape;
using rxtest::Square;
using rxtest::Unrelated;

KvRxObjectPtr makeUnrelated() { return Unrelated::pseudoConstructor(); }

class KvRxClassTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    g_destroyed.clear();
    kvrxRegisterDestructorCallback(&recordDestruction);
  }
  void TearDown() override { kvrxUnregisterDestructorCallback(); }
};

// Registration tests run with the class dictionary in place, as after runtime initialisation.
class KvRxRegistrationTest : public KvRxClassTest {
 protected:
  KvRxDictionary* classes() const { return m_runtime.classDictionary(); }
  qxtest::ClassDictionaryScope m_runtime;
};

// The macro classes, registered for one test.
class KvRxMembersTest : public KvRxRegistrationTest {
 protected:
  void SetUp() override
  {
    KvRxRegistrationTest::SetUp();
    Shape::rxInit();
    Circle::rxInit();
    Disc::rxInit();
    Square::rxInit();
    Unrelated::rxInit();
  }
  void TearDown() override
  {
    Unrelated::rxUninit();
    Square::rxUninit();
    Disc::rxUninit();
    Circle::rxUninit();
    Shape::rxUninit();
    KvRxRegistrationTest::TearDown();
  }
};

// What every descriptor that newKvRxClass makes answers, without any dictionary.
TEST_F(KvRxClassTest, NewDescriptorHoldsWhatItWasGiven)
{
  KvRxClass* pClass = newKvRxClass(KvString(u"Thing"), KvRxObject::desc(), &makeUnrelated, 27, 5, 0x81,
                                   KvString(u"THING"), KvString(u"ThingApp"));
  EXPECT_EQ(pClass->name(), u"Thing");
  EXPECT_EQ(pClass->dxfName(), u"THING");
  EXPECT_EQ(pClass->appName(), u"ThingApp");
  EXPECT_EQ(pClass->proxyFlags(), 0x81u);
  EXPECT_EQ(pClass->myParent(), KvRxObject::desc());
  EXPECT_EQ(pClass->module(), nullptr);
  EXPECT_EQ(pClass->numRefs(), 1);
  EXPECT_EQ(pClass->constructor(), &makeUnrelated);

  KvDb::MaintReleaseVer maint = KvDb::kMaintReleaseNotSet;
  EXPECT_EQ(pClass->getClassVersion(&maint), 27);
  EXPECT_EQ(maint, 5);
  EXPECT_EQ(pClass->getClassVersion(nullptr), 27);

  deleteKvRxClass(pClass);
  EXPECT_TRUE(wasDestroyed(pClass));
}

TEST_F(KvRxClassTest, DefaultsOfTheClassInformation)
{
  KvRxClass* pClass = newKvRxClass(KvString(u"Plain"), KvRxObject::desc());
  EXPECT_TRUE(pClass->dxfName().isEmpty());
  EXPECT_TRUE(pClass->appName().isEmpty());
  EXPECT_EQ(pClass->proxyFlags(), 0u);
  KvDb::MaintReleaseVer maint = static_cast<KvDb::MaintReleaseVer>(99);
  EXPECT_EQ(pClass->getClassVersion(&maint), 0);
  EXPECT_EQ(maint, 0);
  deleteKvRxClass(pClass);
}

// The formats keep the versions in 16 bits: wider values keep their low 16 bits, read back widened
// without sign.
TEST_F(KvRxClassTest, VersionsAreSixteenBits)
{
  struct Row {
    std::int32_t given;
    std::int32_t stored;
  } const rows[] = {{0, 0}, {0xFFFF, 0xFFFF}, {0x12345, 0x2345}, {-1, 0xFFFF}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.given);
    KvRxClass* pClass = newKvRxClass(KvString(u"V"), nullptr, nullptr, row.given, row.given);
    KvDb::MaintReleaseVer maint = KvDb::kMaintReleaseNotSet;
    EXPECT_EQ(pClass->getClassVersion(&maint), row.stored);
    EXPECT_EQ(maint, row.stored);
    deleteKvRxClass(pClass);
  }
}

TEST_F(KvRxClassTest, PseudoConstructorRules)
{
  KvRxClass* pClass = newKvRxClass(KvString(u"Abstract"), KvRxObject::desc());
  // No constructor given: create refuses.
  EXPECT_EQ(pClass->constructor(), nullptr);
  EXPECT_EQ(codeOf([&] { pClass->create(); }), eNotImplemented);

  pClass->setConstructor(&makeUnrelated);
  KvRxObjectPtr made = pClass->create();
  ASSERT_FALSE(made.isNull());
  EXPECT_EQ(made->numRefs(), 1);

  // Resetting puts back the constructor that makes nothing: create then succeeds with null.
  pClass->setConstructor(nullptr);
  EXPECT_NE(pClass->constructor(), nullptr);
  EXPECT_TRUE(pClass->create().isNull());
  deleteKvRxClass(pClass);
}

TEST_F(KvRxClassTest, DeleteOfNullDoesNothing) { deleteKvRxClass(nullptr); }

TEST_F(KvRxClassTest, IsDerivedFromWalksTheParents)
{
  KvRxClass* pA = newKvRxClass(KvString(u"A"), KvRxObject::desc());
  KvRxClass* pB = newKvRxClass(KvString(u"B"), pA);
  KvRxClass* pC = newKvRxClass(KvString(u"C"), pB);
  KvRxClass* pOther = newKvRxClass(KvString(u"Other"), KvRxObject::desc());
  struct Row {
    KvRxClass* pClass;
    const KvRxClass* pAncestor;
    bool expected;
  } const rows[] = {
      {pC, pC, true},
      {pC, pB, true},
      {pC, pA, true},
      {pC, KvRxObject::desc(), true},
      {pA, pC, false},
      {pB, pC, false},
      {pC, pOther, false},
      {pOther, pA, false},
      {pC, nullptr, false},
      {KvRxObject::desc(), pA, false},
      {KvRxObject::desc(), KvRxObject::desc(), true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(qxtest::utf8(row.pClass->name()));
    EXPECT_EQ(row.pClass->isDerivedFrom(row.pAncestor), row.expected);
  }
  for (KvRxClass* p : {pC, pB, pA, pOther})
    deleteKvRxClass(p);
}

// Classes registered outside any module lock nothing: no reference is taken on the parent.
TEST_F(KvRxClassTest, ParentsAreNotLockedOutsideModules)
{
  KvRxClass* pParent = newKvRxClass(KvString(u"Parent"), KvRxObject::desc());
  KvRxClass* pChild = newKvRxClass(KvString(u"Child"), pParent);
  EXPECT_EQ(pParent->numRefs(), 1);
  kvrxLockParent(pChild);
  EXPECT_EQ(pParent->numRefs(), 1);
  kvrxUnlockParent(pChild);
  kvrxLockParent(nullptr);
  kvrxUnlockParent(nullptr);
  deleteKvRxClass(pChild);
  EXPECT_EQ(pParent->numRefs(), 1);
  deleteKvRxClass(pParent);
}

// A descriptor with only the mandatory operations: the protocol extension operations are the
// bare KvRxClass ones.
class BareClass : public KvStaticRxObject<KvRxClass> {
 public:
  KvRxObjectPtr create() const override { return KvRxObjectPtr(); }
  KvString appName() const override { return KvString(); }
  KvString dxfName() const override { return KvString(); }
  KvString name() const override { return KvString(u"Bare"); }
  KvDb::DwgVersion getClassVersion(KvDb::MaintReleaseVer*) const override { return KvDb::kDwgVersionNotSet; }
  std::uint32_t proxyFlags() const override { return 0; }
  KvRxClass* myParent() const override { return nullptr; }
  KvRxModule* module() const override { return nullptr; }
  void setConstructor(KvPseudoConstructor) override {}
};

TEST_F(KvRxClassTest, BareClassHasNoExtensions)
{
  BareClass bare;
  EXPECT_EQ(codeOf([&] { bare.addX(KvRxObject::desc(), KvRxObject::desc()); }), eNotImplemented);
  EXPECT_EQ(codeOf([&] { bare.getX(KvRxObject::desc()); }), eNotImplemented);
  EXPECT_EQ(codeOf([&] { bare.delX(KvRxObject::desc()); }), eNotImplemented);
  EXPECT_EQ(bare.constructor(), nullptr);
}

TEST_F(KvRxClassTest, ProtocolExtensionList)
{
  KvRxClass* pClass = newKvRxClass(KvString(u"Host"), KvRxObject::desc());
  KvRxClass* pProtocol = newKvRxClass(KvString(u"Protocol"), KvRxObject::desc());
  KvRxClass* pOtherProtocol = newKvRxClass(KvString(u"OtherProtocol"), KvRxObject::desc());
  KvRxObjectPtr first = Unrelated::pseudoConstructor();
  KvRxObjectPtr second = Unrelated::pseudoConstructor();

  EXPECT_TRUE(pClass->getX(pProtocol).isNull());
  EXPECT_TRUE(pClass->delX(pProtocol).isNull());

  // A new extension: no previous one; the node counts the protocol class and the extension.
  EXPECT_TRUE(pClass->addX(pProtocol, first.get()).isNull());
  EXPECT_EQ(pProtocol->numRefs(), 2);
  EXPECT_EQ(first->numRefs(), 2);
  EXPECT_EQ(pClass->getX(pProtocol), first.get());
  EXPECT_TRUE(pClass->getX(pOtherProtocol).isNull());

  // The same extension again changes nothing; another one replaces it and is returned.
  EXPECT_EQ(pClass->addX(pProtocol, first.get()), first.get());
  EXPECT_EQ(first->numRefs(), 2);
  EXPECT_EQ(pClass->addX(pProtocol, second.get()), first.get());
  EXPECT_EQ(first->numRefs(), 1);
  EXPECT_EQ(pClass->getX(pProtocol), second.get());
  EXPECT_EQ(pProtocol->numRefs(), 2);

  // A null extension detaches and hands the old one back.
  EXPECT_EQ(pClass->addX(pProtocol, nullptr), second.get());
  EXPECT_TRUE(pClass->getX(pProtocol).isNull());
  EXPECT_EQ(pProtocol->numRefs(), 1);
  EXPECT_EQ(second->numRefs(), 1);
  EXPECT_TRUE(pClass->addX(pProtocol, nullptr).isNull());

  // delX hands back the node's reference.
  pClass->addX(pOtherProtocol, first.get());
  EXPECT_EQ(pClass->delX(pOtherProtocol), first.get());
  EXPECT_EQ(first->numRefs(), 1);
  EXPECT_TRUE(pClass->delX(pOtherProtocol).isNull());

  // An extension must be for some class.
  EXPECT_EQ(codeOf([&] { pClass->addX(nullptr, first.get()); }), eInvalidInput);
  EXPECT_TRUE(pClass->getX(nullptr).isNull());
  EXPECT_TRUE(pClass->delX(nullptr).isNull());

  for (KvRxClass* p : {pClass, pProtocol, pOtherProtocol})
    deleteKvRxClass(p);
}

// The descriptor's destruction gives back what its extension nodes held.
TEST_F(KvRxClassTest, DestroyedDescriptorReleasesItsExtensions)
{
  KvRxClass* pProtocol = newKvRxClass(KvString(u"Protocol"), KvRxObject::desc());
  KvRxObjectPtr extension = Unrelated::pseudoConstructor();
  KvRxClass* pClass = newKvRxClass(KvString(u"Host"), KvRxObject::desc());
  pClass->addX(pProtocol, extension.get());
  pClass->addX(KvRxObject::desc(), extension.get());
  EXPECT_EQ(extension->numRefs(), 3);
  deleteKvRxClass(pClass);
  EXPECT_EQ(extension->numRefs(), 1);
  EXPECT_EQ(pProtocol->numRefs(), 1);
  deleteKvRxClass(pProtocol);
}

TEST_F(KvRxClassTest, RootDescriptor)
{
  KvRxClass* pRoot = KvRxObject::desc();
  EXPECT_EQ(pRoot->name(), u"KvRxObject");
  EXPECT_EQ(pRoot->myParent(), nullptr);
  EXPECT_EQ(pRoot->module(), nullptr);
  EXPECT_TRUE(pRoot->create().isNull());
  EXPECT_EQ(pRoot->constructor(), nullptr);
  EXPECT_EQ(codeOf([&] { pRoot->setConstructor(&makeUnrelated); }), eNotImplemented);
  pRoot->addRef();
  pRoot->release();
  EXPECT_EQ(pRoot->numRefs(), 1);
}

TEST_F(KvRxRegistrationTest, RegisteredUnderItsNameInAnyCase)
{
  ASSERT_NE(classes(), nullptr);
  EXPECT_EQ(m_runtime.sysRegistry()->getAt(KvString(u"classdictionary")), classes());

  KvRxClass* pClass = newKvRxClass(KvString(u"MyShape"), KvRxObject::desc());
  EXPECT_EQ(classes()->getAt(KvString(u"MyShape")), pClass);
  EXPECT_EQ(classes()->getAt(KvString(u"MYSHAPE")), pClass);
  // The creation reference and the dictionary's.
  EXPECT_EQ(pClass->numRefs(), 2);

  deleteKvRxClass(pClass);
  EXPECT_TRUE(classes()->getAt(KvString(u"MyShape")).isNull());
  EXPECT_TRUE(wasDestroyed(pClass));
}

// The core classes register before the class dictionary exists, and the root class never does.
TEST_F(KvRxRegistrationTest, CoreClassesAreNotInTheDictionary)
{
  for (const char16_t* pName :
       {u"KvRxObject", u"KvRxClass", u"KvRxIterator", u"KvRxDictionaryIterator", u"KvRxDictionary"}) {
    SCOPED_TRACE(qxtest::utf8(KvString(pName)));
    EXPECT_FALSE(classes()->has(KvString(pName)));
  }
  EXPECT_EQ(classes()->numItems(), 0u);
}

TEST_F(KvRxRegistrationTest, CoreDescriptors)
{
  struct Row {
    KvRxClass* pClass;
    const char16_t* pName;
    KvRxClass* pParent;
  } const rows[] = {
      {KvRxClass::desc(), u"KvRxClass", KvRxObject::desc()},
      {KvRxIterator::desc(), u"KvRxIterator", KvRxObject::desc()},
      {KvRxDictionaryIterator::desc(), u"KvRxDictionaryIterator", KvRxIterator::desc()},
      {KvRxDictionary::desc(), u"KvRxDictionary", KvRxObject::desc()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(qxtest::utf8(KvString(row.pName)));
    ASSERT_NE(row.pClass, nullptr);
    EXPECT_EQ(row.pClass->name(), row.pName);
    EXPECT_EQ(row.pClass->myParent(), row.pParent);
    // Descriptors are objects of the class KvRxClass.
    EXPECT_EQ(row.pClass->isA(), KvRxClass::desc());
    EXPECT_TRUE(row.pClass->isKindOf(KvRxClass::desc()));
  }
  EXPECT_EQ(KvRxObject::desc()->isA(), KvRxClass::desc());
  EXPECT_EQ(KvRxClass::cast(KvRxDictionary::desc()).get(), KvRxDictionary::desc());
  EXPECT_EQ(codeOf([] { KvRxIterator::createObject(); }), eNotImplemented);
  EXPECT_EQ(codeOf([] { KvRxDictionaryIterator::createObject(); }), eNotImplemented);
  EXPECT_EQ(codeOf([] { KvRxClass::createObject(); }), eNotImplemented);
  // The dictionary class makes case-sensitive dictionaries; the class dictionary ignores case.
  KvSmartPtr<KvRxDictionary> dictionary = KvRxDictionary::createObject();
  ASSERT_FALSE(dictionary.isNull());
  EXPECT_TRUE(dictionary->isCaseSensitive());
  EXPECT_FALSE(classes()->isCaseSensitive());
}

// A second descriptor under a name replaces the first in the dictionary. Deleting either removes
// whatever is registered under the name: deleting the first unregisters the second, which lives
// on through its creation reference until its own delete, which then finds nothing to remove.
TEST_F(KvRxRegistrationTest, SameNameReplacesAndDeleteRemovesWhateverIsUnderTheName)
{
  KvRxClass* pFirst = newKvRxClass(KvString(u"Dup"), KvRxObject::desc());
  KvRxClass* pSecond = newKvRxClass(KvString(u"DUP"), KvRxObject::desc());
  EXPECT_EQ(classes()->getAt(KvString(u"dup")), pSecond);
  EXPECT_EQ(pFirst->numRefs(), 1);
  EXPECT_EQ(pSecond->numRefs(), 2);

  deleteKvRxClass(pFirst);
  EXPECT_TRUE(wasDestroyed(pFirst));
  EXPECT_FALSE(classes()->has(KvString(u"Dup")));
  EXPECT_EQ(pSecond->numRefs(), 1);
  EXPECT_EQ(pSecond->name(), u"DUP");  // still whole

  // A third registration under the name is what the second's delete then removes.
  KvRxClass* pThird = newKvRxClass(KvString(u"dup"), KvRxObject::desc());
  deleteKvRxClass(pSecond);
  EXPECT_TRUE(wasDestroyed(pSecond));
  EXPECT_FALSE(classes()->has(KvString(u"Dup")));
  EXPECT_EQ(pThird->numRefs(), 1);
  deleteKvRxClass(pThird);
  EXPECT_TRUE(wasDestroyed(pThird));
}

// Descriptors made before the class dictionary exists are not entered; after it is removed,
// deleting them skips it. The dictionary gives up its references when it goes.
TEST_F(KvRxClassTest, DescriptorsOutsideTheDictionaryLifetime)
{
  KvRxClass* pEarly = newKvRxClass(KvString(u"Early"), KvRxObject::desc());
  KvRxClass* pDuring = nullptr;
  {
    qxtest::ClassDictionaryScope runtime;
    EXPECT_FALSE(runtime.classDictionary()->has(KvString(u"Early")));
    pDuring = newKvRxClass(KvString(u"During"), KvRxObject::desc());
    EXPECT_EQ(pDuring->numRefs(), 2);
    // Deleting the early one finds no entry of its own to remove.
    deleteKvRxClass(pEarly);
    EXPECT_TRUE(wasDestroyed(pEarly));
  }
  EXPECT_EQ(pDuring->numRefs(), 1);
  deleteKvRxClass(pDuring);
  EXPECT_TRUE(wasDestroyed(pDuring));
}

TEST_F(KvRxMembersTest, DescriptorsOfTheHierarchy)
{
  ASSERT_NE(Shape::desc(), nullptr);
  EXPECT_EQ(Shape::desc()->name(), u"TestShape");
  EXPECT_EQ(Shape::desc()->myParent(), KvRxObject::desc());
  EXPECT_EQ(Circle::desc()->myParent(), Shape::desc());
  EXPECT_EQ(Disc::desc()->myParent(), Circle::desc());
  EXPECT_TRUE(Disc::desc()->isDerivedFrom(Shape::desc()));
  EXPECT_FALSE(Shape::desc()->isDerivedFrom(Disc::desc()));
  EXPECT_EQ(classes()->getAt(KvString(u"testcircle")), Circle::desc());

  // Only concrete classes hand a constructor to their descriptors.
  EXPECT_EQ(Shape::desc()->constructor(), nullptr);
  EXPECT_TRUE(Shape::pseudoConstructor().isNull());
  EXPECT_EQ(Circle::desc()->constructor(), &Circle::pseudoConstructor);
  EXPECT_EQ(Square::desc()->constructor(), &Square::pseudoConstructor);
}

TEST_F(KvRxMembersTest, ObjectsKnowTheirClass)
{
  KvSmartPtr<Disc> disc = Disc::createObject();
  ASSERT_FALSE(disc.isNull());
  EXPECT_EQ(disc->numRefs(), 1);
  EXPECT_EQ(disc->isA(), Disc::desc());
  for (KvRxClass* pClass : {Disc::desc(), Circle::desc(), Shape::desc(), KvRxObject::desc()})
    EXPECT_TRUE(disc->isKindOf(pClass)) << qxtest::utf8(pClass->name());
  EXPECT_FALSE(disc->isKindOf(Square::desc()));
  EXPECT_FALSE(disc->isKindOf(Unrelated::desc()));
  EXPECT_EQ(disc->numRefs(), 1);

  EXPECT_EQ(Circle::cast(disc.get()).get(), disc.get());
  EXPECT_TRUE(Square::cast(disc.get()).isNull());
  EXPECT_TRUE(Square::cast(nullptr).isNull());
  EXPECT_EQ(disc->numRefs(), 1);
}

TEST_F(KvRxMembersTest, CreatingObjects)
{
  EXPECT_EQ(codeOf([] { Shape::createObject(); }), eNotImplemented);
  KvSmartPtr<Circle> circle = Circle::createObject();
  EXPECT_EQ(circle->isA(), Circle::desc());
  EXPECT_EQ(circle->numRefs(), 1);
  // Square's maker makes a Circle, which is no Square.
  EXPECT_EQ(codeOf([] { Square::createObject(); }), eNotThatKindOfClass);
  // Through the dictionary, as creation by class name does.
  KvRxObjectPtr byName = KvRxClass::cast(classes()->getAt(KvString(u"TESTDISC")).get())->create();
  EXPECT_EQ(byName->isA(), Disc::desc());
}

// A second rxInit fails and keeps the first registration; rxUninit of an unregistered class
// fails; creating objects of it fails too.
TEST_F(KvRxMembersTest, RegistrationErrors)
{
  KvRxClass* pClass = Unrelated::desc();
  EXPECT_EQ(codeOf([] { Unrelated::rxInit(); }), eGeneralError);
  EXPECT_EQ(Unrelated::desc(), pClass);
  EXPECT_EQ(classes()->getAt(KvString(u"TestUnrelated")), pClass);

  Unrelated::rxUninit();
  EXPECT_EQ(Unrelated::desc(), nullptr);
  EXPECT_FALSE(classes()->has(KvString(u"TestUnrelated")));
  EXPECT_EQ(codeOf([] { Unrelated::rxUninit(); }), eRuntimeNotInitialized);
  EXPECT_EQ(codeOf([] { Unrelated::createObject(); }), eRuntimeNotInitialized);
  Unrelated::rxInit();
}

// queryX tries, at each level, the class itself and then its extensions, from the most derived
// class towards the root; the root descriptor's extensions apply to every object.
TEST_F(KvRxMembersTest, ProtocolExtensionsThroughTheHierarchy)
{
  KvRxObjectPtr onShape = Unrelated::pseudoConstructor();
  KvRxObjectPtr onDisc = Unrelated::pseudoConstructor();
  KvRxObjectPtr onRoot = Unrelated::pseudoConstructor();
  KvRxClass* pProtocol = Square::desc();
  KvRxClass* pRootProtocol = Unrelated::desc();
  KvSmartPtr<Disc> disc = Disc::createObject();
  KvSmartPtr<Circle> circle = Circle::createObject();

  Shape::desc()->addX(pProtocol, onShape.get());
  EXPECT_EQ(KvRxObjectPtr(disc->x(pProtocol), kKvRxObjAttach), onShape.get());
  EXPECT_EQ(KvRxObjectPtr(circle->x(pProtocol), kKvRxObjAttach), onShape.get());

  // The derived class's own extension is found first.
  Disc::desc()->addX(pProtocol, onDisc.get());
  EXPECT_EQ(KvRxObjectPtr(disc->queryX(pProtocol), kKvRxObjAttach), onDisc.get());
  EXPECT_EQ(KvRxObjectPtr(circle->queryX(pProtocol), kKvRxObjAttach), onShape.get());
  // getX searches one class only.
  EXPECT_TRUE(Circle::desc()->getX(pProtocol).isNull());

  KvRxObject::desc()->addX(pRootProtocol, onRoot.get());
  EXPECT_EQ(KvRxObjectPtr(disc->queryX(pRootProtocol), kKvRxObjAttach), onRoot.get());
  EXPECT_EQ(KvRxObjectPtr(KvRxObject::desc()->queryX(pRootProtocol), kKvRxObjAttach), onRoot.get());
  EXPECT_EQ(KvRxObject::desc()->delX(pRootProtocol), onRoot.get());

  // Each level tries its own class before its extensions, and lower levels come first: an extension
  // on Disc for Circle answers before Circle's own level, one on Disc for Disc is never reached.
  Disc::desc()->addX(Circle::desc(), onDisc.get());
  Disc::desc()->addX(Disc::desc(), onShape.get());
  EXPECT_EQ(KvRxObjectPtr(disc->queryX(Circle::desc()), kKvRxObjAttach), onDisc.get());
  EXPECT_EQ(KvRxObjectPtr(disc->queryX(Disc::desc()), kKvRxObjAttach), disc.get());
  Disc::desc()->delX(Disc::desc());

  EXPECT_EQ(Disc::desc()->delX(pProtocol), onDisc.get());
  Disc::desc()->delX(Circle::desc());
  EXPECT_EQ(KvRxObjectPtr(disc->queryX(pProtocol), kKvRxObjAttach), onShape.get());
  Shape::desc()->delX(pProtocol);
  EXPECT_EQ(disc->queryX(pProtocol), nullptr);
}

// Before registration the members have no descriptor to work with.
TEST_F(KvRxClassTest, MembersOfAnUnregisteredClass)
{
  EXPECT_EQ(Circle::desc(), nullptr);
  EXPECT_EQ(codeOf([] { Circle::createObject(); }), eRuntimeNotInitialized);
  EXPECT_EQ(codeOf([] { Circle::rxUninit(); }), eRuntimeNotInitialized);
  KvRxObjectPtr circle = Circle::pseudoConstructor();
  EXPECT_TRUE(Circle::cast(circle.get()).isNull());
  EXPECT_FALSE(circle->isKindOf(nullptr));
}

// Setting up the class dictionary needs both dictionaries, and only one class dictionary exists at
// a time; removing it twice is harmless.
TEST_F(KvRxRegistrationTest, ClassDictionarySetUpErrors)
{
  KvRxDictionary* pRegistry = m_runtime.sysRegistry();
  KvSmartPtr<KvRxDictionary> other = KvRxDictionary::createObject();
  EXPECT_EQ(codeOf([&] { KvRxRuntimeState::createClassDictionary(nullptr, other.get()); }), eInvalidInput);
  EXPECT_EQ(codeOf([&] { KvRxRuntimeState::createClassDictionary(pRegistry, nullptr); }), eInvalidInput);
  EXPECT_EQ(codeOf([&] { KvRxRuntimeState::createClassDictionary(pRegistry, other.get()); }), eGeneralError);
  EXPECT_EQ(pRegistry->getAt(KvString(KvRxRuntimeState::kClassDictionaryKey)), classes());

  KvSmartPtr<KvRxDictionary> kept = KvRxDictionary::cast(classes());
  KvRxRuntimeState::removeClassDictionary(pRegistry);
  EXPECT_EQ(KvRxRuntimeState::classDictionary(), nullptr);
  EXPECT_FALSE(pRegistry->has(KvString(KvRxRuntimeState::kClassDictionaryKey)));
  KvRxRuntimeState::removeClassDictionary(pRegistry);
  // Put it back for the scope to remove.
  KvRxRuntimeState::createClassDictionary(pRegistry, kept.get());
}

}  // namespace
