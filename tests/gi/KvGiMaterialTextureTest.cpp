/*
 * Checks how the material textures are registered and created by name, and how they compare,
 * assign, copy and clone. Most tests build two or more textures of a class, change one through its
 * setters and use operator== to see whether the change or the copy took effect, so a field that
 * operator== skipped would weaken the copy checks too. The field by field comparison test
 * therefore carries the others. The last test follows the variant inside a generic texture, where
 * it matters whether two pointers name the same object or only equal ones.
 */
#include "gi/KvGiMaterialTexture.h"

#include <gtest/gtest.h>

#include <functional>

#include "QxGiTestSupport.h"
#include "QxTestHost.h"
#include "QxTestSupport.h"
#include "gi/KvGiGenericTexture.h"
#include "gi/KvGiImageFileTexture.h"
#include "gi/KvGiMarbleTexture.h"
#include "gi/KvGiWoodTexture.h"
#include "rx/KvRxInitialize.h"

using qxtest::codeOf;

namespace {

// The texture classes in their order of registration, parents first.
typedef qxtest::Registered<KvGiMaterialTexture, KvGiImageTexture, KvGiImageFileTexture, KvGiProceduralTexture,
                           KvGiWoodTexture, KvGiMarbleTexture, KvGiVariant, KvGiGenericTexture>
    TextureClasses;

// The test framework builds a new fixture object for each test, so the classes held by m_classes
// are set up before the body runs and go after its local textures are released.
class Textures : public ::testing::Test {
 protected:
  TextureClasses m_classes;
};

// Differs from the default colour in its method, its factor and its colour value, so a copy that
// lost one of the three parts would not compare equal.
const KvGiMaterialColor kRed(KvGiMaterialColor::kOverride, 0.5, KvCmEntityColor(255, 0, 0));

// Does without the fixture, as it sets up the runtime itself. The runtime is declared before the
// classes and so is destroyed after them.
TEST(TextureClasses, RegisteredUnderTheirParents)
{
  qxtest::RuntimeScope runtime;
  TextureClasses classes;
  struct Case {
    const char16_t* name;
    KvRxClass* pClass;
    KvRxClass* pParent;
    bool creatable;
  };
  const Case cases[] = {
      {u"KvGiMaterialTexture", KvGiMaterialTexture::desc(), KvRxObject::desc(), false},
      {u"KvGiImageTexture", KvGiImageTexture::desc(), KvGiMaterialTexture::desc(), false},
      {u"KvGiImageFileTexture", KvGiImageFileTexture::desc(), KvGiImageTexture::desc(), true},
      {u"KvGiProceduralTexture", KvGiProceduralTexture::desc(), KvGiMaterialTexture::desc(), false},
      {u"KvGiWoodTexture", KvGiWoodTexture::desc(), KvGiProceduralTexture::desc(), true},
      {u"KvGiMarbleTexture", KvGiMarbleTexture::desc(), KvGiProceduralTexture::desc(), true},
      {u"KvGiGenericTexture", KvGiGenericTexture::desc(), KvGiProceduralTexture::desc(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(qxtest::utf8(KvString(c.name)));
    EXPECT_EQ(c.pClass->name(), KvString(c.name));
    EXPECT_EQ(c.pClass->myParent(), c.pParent);
    KvRxObjectPtr pMade;
    // A class that cannot be created answers its name with eNotImplemented. The lambda lets codeOf
    // catch the error while pMade still receives the object on success.
    EXPECT_EQ(codeOf([&] { pMade = kvrxCreateObject(KvString(c.name)); }), c.creatable ? eOk : eNotImplemented);
    if (c.creatable) {
      ASSERT_FALSE(pMade.isNull());
      EXPECT_EQ(pMade->isA(), c.pClass);
      // The one reference is the one pMade holds; a higher count would mean that creation left a
      // reference behind and the object would never be freed.
      EXPECT_EQ(pMade->numRefs(), 1);
    }
  }
  // Derivation reaches over the procedural class in between, and holds in one direction only.
  EXPECT_TRUE(KvGiWoodTexture::desc()->isDerivedFrom(KvGiMaterialTexture::desc()));
  EXPECT_FALSE(KvGiMaterialTexture::desc()->isDerivedFrom(KvGiWoodTexture::desc()));

  // Made by name, with the defaults.
  const KvSmartPtr<KvGiWoodTexture> pWood(kvrxCreateObject(KvString(u"kvgiwoodtexture")));
  // The wood was asked for with its name in lower case, so the lookup by name ignores case.
  EXPECT_EQ(pWood->type(), KvGiProceduralTexture::kWood);
  for (const KvGiMaterialColor* pColor : {&pWood->color1(), &pWood->color2()}) {
    EXPECT_EQ(pColor->method(), KvGiMaterialColor::kInherit);
    EXPECT_EQ(pColor->factor(), 1.0);
    // The default colour is not a zero value: its packed form is 0xC2000000, and a zeroed colour
    // would fail here.
    EXPECT_EQ(pColor->color().color(), 0xC2000000u);
  }
  EXPECT_EQ(pWood->radialNoise(), 0.0);
  EXPECT_EQ(pWood->axialNoise(), 0.0);
  EXPECT_EQ(pWood->grainThickness(), 0.0);
  const KvSmartPtr<KvGiMarbleTexture> pMarble(kvrxCreateObject(KvString(u"KvGiMarbleTexture")));
  EXPECT_EQ(pMarble->type(), KvGiProceduralTexture::kMarble);
  EXPECT_EQ(pMarble->stoneColor(), KvGiMaterialColor());
  EXPECT_EQ(pMarble->veinColor(), KvGiMaterialColor());
  EXPECT_EQ(pMarble->veinSpacing(), 0.0);
  EXPECT_EQ(pMarble->veinWidth(), 0.0);
  const KvSmartPtr<KvGiImageFileTexture> pFile(kvrxCreateObject(KvString(u"KvGiImageFileTexture")));
  EXPECT_TRUE(pFile->sourceFileName().isEmpty());
  const KvSmartPtr<KvGiGenericTexture> pGeneric(kvrxCreateObject(KvString(u"KvGiGenericTexture")));
  EXPECT_EQ(pGeneric->type(), KvGiProceduralTexture::kGeneric);
  EXPECT_TRUE(pGeneric->definition().isNull());
}

// Two new textures are equal, and each row then changes a single field from its default, so a
// comparison that skipped that field would fail under the row's own name.
TEST_F(Textures, WoodAndMarbleCompareEveryField)
{
  const KvSmartPtr<KvGiWoodTexture> pA = KvGiWoodTexture::createObject();
  const KvSmartPtr<KvGiWoodTexture> pB = KvGiWoodTexture::createObject();
  EXPECT_TRUE(*pA == *pB);
  struct Change {
    const char* name;
    std::function<void(KvGiWoodTexture&)> apply;
  };
  // The first row uses 4.9e-324, which rounds to the smallest double above zero. It must count as
  // a difference, so numbers are compared exactly, with no tolerance.
  const Change changes[] = {
      {"grain thickness by the least amount", [](KvGiWoodTexture& t) { t.setGrainThickness(4.9e-324); }},
      {"radial noise", [](KvGiWoodTexture& t) { t.setRadialNoise(0.5); }},
      {"axial noise", [](KvGiWoodTexture& t) { t.setAxialNoise(-0.5); }},
      {"first colour's method",
       [](KvGiWoodTexture& t) {
         // The factor 1.0 and the default colour are kept, so only the method differs from a new
         // wood.
         t.setColor1(KvGiMaterialColor(KvGiMaterialColor::kOverride, 1.0, KvCmEntityColor()));
       }},
      {"second colour's factor",
       [](KvGiWoodTexture& t) {
         // Only the factor differs, 0.999 against the default 1.0.
         t.setColor2(KvGiMaterialColor(KvGiMaterialColor::kInherit, 0.999, KvCmEntityColor()));
       }},
      {"second colour's colour method",
       [](KvGiWoodTexture& t) {
         t.setColor2(KvGiMaterialColor(KvGiMaterialColor::kInherit, 1.0, KvCmEntityColor(KvCmEntityColor::kByLayer)));
       }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    const KvSmartPtr<KvGiWoodTexture> pChanged = KvGiWoodTexture::createObject();
    c.apply(*pChanged);
    // Asked both ways round, since the comparison has to be symmetric.
    EXPECT_FALSE(*pA == *pChanged);
    EXPECT_FALSE(*pChanged == *pA);
    *pB = *pChanged;
    // The target of the assignment still holds the previous row's change. In the radial noise row
    // it comes in with a grain thickness of 4.9e-324 and must go back to 0.0, so assignment has to
    // overwrite fields that are at their default in the source as well.
    EXPECT_TRUE(*pB == *pChanged) << "operator= copies every field";
  }

  // Equal numbers do not make a marble a wood.
  const KvSmartPtr<KvGiMarbleTexture> pMarble = KvGiMarbleTexture::createObject();
  EXPECT_FALSE(*pA == *pMarble);
  EXPECT_FALSE(*pMarble == *pA);
  EXPECT_TRUE(*pMarble == *KvGiMarbleTexture::createObject());
  pMarble->setVeinWidth(2.0);
  EXPECT_FALSE(*pMarble == *KvGiMarbleTexture::createObject());
}

// The source gets non-default values in its five fields, and the numbers 1.0, 2.0 and 3.0 differ
// from each other, so a field left out or two fields exchanged would show in the comparison.
TEST_F(Textures, CopyFromThroughTheSetters)
{
  const KvSmartPtr<KvGiWoodTexture> pSource = KvGiWoodTexture::createObject();
  pSource->setColor1(kRed);
  pSource->setColor2(KvGiMaterialColor(KvGiMaterialColor::kInherit, 2.0, KvCmEntityColor(0, 0, 9)));
  pSource->setRadialNoise(1.0);
  pSource->setAxialNoise(2.0);
  pSource->setGrainThickness(3.0);
  const KvSmartPtr<KvGiWoodTexture> pTarget = KvGiWoodTexture::createObject();
  pTarget->copyFrom(pSource.get());
  EXPECT_TRUE(*pTarget == *pSource);
  EXPECT_EQ(pTarget->color1(), kRed);

  // Anything but the texture's own class is refused, and the texture kept.
  const KvSmartPtr<KvGiMarbleTexture> pMarble = KvGiMarbleTexture::createObject();
  const KvSmartPtr<KvGiGenericTexture> pGeneric = KvGiGenericTexture::createObject();
  const KvSmartPtr<KvGiImageFileTexture> pFile = KvGiImageFileTexture::createObject();
  // Wood and marble share a parent, yet neither accepts the other; a null source gets the same
  // error as a foreign one.
  EXPECT_EQ(codeOf([&] { pTarget->copyFrom(pMarble.get()); }), eNotImplemented);
  EXPECT_EQ(codeOf([&] { pTarget->copyFrom(nullptr); }), eNotImplemented);
  EXPECT_EQ(codeOf([&] { pMarble->copyFrom(pTarget.get()); }), eNotImplemented);
  EXPECT_EQ(codeOf([&] { pGeneric->copyFrom(pFile.get()); }), eNotImplemented);
  EXPECT_EQ(codeOf([&] { pFile->copyFrom(pGeneric.get()); }), eNotImplemented);
  // The refused calls left no partial copy behind.
  EXPECT_TRUE(*pTarget == *pSource);

  pMarble->setStoneColor(kRed);
  pMarble->setVeinSpacing(0.25);
  const KvSmartPtr<KvGiMarbleTexture> pMarbleCopy = KvGiMarbleTexture::createObject();
  pMarbleCopy->copyFrom(pMarble.get());
  EXPECT_TRUE(*pMarbleCopy == *pMarble);
  EXPECT_EQ(pMarbleCopy->veinSpacing(), 0.25);

  // clone: a new object of the class, copied into.
  const KvSmartPtr<KvGiWoodTexture> pClone(pSource->clone());
  EXPECT_NE(pClone.get(), pSource.get());
  EXPECT_TRUE(*pClone == *pSource);
}

// Names that differ only in the case of a letter make different textures, whatever the file system
// thinks of them. Copying and assigning carry the spelling over unchanged.
TEST_F(Textures, ImageFileNamesCompareWithCase)
{
  const KvSmartPtr<KvGiImageFileTexture> pA = KvGiImageFileTexture::createObject();
  const KvSmartPtr<KvGiImageFileTexture> pB = KvGiImageFileTexture::createObject();
  EXPECT_TRUE(*pA == *pB);
  pA->setSourceFileName(KvString(u"Wood.png"));
  pB->setSourceFileName(KvString(u"wood.png"));
  EXPECT_FALSE(*pA == *pB);
  pB->copyFrom(pA.get());
  EXPECT_TRUE(*pA == *pB);
  EXPECT_EQ(pB->sourceFileName(), KvString(u"Wood.png"));
  const KvSmartPtr<KvGiImageFileTexture> pC = KvGiImageFileTexture::createObject();
  *pC = *pA;
  EXPECT_TRUE(*pC == *pA);
  EXPECT_FALSE(*pC == *KvGiWoodTexture::createObject());
}

// The two readers differ. The one without arguments returns the texture's own variant, or null if
// there is none; the one with an argument fills in a separate copy, or an undefined variant. Only
// the first lets a caller change the texture through the result.
TEST_F(Textures, GenericDefinitionIsOwnedByTheTexture)
{
  const KvSmartPtr<KvGiGenericTexture> pA = KvGiGenericTexture::createObject();
  const KvSmartPtr<KvGiGenericTexture> pB = KvGiGenericTexture::createObject();
  EXPECT_TRUE(*pA == *pB) << "neither has a definition";

  KvSmartPtr<KvGiVariant> pOut;
  pA->definition(pOut);
  ASSERT_FALSE(pOut.isNull()) << "an undefined variant, never null";
  EXPECT_EQ(pOut->type(), KvGiVariant::kUndefined);
  EXPECT_TRUE(pA->definition().isNull());

  const KvSmartPtr<KvGiVariant> pValue = KvGiVariant::createObject();
  pValue->setElem(KvString(u"scale"), *KvGiVariant::createObject(2.0));
  pA->setDefinition(*pValue);
  EXPECT_FALSE(*pA == *pB) << "one with and one without";
  EXPECT_FALSE(*pB == *pA);
  const KvSmartPtr<KvGiVariant> pHeld = pA->definition();
  ASSERT_FALSE(pHeld.isNull());
  EXPECT_NE(pHeld.get(), pValue.get());
  EXPECT_TRUE(*pHeld == *pValue);
  // Changes the caller's variant after it was handed over; the texture must still answer 2.0.
  pValue->setElem(KvString(u"scale"), *KvGiVariant::createObject(3.0));
  EXPECT_EQ(pA->definition()->getElem(KvString(u"scale"))->asDouble(), 2.0) << "the texture kept its copy";

  // A second definition is copied into the same object.
  pA->setDefinition(*pValue);
  // A variant obtained earlier from definition() thus stays the texture's current one and shows
  // the new value 3.0.
  EXPECT_EQ(pA->definition().get(), pHeld.get());
  EXPECT_EQ(pHeld->getElem(KvString(u"scale"))->asDouble(), 3.0);
  pA->definition(pOut);
  EXPECT_NE(pOut.get(), pHeld.get());
  EXPECT_TRUE(*pOut == *pHeld);

  // Equivalent definitions make equal textures.
  pB->setDefinition(*pValue);
  EXPECT_TRUE(*pA == *pB);
  // Writes into the variant that the texture holds, so the texture changes without a call of
  // setDefinition.
  pB->definition()->setElem(KvString(u"extra"), *KvGiVariant::createObject(true));
  EXPECT_FALSE(*pA == *pB);

  // operator= gives a new copy of the source's definition, or none.
  const KvSmartPtr<KvGiGenericTexture> pC = KvGiGenericTexture::createObject();
  pC->setDefinition(*KvGiVariant::createObject(1));
  const KvSmartPtr<KvGiVariant> pOld = pC->definition();
  *pC = *pA;
  // pOld keeps the earlier variant alive. Without it the memory could be reused for the new one,
  // and the two addresses might match by chance.
  EXPECT_NE(pC->definition().get(), pOld.get());
  EXPECT_NE(pC->definition().get(), pA->definition().get());
  EXPECT_TRUE(*pC == *pA);
  *pC = *KvGiGenericTexture::createObject();
  EXPECT_TRUE(pC->definition().isNull());

  // copyFrom goes through setDefinition, and drops the definition for a source without one.
  const KvSmartPtr<KvGiGenericTexture> pD = KvGiGenericTexture::createObject();
  pD->setDefinition(*KvGiVariant::createObject(1));
  const KvSmartPtr<KvGiVariant> pKept = pD->definition();
  pD->copyFrom(pA.get());
  // Unlike operator=, copyFrom keeps the target's variant object and changes only its contents.
  EXPECT_EQ(pD->definition().get(), pKept.get());
  EXPECT_TRUE(*pD == *pA);
  pD->copyFrom(KvGiGenericTexture::createObject().get());
  EXPECT_TRUE(pD->definition().isNull());
}

}  // namespace
