/*
 * Checks the object model by itself: reference counts, class queries, protocol extensions, casts,
 * cloning and smart pointers. Three global descriptors stand in for registered classes, with
 * TestCircle under TestShape and TestUnrelated beside them. A query starts at the most derived
 * class, tries that class and its extensions, then moves to the base, and whatever it returns
 * carries a reference that the caller must give up. The descriptors outlive the single tests, so a
 * test that adds an extension or a constructor takes it away again, while the fixture resets the
 * record of destroyed objects.
 */
#include "rx/KvRxObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "QxTestSupport.h"
#include "error/KvError.h"
#include "rx/KvRxClass.h"
#include "rx/KvRxObjectImpl.h"

namespace {

// A descriptor written against the public interface only, so that the object model can be tested
// without the registration machinery: its extensions live in a map.
class TestDescriptor : public KvStaticRxObject<KvRxClass> {
 public:
  TestDescriptor(const char16_t* pName, KvRxClass* pParent) : m_name(pName), m_pParent(pParent) {}

  KvRxObjectPtr addX(KvRxClass* pProtocol, KvRxObject* pExtension) override
  {
    // Indexing creates an empty entry for a new protocol, so the result is null the first time and
    // the replaced extension after that.
    KvRxObjectPtr old = m_extensions[pProtocol];
    m_extensions[pProtocol] = pExtension;
    return old;
  }
  KvRxObjectPtr getX(const KvRxClass* pProtocol) override
  {
    auto it = m_extensions.find(pProtocol);
    return it == m_extensions.end() ? KvRxObjectPtr() : it->second;
  }
  KvRxObjectPtr delX(KvRxClass* pProtocol) override
  {
    // Takes a reference before the entry is erased, so the extension lives on for the caller even
    // if the map held the last one.
    KvRxObjectPtr old = getX(pProtocol);
    m_extensions.erase(pProtocol);
    return old;
  }
  // Without a maker the result is a null pointer, not an error.
  KvRxObjectPtr create() const override { return m_pMaker != nullptr ? m_pMaker() : KvRxObjectPtr(); }
  KvString appName() const override { return KvString(); }
  KvString dxfName() const override { return KvString(); }
  KvString name() const override { return m_name; }
  KvDb::DwgVersion getClassVersion(KvDb::MaintReleaseVer*) const override { return KvDb::kDwgVersionNotSet; }
  std::uint32_t proxyFlags() const override { return 0; }
  KvRxClass* myParent() const override { return m_pParent; }
  KvRxModule* module() const override { return nullptr; }
  void setConstructor(KvPseudoConstructor pMaker) override { m_pMaker = pMaker; }

