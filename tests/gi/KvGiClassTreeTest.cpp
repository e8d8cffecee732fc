// Where the classes of the graphics layer sit in the class tree, under which names they register,
// and that none of them can be instantiated through its descriptor.
#include <gtest/gtest.h>

#include <string>

#include "QxTestHost.h"
#include "QxTestSupport.h"
#include "gi/KvDbSelectionMethod.h"
#include "gi/KvDbVisualSelection.h"
#include "gi/KvFontServices.h"
#include "gi/KvGiContext.h"
#include "gi/KvGiDrawable.h"
#include "gi/KvGiDrawableOverrule.h"
#include "gi/KvGiLayerTraits.h"
#include "gi/KvGiLinetypeTraits.h"
#include "gi/KvGiSelfGdiDrawable.h"
#include "gi/KvGiSubEntityTraits.h"
#include "gi/KvGiTextStyleTraits.h"
#include "gi/KvGiViewport.h"
#include "gi/KvGiViewportDraw.h"
#include "gi/KvGiViewportGeometry.h"
#include "gi/KvGiViewportTraits.h"
#include "gi/KvGiWorldDraw.h"
#include "gi/KvGiWorldGeometry.h"
#include "gi/KvGsCache.h"
#include "gi/KvGsLight.h"
#include "gi/KvGsModel.h"
#include "gi/KvGsModule.h"
#include "gi/KvGsView.h"
#include "gi/KvPsPlotStyleServices.h"
#include "gi/KvRxThreadPoolService.h"
#include "gi/KvSelectionSet.h"
#include "rx/KvRxInitialize.h"

