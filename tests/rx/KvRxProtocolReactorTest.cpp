/*
 * Exercises the path from a class descriptor to the reactors watching its objects: a factory gives
 * each class one manager, the manager keeps one list per reactor class, and iterators walk the
 * lists and their reactors. The manager hangs on the descriptor as an extension, so repeated
 * requests find the same one. The fixture registers two reactor classes and a small shape
 * hierarchy on top of a runtime, and drops its factory before it unregisters them.
 */
#include "rx/KvRxProtocolReactor.h"

#include <gtest/gtest.h>

#include <vector>

#include "QxTestHost.h"
#include "QxTestSupport.h"
#include "error/KvError.h"
#include "rx/KvRxInitialize.h"

// Two reactor classes a module might define, and a class whose objects they observe.
class ShapeReactor : public KvRxProtocolReactor {
  KV_RX_DECLARE_MEMBERS(ShapeReactor);
};
KV_RX_DEFINE_ABSTRACT(ShapeReactor, KvRxProtocolReactor, "ShapeReactor");

class PaintReactor : public KvRxProtocolReactor {
  KV_RX_DECLARE_MEMBERS(PaintReactor);
};
KV_RX_DEFINE_ABSTRACT(PaintReactor, KvRxProtocolReactor, "PaintReactor");

class Shape : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(Shape);
};
KV_RX_DEFINE_ABSTRACT(Shape, KvRxObject, "Shape");

class Circle : public Shape {
  KV_RX_DECLARE_MEMBERS(Circle);
};
KV_RX_DEFINE_ABSTRACT(Circle, Shape, "Circle");

namespace {

using qxtest::codeOf;

// These add no descriptor of their own, so their objects count as ShapeReactor or PaintReactor
// when a list checks what it is given.
class CountingShapeReactor : public ShapeReactor {};
class CountingPaintReactor : public PaintReactor {};

class KvRxProtocolReactorTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    // The library's reactor classes come with the runtime; the test's own classes are added.
    for (auto init : {&ShapeReactor::rxInit, &PaintReactor::rxInit, &Shape::rxInit, &Circle::rxInit})
      init();
    // This factory is separate from the one the runtime offers as a service.
    factory = kvrxCreateProtocolReactorManagerFactory();
  }
  void TearDown() override
  {
    // Released by hand, since the member would otherwise keep the factory until after the test's
    // classes are gone.
    factory = nullptr;
    // Reverse of SetUp: Circle has to go before its parent Shape.
    for (auto uninit : {&Circle::rxUninit, &Shape::rxUninit, &PaintReactor::rxUninit, &ShapeReactor::rxUninit})
      uninit();
  }

  // Starts from a new iterator each time, so the result shows the list's current order with
  // repeated entries kept.
  std::vector<KvRxProtocolReactor*> walk(KvRxProtocolReactorList* pList)
  {
    std::vector<KvRxProtocolReactor*> seen;
    for (auto it = pList->newIterator(); !it->done(); it->next())
      seen.push_back(it->object());
    return seen;
  }

  // Declared first, so it is constructed before the smart pointer and the reactors and destroyed
  // after them.
  qxtest::RuntimeScope runtime;
  KvSmartPtr<KvRxProtocolReactorManagerFactory> factory;
  KvStaticRxObject<CountingShapeReactor> a;
  KvStaticRxObject<CountingShapeReactor> b;
  KvStaticRxObject<CountingPaintReactor> paint;
};

TEST_F(KvRxProtocolReactorTest, TheRuntimeOffersTheFactoryAsAService)
{
  KvSmartPtr<KvRxProtocolReactorManagerFactory> service =
      kvrxServiceDictionary()->getAt(KvString(u"ProtocolReactorManager"));
  ASSERT_FALSE(service.isNull());
  EXPECT_EQ(service->createReactorManager(Shape::desc()), service->createReactorManager(Shape::desc()));
}

TEST_F(KvRxProtocolReactorTest, OneManagerPerClassAttachedAsItsExtension)
{
  KvRxProtocolReactorManager* pShapes = factory->createReactorManager(Shape::desc());
  EXPECT_EQ(factory->createReactorManager(Shape::desc()), pShapes);
  KvRxProtocolReactorManager* pCircles = factory->createReactorManager(Circle::desc());
  // Circle gets a manager of its own although its base class already has one.
  EXPECT_NE(pCircles, pShapes);
  EXPECT_EQ(Shape::desc()->getX(KvRxProtocolReactorManager::desc()).get(), pShapes);
  EXPECT_EQ(codeOf([&] { factory->createReactorManager(nullptr); }), eInvalidInput);
}