 private:
  KvString m_name;
  // Not counted and not owned: the parent has to outlive this descriptor, which holds for the
  // globals below.
  KvRxClass* m_pParent;
  KvPseudoConstructor m_pMaker = nullptr;
  // Holds a reference to each extension until it is replaced or removed. The keys are plain
  // descriptor addresses.
  std::map<const KvRxClass*, KvRxObjectPtr> m_extensions;
};

// These are built during static initialisation, so KvRxObject::desc() has to work before main
// starts. A parent is defined ahead of its child, and objects in one source file are destroyed in
// reverse order, so the parent also goes last.
TestDescriptor g_shapeClass(u"TestShape", KvRxObject::desc());
TestDescriptor g_circleClass(u"TestCircle", &g_shapeClass);
TestDescriptor g_unrelatedClass(u"TestUnrelated", KvRxObject::desc());

// Classes with descriptors, following the three queryX steps by hand.
class TestShape : public KvRxObject {
 public:
  static KvRxClass* desc() { return &g_shapeClass; }
  KvRxClass* isA() const override { return &g_shapeClass; }
  // A non-null result carries one reference for the caller. The method is const but counting
  // changes the object and the result is not const, hence the casts.
  KvRxObject* queryX(const KvRxClass* pClass) const override
  {
    if (pClass == &g_shapeClass) {
      const_cast<TestShape*>(this)->addRef();
      return const_cast<TestShape*>(this);
    }
    // Detaching passes the reference held by x on to the caller. Returning x.get() would drop that
    // reference at the end of the statement.
    if (KvRxObjectPtr x = g_shapeClass.getX(pClass))
      return x.detach();
    return KvRxObject::queryX(pClass);
  }
  // The cast is not checked, so the source must really be a TestShape.
  void copyFrom(const KvRxObject* pSource) override { m_value = static_cast<const TestShape*>(pSource)->m_value; }
  int m_value = 0;
};

class TestCircle : public TestShape {
 public:
  static KvRxClass* desc() { return &g_circleClass; }
  KvRxClass* isA() const override { return &g_circleClass; }
  KvRxObject* queryX(const KvRxClass* pClass) const override
  {
    if (pClass == &g_circleClass) {
      const_cast<TestCircle*>(this)->addRef();
      return const_cast<TestCircle*>(this);
    }
    // Extensions of the circle class are tried before the call to the base, so they hide those
    // registered on TestShape for the same protocol.
    if (KvRxObjectPtr x = g_circleClass.getX(pClass))
      return x.detach();
    return TestShape::queryX(pClass);
  }
};

// Leaves copyFrom to the root class, and its descriptor doubles as the protocol key under which
// the tests register extensions.
class TestUnrelated : public KvRxObject {
 public:
  static KvRxClass* desc() { return &g_unrelatedClass; }
  KvRxClass* isA() const override { return &g_unrelatedClass; }
};

// Records every object the destructor callback sees.
std::vector<const KvRxObject*> g_destroyed;
void recordDestruction(const KvRxObject* pObject) { g_destroyed.push_back(pObject); }

class KvRxObjectTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    g_destroyed.clear();
    kvrxRegisterDestructorCallback(&recordDestruction);
  }
  void TearDown() override { kvrxUnregisterDestructorCallback(); }
};

TEST_F(KvRxObjectTest, CountedObjectLivesThroughItsPointers)
{
  const KvRxObject* pRaw = nullptr;
  {
    KvSmartPtr<TestShape> a = KvRxObjectImpl<TestShape>::createObject();
    pRaw = a.get();
    EXPECT_EQ(a->numRefs(), 1);
    {
      KvSmartPtr<TestShape> b = a;
      EXPECT_EQ(a->numRefs(), 2);
    }
    EXPECT_EQ(a->numRefs(), 1);
    EXPECT_TRUE(g_destroyed.empty());
  }
  // Exactly one entry shows that the object died with its last pointer, and that it died once.
  ASSERT_EQ(g_destroyed.size(), 1u);
  EXPECT_EQ(g_destroyed[0], pRaw);
}

TEST_F(KvRxObjectTest, StaticObjectIgnoresCounting)
{
  {
    KvStaticRxObject<TestShape> shape;
    shape.addRef();
    shape.addRef();
    shape.release();
    EXPECT_EQ(shape.numRefs(), 1);
    // The pointer is declared after the object it points to, so it is destroyed first and its
    // release still reaches a living object.
    KvSmartPtr<TestShape> p(&shape);
    EXPECT_EQ(shape.numRefs(), 1);
    EXPECT_TRUE(g_destroyed.empty());
  }
  // The root destructor reports static objects too, when their storage goes.
  EXPECT_EQ(g_destroyed.size(), 1u);
}

TEST_F(KvRxObjectTest, UnregisteredCallbackIsNotCalled)
{
  // TearDown unregisters once more after this, so removing a callback that is already gone has to
  // be harmless.
  kvrxUnregisterDestructorCallback();
  {
    // The returned pointer is a temporary that dies at the end of the statement, and the object
    // goes with it.
    KvRxObjectImpl<TestShape>::createObject();
  }
  EXPECT_TRUE(g_destroyed.empty());
}