namespace {

using qxtest::utf8;

// One row of the table. The static functions of unrelated classes are held as plain function
// pointers, so a single loop can test them all. The parent is stored as a function rather than as
// a descriptor because desc() can still be null when the table is built.
struct ClassEntry {
  void (*rxInit)();
  void (*rxUninit)();
  KvRxClass* (*desc)();
  KvRxObjectPtr (*createObject)();
  const char* pName;
  KvRxClass* (*parentDesc)();
};

template <class T>
KvRxObjectPtr createOf()
{
  return KvRxObjectPtr(T::createObject());
}

#define QX_CLASS(T, Name, Parent)                                         \
  {                                                                       \
    &T::rxInit, &T::rxUninit, &T::desc, &createOf<T>, Name, &Parent::desc \
  }

// Parents before their children.
const ClassEntry kClasses[] = {
    QX_CLASS(KvRxOverrule, "KvRxOverrule", KvRxObject),
    QX_CLASS(KvGiDrawableOverrule, "KvGiDrawableOverrule", KvRxOverrule),
    QX_CLASS(KvGiDrawable, "QxGiDrawable", KvRxObject),
    QX_CLASS(KvGiContext, "KvGiContext", KvRxObject),
    QX_CLASS(KvGiCommonDraw, "KvGiCommonDraw", KvRxObject),
    QX_CLASS(KvGiWorldDraw, "KvGiWorldDraw", KvGiCommonDraw),
    QX_CLASS(KvGiViewportDraw, "KvGiViewportDraw", KvGiCommonDraw),
    QX_CLASS(KvGiGeometry, "KvGiGeometry", KvRxObject),
    QX_CLASS(KvGiWorldGeometry, "KvGiWorldGeometry", KvGiGeometry),
    QX_CLASS(KvGiViewportGeometry, "KvGiViewportGeometry", KvGiGeometry),
    QX_CLASS(KvGiDrawableTraits, "KvGiDrawableTraits", KvRxObject),
    QX_CLASS(KvGiSubEntityTraits, "KvGiSubEntityTraits", KvGiDrawableTraits),
    QX_CLASS(KvGiLayerTraits, "KvGiLayerTraits", KvGiDrawableTraits),
    QX_CLASS(KvGiLinetypeTraits, "KvGiLinetypeTraits", KvGiDrawableTraits),
    QX_CLASS(KvGiTextStyleTraits, "KvGiTextStyleTraits", KvGiDrawableTraits),
    QX_CLASS(KvGiViewportTraits, "KvGiViewportTraits", KvGiDrawableTraits),
    QX_CLASS(KvGiViewport, "KvGiViewport", KvRxObject),
    QX_CLASS(KvGiSelfGdiDrawable, "KvGiSelfGdiDrawable", KvRxObject),
    QX_CLASS(KvGsView, "KvGsView", KvRxObject),
    QX_CLASS(KvGsDevice, "KvGsDevice", KvRxObject),
    QX_CLASS(KvGsModel, "KvGsModel", KvRxObject),
    QX_CLASS(KvGsCache, "KvGsCache", KvRxObject),
    QX_CLASS(KvGsLight, "KvGsLight", KvRxObject),
    QX_CLASS(KvGsModule, "KvGsModule", KvRxModule),
    QX_CLASS(KvPsPlotStyle, "KvPsPlotStyle", KvRxObject),
    QX_CLASS(KvPsPlotStyleTable, "KvPsPlotStyleTable", KvRxObject),
    QX_CLASS(KvPsPlotStyleServices, "KvPsPlotStyleServices", KvRxModule),
    QX_CLASS(KvRxThreadPoolService, "KvRxThreadPoolService", KvRxModule),
    QX_CLASS(KvSelectionSetIterator, "KvSelectionSetIterator", KvRxObject),
    QX_CLASS(KvSelectionSet, "KvSelectionSet", KvRxObject),
    QX_CLASS(KvDbSelectionMethod, "KvDbSelectionMethod", KvRxObject),
    QX_CLASS(KvDbVisualSelection, "KvDbVisualSelection", KvDbSelectionMethod),
    QX_CLASS(KvFont, "KvFont", KvRxObject),
    QX_CLASS(KvFontServices, "KvFontServices", KvRxObject),
};

// Walks the table once and relies on its order. The selection methods are registered inside the
// loop, so KvDbSelectionMethod must come before KvDbVisualSelection, whose parent descriptor has
// to exist by the time it is registered and compared.
TEST(KvGiClassTree, EachClassRegistersUnderItsNameAndParentAndIsAbstract)
{
  qxtest::RuntimeScope runtime;
  for (const ClassEntry& c : kClasses) {
    SCOPED_TRACE(c.pName);
    // The runtime registers all but the selection methods, which its standard registrations leave out.
    const bool selectionMethod = std::string(c.pName).rfind("KvDb", 0) == 0;
    // Checks both directions: the descriptor must be missing for names that start with "KvDb" and
    // present for the rest. Searching backwards from position 0 can only match at the start, which
    // makes rfind a prefix test.
    ASSERT_EQ(c.desc() == nullptr, selectionMethod);
    if (selectionMethod)
      c.rxInit();
    // Fatal on failure, because the lines below dereference the descriptor.
    ASSERT_NE(c.desc(), nullptr);
    EXPECT_EQ(utf8(c.desc()->name()), c.pName);
    // Compares descriptor addresses, so the parent must be the registered class itself and not
    // merely one with an equal name.
    EXPECT_EQ(c.desc()->myParent(), c.parentDesc());
    // The dictionary must hand out the very descriptor that desc() returns, not a second one under
    // the same name.
    EXPECT_EQ(kvrxClassDictionary()->getAt(KvString(qxtest::fromUtf8(c.pName))).get(), c.desc());
    try {
      c.createObject();
      // Reached only when no exception was thrown; it records the failure and the loop goes on
      // with the next class.
      ADD_FAILURE() << "created an object of an abstract class";
    } catch (const KvError& error) {
      EXPECT_EQ(error.code(), eNotImplemented);
    }
  }
  // The C++ name must not be present as a second entry beside "QxGiDrawable".
  EXPECT_FALSE(kvrxClassDictionary()->has(KvString(u"KvGiDrawable")));
  // These two were registered by the loop, so the test removes them itself, child before parent
  // and while the runtime still exists. This lets the check for a missing descriptor hold again on
  // a repeated run.
  KvDbVisualSelection::rxUninit();
  KvDbSelectionMethod::rxUninit();
}

}  // namespace