TEST_F(KvRxProtocolReactorTest, AnExtensionThatIsNoManagerIsRefused)
{
  // Any object that is not a manager would serve; a second factory is simply at hand.
  KvSmartPtr<KvRxProtocolReactorManagerFactory> stranger = kvrxCreateProtocolReactorManagerFactory();
  Shape::desc()->addX(KvRxProtocolReactorManager::desc(), stranger.get());
  EXPECT_EQ(codeOf([&] { factory->createReactorManager(Shape::desc()); }), eNotThatKindOfClass);
  // Takes the foreign object off the descriptor before the class is unregistered.
  Shape::desc()->delX(KvRxProtocolReactorManager::desc());
}

TEST_F(KvRxProtocolReactorTest, ListsKeepReactorsOfTheirClassInOrderOfAddition)
{
  KvRxProtocolReactorManager* pManager = factory->createReactorManager(Shape::desc());
  // The first request creates the list; later ones return the same pointer.
  KvRxProtocolReactorList* pList = pManager->getReactorList(ShapeReactor::desc());
  EXPECT_EQ(pManager->getReactorList(ShapeReactor::desc()), pList);
  EXPECT_EQ(pList->reactorClass(), ShapeReactor::desc());

  EXPECT_TRUE(walk(pList).empty());
  // An iterator over an empty list is at its end from the start and answers null.
  EXPECT_EQ(pList->newIterator()->object(), nullptr);

  EXPECT_TRUE(pList->addReactor(&a));
  EXPECT_TRUE(pList->addReactor(&b));
  EXPECT_TRUE(pList->addReactor(&a));       // twice is twice
  EXPECT_FALSE(pList->addReactor(&paint));  // another reactor class
  EXPECT_FALSE(pList->addReactor(nullptr));
  EXPECT_EQ(walk(pList), (std::vector<KvRxProtocolReactor*>{&a, &b, &a}));

  // Only the earliest entry goes: a, b, a becomes b, a.
  pList->removeReactor(&a);  // the first of the two
  EXPECT_EQ(walk(pList), (std::vector<KvRxProtocolReactor*>{&b, &a}));
  pList->removeReactor(&paint);  // absent: nothing happens
  EXPECT_EQ(walk(pList).size(), 2u);

  auto it = pList->newIterator();
  EXPECT_EQ(it->reactorClass(), ShapeReactor::desc());
  // The result tells whether an element is left. From b the first step reaches a and gives true;
  // the second passes the end and gives false.
  EXPECT_TRUE(it->next());
  EXPECT_FALSE(it->next());
  EXPECT_TRUE(it->done());
  EXPECT_EQ(it->object(), nullptr);
  it->start();
  EXPECT_EQ(it->object(), &b);
}

TEST_F(KvRxProtocolReactorTest, TheListIteratorYieldsEveryListInAddressOrder)
{
  KvRxProtocolReactorManager* pManager = factory->createReactorManager(Circle::desc());
  // A new manager has no lists until getReactorList asks for them.
  EXPECT_TRUE(pManager->newListIterator()->done());
  KvRxProtocolReactorList* pShape = pManager->getReactorList(ShapeReactor::desc());
  KvRxProtocolReactorList* pPaint = pManager->getReactorList(PaintReactor::desc());

  std::vector<KvRxProtocolReactorList*> lists;
  auto it = pManager->newListIterator();
  for (; !it->done(); it->next())
    lists.push_back(it->object());
  EXPECT_EQ(it->object(), nullptr);
  EXPECT_FALSE(it->next());  // stays at the end
  // Lists are ordered by the addresses of their reactor class descriptors, which can differ
  // between runs, so the expected order is worked out here and not written down.
  const bool shapeFirst = ShapeReactor::desc() < PaintReactor::desc();
  EXPECT_EQ(lists, shapeFirst ? (std::vector<KvRxProtocolReactorList*>{pShape, pPaint})
                              : (std::vector<KvRxProtocolReactorList*>{pPaint, pShape}));
}

}  // namespace