TEST_F(KvRxObjectTest, RootBehaviour)
{
  KvSmartPtr<TestShape> a = KvRxObjectImpl<TestShape>::createObject();
  KvSmartPtr<TestShape> b = KvRxObjectImpl<TestShape>::createObject();
  // At the root, equality means being the same object: two fresh shapes with equal values are
  // neither equal nor orderable.
  EXPECT_EQ(a->comparedTo(b.get()), KvRx::kNotOrderable);
  EXPECT_TRUE(a->isEqualTo(a.get()));
  EXPECT_FALSE(a->isEqualTo(b.get()));
  EXPECT_EQ(KvRxObject::desc()->name(), u"KvRxObject");
  EXPECT_EQ(KvRxObject::desc()->myParent(), nullptr);
  EXPECT_EQ(KvRxObject::desc()->module(), nullptr);
  EXPECT_TRUE(KvRxObject::desc()->create().isNull());
  EXPECT_EQ(KvRxObject::desc()->constructor(), nullptr);
  EXPECT_EQ(KvRxObject::desc()->numRefs(), 1);
  try {
    // The root descriptor refuses any constructor, even null, unlike TestDescriptor, which stores
    // whatever it is given.
    KvRxObject::desc()->setConstructor(nullptr);
    FAIL() << "setConstructor on the root descriptor must throw";
  } catch (const KvError& e) {
    EXPECT_EQ(e.code(), eNotImplemented);
  }
}

TEST_F(KvRxObjectTest, CopyFromIsNotImplementedAtTheRoot)
{
  KvSmartPtr<TestUnrelated> a = KvRxObjectImpl<TestUnrelated>::createObject();
  try {
    a->copyFrom(a.get());
    FAIL();
  } catch (const KvError& e) {
    EXPECT_EQ(e.code(), eNotImplemented);
  }
}

TEST_F(KvRxObjectTest, QueryXWalksTowardsTheRoot)
{
  KvSmartPtr<TestCircle> circle = KvRxObjectImpl<TestCircle>::createObject();
  EXPECT_TRUE(circle->isKindOf(KvRxObject::desc()));
  EXPECT_TRUE(circle->isKindOf(TestShape::desc()));
  EXPECT_TRUE(circle->isKindOf(TestCircle::desc()));
  EXPECT_FALSE(circle->isKindOf(TestUnrelated::desc()));
  EXPECT_EQ(circle->numRefs(), 1);  // isKindOf released what queryX gave

  // A null answer carries no reference, so the count stays at 1 and there is nothing to release.
  EXPECT_EQ(circle->queryX(TestUnrelated::desc()), nullptr);
  EXPECT_EQ(circle->numRefs(), 1);
  KvRxObject* pSelf = circle->queryX(TestShape::desc());
  EXPECT_EQ(pSelf, circle.get());
  EXPECT_EQ(circle->numRefs(), 2);
  // Gives back the reference that queryX added. Without it the count would stay at 2 and the
  // circle would outlive its smart pointer.
  pSelf->release();
}

TEST_F(KvRxObjectTest, XThrowsWhereQueryXReturnsNull)
{
  KvSmartPtr<TestCircle> circle = KvRxObjectImpl<TestCircle>::createObject();
  try {
    // A null class is reported as bad input, apart from the mismatch error that a real but
    // unrelated class gives below.
    circle->x(nullptr);
    FAIL();
  } catch (const KvError& e) {
    EXPECT_EQ(e.code(), eInvalidInput);
  }
  try {
    circle->x(TestUnrelated::desc());
    FAIL();
  } catch (const KvError_NotThatKindOfClass& e) {
    EXPECT_EQ(e.code(), eNotThatKindOfClass);
    EXPECT_EQ(e.fromClassName(), u"TestCircle");
    EXPECT_EQ(e.toClassName(), u"TestUnrelated");
  }
  // On success x behaves like queryX and returns a counted pointer, so it has to be released by
  // hand too.
  KvRxObject* pShape = circle->x(TestShape::desc());
  EXPECT_EQ(pShape, circle.get());
  pShape->release();
}

TEST_F(KvRxObjectTest, ProtocolExtensionsPreferTheMostDerivedClass)
{
  KvSmartPtr<TestUnrelated> onShape = KvRxObjectImpl<TestUnrelated>::createObject();
  KvSmartPtr<TestUnrelated> onCircle = KvRxObjectImpl<TestUnrelated>::createObject();
  KvSmartPtr<TestCircle> circle = KvRxObjectImpl<TestCircle>::createObject();

  g_shapeClass.addX(TestUnrelated::desc(), onShape.get());
  // The attach flag adopts the reference that queryX already added. An ordinary construction would
  // add another, and the final count of 1 would not be reached.
  KvRxObjectPtr found(circle->queryX(TestUnrelated::desc()), kKvRxObjAttach);
  EXPECT_EQ(found.get(), onShape.get());  // a base class's extension reaches derived objects

  g_circleClass.addX(TestUnrelated::desc(), onCircle.get());
  // Attaching drops the extension held before. For onShape the count runs 1, 2 in the descriptor's
  // map, 3 in found, 2 here and 1 after delX.
  found.attach(circle->queryX(TestUnrelated::desc()));
  EXPECT_EQ(found.get(), onCircle.get());
  found.release();

  g_circleClass.delX(TestUnrelated::desc());
  g_shapeClass.delX(TestUnrelated::desc());
  EXPECT_EQ(onShape->numRefs(), 1);
  EXPECT_EQ(onCircle->numRefs(), 1);
}

TEST_F(KvRxObjectTest, RootDescriptorExtensionsApplyToEveryObject)
{
  KvSmartPtr<TestUnrelated> everywhere = KvRxObjectImpl<TestUnrelated>::createObject();
  // Null means that nothing was registered for this protocol before. An extension on the root
  // reaches objects of other classes as well, so it must be gone again before the test ends.
  EXPECT_TRUE(KvRxObject::desc()->addX(TestUnrelated::desc(), everywhere.get()).isNull());
  KvSmartPtr<TestShape> shape = KvRxObjectImpl<TestShape>::createObject();
  EXPECT_TRUE(shape->isKindOf(TestUnrelated::desc()));
  // A second extension for the same protocol replaces the first and hands it back.
  KvSmartPtr<TestUnrelated> second = KvRxObjectImpl<TestUnrelated>::createObject();
  EXPECT_EQ(KvRxObject::desc()->addX(TestUnrelated::desc(), second.get()).get(), everywhere.get());
  // A null extension removes the current one and returns it.
  EXPECT_EQ(KvRxObject::desc()->addX(TestUnrelated::desc(), nullptr).get(), second.get());
  EXPECT_FALSE(shape->isKindOf(TestUnrelated::desc()));
  EXPECT_TRUE(KvRxObject::desc()->delX(TestUnrelated::desc()).isNull());
  EXPECT_TRUE(KvRxObject::desc()->getX(TestUnrelated::desc()).isNull());
}

TEST_F(KvRxObjectTest, CastTakesOverTheQueryXReference)
{
  KvSmartPtr<TestShape> shape = KvRxObjectImpl<TestShape>::createObject();
  {
    // The cast adopts the reference from queryX, so the count becomes 2 and not 3, and falls back
    // to 1 when p goes.
    KvRxObjectPtr p = KvRxObject::cast(shape.get());
    EXPECT_EQ(p.get(), shape.get());
    EXPECT_EQ(shape->numRefs(), 2);
  }
  EXPECT_EQ(shape->numRefs(), 1);
  EXPECT_TRUE(KvRxObject::cast(nullptr).isNull());
}

TEST_F(KvRxObjectTest, CloneCopiesIntoANewObjectOfTheSameClass)
{
  // The lambda captures nothing, so it converts to a plain function pointer. Detach followed by
  // attach moves the single reference from the typed pointer to the general one without changing
  // the count.
  g_shapeClass.setConstructor([]() -> KvRxObjectPtr {
    return KvRxObjectPtr(KvRxObjectImpl<TestShape>::createObject().detach(), kKvRxObjAttach);
  });
  KvSmartPtr<TestShape> shape = KvRxObjectImpl<TestShape>::createObject();
  shape->m_value = 42;
  // The copy is made by the constructor set above and filled by copyFrom, which is how the value
  // 42 arrives in a different object.
  KvSmartPtr<TestShape> copy = shape->clone();
  EXPECT_NE(copy.get(), shape.get());
  EXPECT_EQ(copy->m_value, 42);

  // A class whose pseudo-constructor makes nothing cannot be cloned.
  g_shapeClass.setConstructor([]() { return KvRxObjectPtr(); });
  try {
    shape->clone();
    FAIL();
  } catch (const KvError& e) {
    EXPECT_EQ(e.code(), eNullObjectPointer);
  }
  // The descriptor is global, so the constructor is cleared to keep it from reaching later tests.
  g_shapeClass.setConstructor(nullptr);
}

TEST_F(KvRxObjectTest, SmartPointerAssignment)
{
  KvSmartPtr<TestShape> a = KvRxObjectImpl<TestShape>::createObject();
  KvSmartPtr<TestShape>& alias = a;
  // Self-assignment with a count of 1 is the delicate case: releasing the old object before taking
  // the new reference would destroy it.
  a = alias;
  EXPECT_EQ(a->numRefs(), 1);

  KvRxObjectPtr any(a.get());
  EXPECT_EQ(a->numRefs(), 2);
  // Detaching empties the pointer but leaves its reference counted, so the count stays at 2 until
  // adopted takes it over and releases it.
  KvRxObject* pDetached = any.detach();
  EXPECT_TRUE(any.isNull());
  EXPECT_EQ(a->numRefs(), 2);
  KvRxObjectPtr adopted(pDetached, kKvRxObjAttach);
  EXPECT_EQ(a->numRefs(), 2);
  adopted.release();
  EXPECT_EQ(a->numRefs(), 1);
  EXPECT_TRUE(adopted == nullptr);
}

TEST_F(KvRxObjectTest, TypedPointerFromAnotherClassThrowsAndStaysNull)
{
  KvSmartPtr<TestUnrelated> unrelated = KvRxObjectImpl<TestUnrelated>::createObject();
  KvSmartPtr<TestShape> held = KvRxObjectImpl<TestShape>::createObject();
  const KvRxObject* pHeld = held.get();
  KvSmartPtr<TestShape> target = held;
  // Leaves target as the only owner, so that losing its object in the failed assignment also
  // destroys that object.
  held.release();
  EXPECT_EQ(pHeld->numRefs(), 1);

  try {
    // The cast to the root type selects the assignment that checks the class at run time. When the
    // check fails, target ends up null and does not fall back to its old object.
    target = static_cast<const KvRxObject*>(unrelated.get());
    FAIL();
  } catch (const KvError_NotThatKindOfClass& e) {
    EXPECT_EQ(e.fromClassName(), u"TestUnrelated");
    EXPECT_EQ(e.toClassName(), u"TestShape");
  }
  EXPECT_TRUE(target.isNull());
  // What it held before was released (the error's context is destroyed too).
  EXPECT_NE(std::find(g_destroyed.begin(), g_destroyed.end(), pHeld), g_destroyed.end());

  EXPECT_THROW(KvSmartPtr<TestShape>{KvRxObjectPtr(unrelated.get())}, KvError_NotThatKindOfClass);
  // A null source is accepted and gives a null pointer. Only a real object of the wrong class
  // throws.
  KvSmartPtr<TestShape> fromNull{static_cast<const KvRxObject*>(nullptr)};
  EXPECT_TRUE(fromNull.isNull());
}

TEST_F(KvRxObjectTest, TypedPointerFromDerivedObjectQueries)
{
  KvSmartPtr<TestCircle> circle = KvRxObjectImpl<TestCircle>::createObject();
  KvRxObjectPtr any(circle.get());
  KvSmartPtr<TestShape> shape(any);
  EXPECT_EQ(shape.get(), circle.get());
  // Three owners: circle, any and shape. The query made during conversion leaves no extra
  // reference behind.
  EXPECT_EQ(circle->numRefs(), 3);
  // Assigning the object a pointer already holds keeps it alive through the release.
  shape = static_cast<const KvRxObject*>(shape.get());
  EXPECT_EQ(shape.get(), circle.get());
  EXPECT_EQ(circle->numRefs(), 3);
}

}  // namespace
