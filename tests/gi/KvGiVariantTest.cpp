/*
 * Checks a variant value type through its public interface: typed readers, set, table elements by
 * name and by index, deep copies, equivalence and copyFrom. All tests but one run in a fixture
 * that keeps the class registered while variants are made; the remaining one needs the class
 * unregistered at its start. Many tests begin with the same nested sample table, so copying and
 * comparing are checked below the top level as well. Refused calls run inside codeOf, whose result
 * is compared with the expected status, and the variant is then read again to show that it kept
 * its value.
 */
#include "gi/KvGiVariant.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "QxGiTestSupport.h"
#include "QxTestSupport.h"
#include "rx/KvRxObjectImpl.h"

using qxtest::codeOf;

namespace {

typedef KvSmartPtr<KvGiVariant> GiVariantPtr;

class GiVariants : public ::testing::Test {
 protected:
  // Constructed before each test body and destroyed after it, because createObject fails with
  // eRuntimeNotInitialized while the class is not registered.
  qxtest::Registered<KvGiVariant> m_classes;
};

// Takes a pointer without a length, so the text ends at its first zero character; a name with a
// zero inside has to use the KvString constructor with a length.
KvString str(const char16_t* p) { return KvString(p); }

// {"a": 1, "b": {"c": "text", "d": colour}, "e": 2.5}
GiVariantPtr sampleTable()
{
  // Starts out undefined; the first setElem makes it a table.
  GiVariantPtr pTable = KvGiVariant::createObject();
  pTable->setElem(str(u"a"), *KvGiVariant::createObject(1));
  GiVariantPtr pInner = KvGiVariant::createObject();
  pInner->setElem(str(u"c"), *KvGiVariant::createObject(u"text"));
  pInner->setElem(str(u"d"), *KvGiVariant::createObject(KvCmEntityColor(10, 20, 30)));
  // setElem copies its argument, so pInner has to be complete by now: an element added to it later
  // would not reach the sample.
  pTable->setElem(str(u"b"), *pInner);
  // The order of insertion gives a, b and e the indexes 0, 1 and 2, which the tests on getElemAt
  // and deleteElem rely on.
  pTable->setElem(str(u"e"), *KvGiVariant::createObject(2.5));
  return pTable;
}

// Walks the indexes until getElemAt returns null, which for the sample table happens at i = 3. The
// argument has to be a table, since getElemAt refuses the other types.
std::vector<std::string> namesOf(const KvGiVariant& table)
{
  std::vector<std::string> names;
  KvString name;
  for (std::int32_t i = 0; table.getElemAt(i, name) != nullptr; ++i)
    names.push_back(qxtest::utf8(name));
  return names;
}

// Uses no fixture, because the first two checks need the class to be unregistered. The order of
// the body matters: creation works only from the local Registered object onwards.
TEST(GiVariantClass, CreationNeedsTheRegisteredClass)
{
  EXPECT_EQ(codeOf([] { KvGiVariant::createObject(); }), eRuntimeNotInitialized);
  EXPECT_EQ(codeOf([] { KvGiVariant::createObject(3); }), eRuntimeNotInitialized);
  qxtest::Registered<KvGiVariant> classes;
  EXPECT_EQ(KvGiVariant::desc()->myParent(), KvRxObject::desc());
  const KvSmartPtr<KvGiVariant> pMade(KvGiVariant::desc()->create());
  ASSERT_FALSE(pMade.isNull()) << "the pseudo-constructor makes an undefined variant";
  EXPECT_EQ(pMade->type(), KvGiVariant::kUndefined);
  // A count of 1 means that pMade holds the only reference, so the object goes away with it.
  EXPECT_EQ(pMade->numRefs(), 1);
}

// Each reader accepts exactly its own type: no widening, no conversion.
TEST_F(GiVariants, ReadersAcceptOnlyTheirOwnType)
{
  // Carries a factory instead of a finished variant, so that each reader gets a fresh object and
  // no pair can influence the next.
  struct Maker {
    KvGiVariant::VariantType type;
    std::function<GiVariantPtr()> make;
  };
  // The boolean, the integer, the double and the string all stand for one, so a reader that
  // converted between types would succeed here and fail the test.
  const Maker makers[] = {
      {KvGiVariant::kUndefined, [] { return KvGiVariant::createObject(); }},
      {KvGiVariant::kBoolean, [] { return KvGiVariant::createObject(true); }},
      {KvGiVariant::kInt, [] { return KvGiVariant::createObject(1); }},
      {KvGiVariant::kDouble, [] { return KvGiVariant::createObject(1.0); }},
      {KvGiVariant::kColor, [] { return KvGiVariant::createObject(KvCmEntityColor()); }},
      {KvGiVariant::kString, [] { return KvGiVariant::createObject(u"1"); }},
      {KvGiVariant::kTable, [] { return sampleTable(); }},
  };
  // The value read is dropped, as only the status of the call counts.
  struct Reader {
    const char* name;
    KvGiVariant::VariantType accepts;
    std::function<void(KvGiVariant&)> read;
  };
  // The table readers ask for a name or an index that the sample has, except deleteElem: its name
  // is missing, and deleting nothing still counts as eOk on a table.
  const Reader readers[] = {
      {"asBoolean", KvGiVariant::kBoolean, [](KvGiVariant& v) { v.asBoolean(); }},
      {"asInt", KvGiVariant::kInt, [](KvGiVariant& v) { v.asInt(); }},
      {"asDouble", KvGiVariant::kDouble, [](KvGiVariant& v) { v.asDouble(); }},
      {"asString", KvGiVariant::kString, [](KvGiVariant& v) { v.asString(); }},
      {"asColor", KvGiVariant::kColor, [](KvGiVariant& v) { v.asColor(); }},
      {"getElemCount", KvGiVariant::kTable, [](KvGiVariant& v) { v.getElemCount(); }},
      {"getElem", KvGiVariant::kTable, [](KvGiVariant& v) { v.getElem(str(u"a")); }},
      {"getElem out", KvGiVariant::kTable, [](KvGiVariant& v) { v.getElem(str(u"a"), *KvGiVariant::createObject()); }},
      {"getElemAt", KvGiVariant::kTable,
       [](KvGiVariant& v) {
         KvString name;
         v.getElemAt(0, name);
       }},
      {"getElemAt out", KvGiVariant::kTable,
       [](KvGiVariant& v) {
         KvString name;
         v.getElemAt(0, name, *KvGiVariant::createObject());
       }},
      {"deleteElem", KvGiVariant::kTable, [](KvGiVariant& v) { v.deleteElem(str(u"zz")); }},
  };
  // Seven types and eleven readers give 77 pairs, of which 11 expect eOk: one for each of the five
  // single-value types and six for the table. An undefined variant is refused by all readers.
  for (const Maker& maker : makers) {
    for (const Reader& reader : readers) {
      SCOPED_TRACE(testing::Message() << reader.name << " of type " << maker.type);
      const GiVariantPtr pVariant = maker.make();
      EXPECT_EQ(pVariant->type(), maker.type);
      EXPECT_EQ(codeOf([&] { reader.read(*pVariant); }), maker.type == reader.accepts ? eOk : eInvalidVariantType);
      EXPECT_EQ(pVariant->type(), maker.type) << "a refused read changes nothing";
    }
  }
}

// One variant passes through several types in turn, so each set has to drop the previous value
// together with its type.
TEST_F(GiVariants, SetReplacesTheValue)
{
  const GiVariantPtr pVariant = KvGiVariant::createObject(KvCmEntityColor(1, 2, 3));
  // The three low bytes are the components 1, 2 and 3; the high byte C2 goes with a colour given
  // by components.
  EXPECT_EQ(pVariant->asColor().color(), 0xC2010203u);
  pVariant->set(true);
  EXPECT_TRUE(pVariant->asBoolean());
  EXPECT_EQ(codeOf([&] { pVariant->asInt(); }), eInvalidVariantType) << "no widening of a boolean";
  pVariant->set(-7);
  EXPECT_EQ(pVariant->asInt(), -7);
  pVariant->set(0.5);
  EXPECT_EQ(pVariant->asDouble(), 0.5);
  pVariant->set(u"plain text");
  EXPECT_EQ(pVariant->type(), KvGiVariant::kString);
  EXPECT_EQ(pVariant->asString(), str(u"plain text"));
  // The cast selects the overload for character pointers. A null pointer is taken as an empty
  // string and the variant still has the string type, otherwise asString would refuse.
  pVariant->set(static_cast<const KvChar*>(nullptr));
  EXPECT_TRUE(pVariant->asString().isEmpty());

  // A string is shared with the KvString it came from, by the string's own counting.
  const KvString shared(u"shared text");
  const GiVariantPtr pOther = KvGiVariant::createObject(shared);
  pVariant->set(shared);
  // Compares what dataOf returns and not the text, because a separate copy of the characters would
  // have equal text too.
  EXPECT_EQ(qxtest::dataOf(pVariant->asString()), qxtest::dataOf(shared));
  EXPECT_EQ(qxtest::dataOf(pOther->asString()), qxtest::dataOf(shared));

  // A colour lives in a container of the variant's own.
  const GiVariantPtr pColor = KvGiVariant::createObject(KvCmEntityColor(5, 5, 5));
  const GiVariantPtr pCopy = KvGiVariant::createObject(*pColor);
  EXPECT_NE(&pCopy->asColor(), &pColor->asColor());
  // The argument refers into the variant being set, so its colour must be read before the old
  // container is released.
  pColor->set(pColor->asColor());
  EXPECT_EQ(pColor->asColor().color(), 0xC2050505u) << "set from its own colour";
}

TEST_F(GiVariants, SetElemTurnsAVariantIntoATable)
{
  const GiVariantPtr pVariant = KvGiVariant::createObject(5);
  // An integer variant is not refused here, unlike in the readers: the 5 is dropped and a table
  // with one element takes its place.
  pVariant->setElem(str(u"x"), *KvGiVariant::createObject(u"y"));
  EXPECT_EQ(pVariant->type(), KvGiVariant::kTable);
  EXPECT_EQ(pVariant->getElemCount(), 1);
  EXPECT_EQ(codeOf([&] { pVariant->asInt(); }), eInvalidVariantType);
  EXPECT_EQ(pVariant->getElem(str(u"x"))->asString(), str(u"y"));

  // A variant given itself keeps its old value as the element.
  const GiVariantPtr pSelf = KvGiVariant::createObject(9);
  // Source and target are one object, so the 9 must be copied before the variant turns into a
  // table.
  pSelf->setElem(str(u"me"), *pSelf);
  ASSERT_EQ(pSelf->getElemCount(), 1);
  EXPECT_EQ(pSelf->getElem(str(u"me"))->asInt(), 9);
}

TEST_F(GiVariants, SetElemCopiesIntoTheElementHeld)
{
  const GiVariantPtr pTable = KvGiVariant::createObject();
  pTable->setElem(str(u"k"), *KvGiVariant::createObject(1));
  // A plain pointer that takes no reference; it is usable as long as the table keeps this element.
  KvGiVariant* pHeld = pTable->getElem(str(u"k"));
  pTable->setElem(str(u"k"), *KvGiVariant::createObject(u"second"));
  EXPECT_EQ(pTable->getElemCount(), 1);
  EXPECT_EQ(pTable->getElem(str(u"k")), pHeld) << "the same element object";
  EXPECT_EQ(pHeld->asString(), str(u"second"));

  // Names are compared exactly: case, and embedded zero characters, make other names.
  pTable->setElem(str(u"K"), *KvGiVariant::createObject(2));
  // The length 3 keeps the characters after the zero. Cut off at the zero, the name would be "k",
  // the held element would be overwritten and the count would stay at 2.
  pTable->setElem(KvString(u"k\0a", 3), *KvGiVariant::createObject(3));
  EXPECT_EQ(pTable->getElemCount(), 3);
  EXPECT_EQ(pTable->getElem(str(u"K"))->asInt(), 2);
  EXPECT_EQ(pTable->getElem(str(u"k")), pHeld);
  EXPECT_EQ(pTable->getElem(str(u"missing")), nullptr);

  // The value is copied, not held.
  const GiVariantPtr pValue = KvGiVariant::createObject(4);
  pTable->setElem(str(u"v"), *pValue);
  pValue->set(5);
  EXPECT_EQ(pTable->getElem(str(u"v"))->asInt(), 4);
}

TEST_F(GiVariants, ElementsByIndex)
{
  const GiVariantPtr pTable = sampleTable();
  // The text is a marker: it shows that a call which finds nothing leaves the output name alone.
  KvString name(u"untouched");
  // Index 3 is the first one past the three elements. Too large an index gives null, which ends
  // the loop in namesOf, while a negative one is an error.
  EXPECT_EQ(pTable->getElemAt(3, name), nullptr);
  EXPECT_EQ(pTable->getElemAt(0x7FFFFFFF, name), nullptr);
  EXPECT_EQ(name, str(u"untouched"));
  EXPECT_EQ(codeOf([&] { pTable->getElemAt(-1, name); }), eInvalidIndex);
  EXPECT_EQ(name, str(u"untouched"));

  EXPECT_EQ(pTable->getElemAt(1, name), pTable->getElem(str(u"b")));
  EXPECT_EQ(name, str(u"b"));

  const GiVariantPtr pOut = KvGiVariant::createObject(1);
  EXPECT_FALSE(pTable->getElemAt(3, name, *pOut));
  EXPECT_EQ(pOut->asInt(), 1) << "nothing copied";
  EXPECT_FALSE(pTable->getElem(str(u"zz"), *pOut));
  EXPECT_EQ(pOut->asInt(), 1);
  // The form with an output variant returns whether the element was found and replaces the
  // caller's value and type, here an integer by a table.
  ASSERT_TRUE(pTable->getElemAt(1, name, *pOut));
  EXPECT_EQ(pOut->type(), KvGiVariant::kTable);
  EXPECT_TRUE(*pOut == *pTable->getElem(str(u"b")));
  EXPECT_NE(pOut->getElem(str(u"c")), pTable->getElem(str(u"b"))->getElem(str(u"c"))) << "a deep copy";
  // pOut still holds the table from above, so this also covers replacing a table by a double.
  ASSERT_TRUE(pTable->getElem(str(u"e"), *pOut));
  EXPECT_EQ(pOut->asDouble(), 2.5);
}

TEST_F(GiVariants, DeleteElemKeepsTheOrder)
{
  const GiVariantPtr pTable = sampleTable();
  pTable->deleteElem(str(u"missing"));
  EXPECT_EQ(namesOf(*pTable), (std::vector<std::string>{"a", "b", "e"}));
  // Removing index 1 moves "e" from index 2 to 1. A gap left there would end the walk in namesOf
  // after "a".
  pTable->deleteElem(str(u"b"));
  EXPECT_EQ(namesOf(*pTable), (std::vector<std::string>{"a", "e"}));
  pTable->deleteElem(str(u"a"));
  pTable->deleteElem(str(u"e"));
  // Without elements the variant is still a table; an undefined one would refuse getElemCount.
  EXPECT_EQ(pTable->getElemCount(), 0);

  // A copy of the emptied table is an empty table.
  const GiVariantPtr pCopy = KvGiVariant::createObject(*pTable);
  EXPECT_EQ(pCopy->type(), KvGiVariant::kTable);
  EXPECT_EQ(pCopy->getElemCount(), 0);
  EXPECT_TRUE(KvGiVariant::isEquivalent(pCopy.get(), pTable.get()));
}

TEST_F(GiVariants, CopiesAreDeep)
{
  const GiVariantPtr pSource = sampleTable();
  const GiVariantPtr pCopy = KvGiVariant::createObject(*pSource);
  EXPECT_TRUE(*pCopy == *pSource);
  EXPECT_EQ(namesOf(*pCopy), namesOf(*pSource));
  KvGiVariant* pInnerCopy = pCopy->getElem(str(u"b"));
  EXPECT_NE(pInnerCopy, pSource->getElem(str(u"b")));
  // Compares addresses one level further down: the colour containers inside the inner tables must
  // be separate too.
  EXPECT_NE(&pInnerCopy->getElem(str(u"d"))->asColor(), &pSource->getElem(str(u"b"))->getElem(str(u"d"))->asColor());

  pInnerCopy->setElem(str(u"c"), *KvGiVariant::createObject(u"changed"));
  EXPECT_EQ(pSource->getElem(str(u"b"))->getElem(str(u"c"))->asString(), str(u"text"));
  EXPECT_FALSE(*pCopy == *pSource);

  // operator= replaces whatever the target held; an element it held earlier lives on while
  // referenced elsewhere.
  const GiVariantPtr pTarget = sampleTable();
  // Adds a reference to the element, making two. The assignment below takes away the table's own,
  // so the count ends at 1 and the inner table can still be read.
  const GiVariantPtr pKept(pTarget->getElem(str(u"b")));
  *pTarget = *KvGiVariant::createObject(3);
  EXPECT_EQ(pTarget->asInt(), 3);
  EXPECT_EQ(pKept->getElem(str(u"c"))->asString(), str(u"text"));
  EXPECT_EQ(pKept->numRefs(), 1);
  *pTarget = *pTarget;
  // With source and target the same, clearing the target first would have lost the 3.
  EXPECT_EQ(pTarget->asInt(), 3);
}

// Copies between a variant and its own elements read the source completely first.
TEST_F(GiVariants, CopiesBetweenATableAndItsElements)
{
  // Taken from another sample, since the tables under test are overwritten. The temporary table
  // lives to the end of the statement, so its element is still there while it is copied.
  const GiVariantPtr pExpectedInner = KvGiVariant::createObject(*sampleTable()->getElem(str(u"b")));

  // From one of its own elements: the element goes with the old table.
  const GiVariantPtr pTable = sampleTable();
  *pTable = *pTable->getElem(str(u"b"));
  EXPECT_TRUE(*pTable == *pExpectedInner);
  const GiVariantPtr pFromElement = sampleTable();
  // The same overlap through the output parameter: the element found is copied into the table that
  // owns it.
  ASSERT_TRUE(pFromElement->getElem(str(u"b"), *pFromElement));
  EXPECT_TRUE(*pFromElement == *pExpectedInner);

  // Into one of its elements: the element gets the table as it was.
  const GiVariantPtr pOuter = sampleTable();
  // Must be taken before setElem, because afterwards pOuter no longer has its old "b".
  const GiVariantPtr pSnapshot = KvGiVariant::createObject(*pOuter);
  pOuter->setElem(str(u"b"), *pOuter);
  KvGiVariant* pB = pOuter->getElem(str(u"b"));
  EXPECT_TRUE(*pB == *pSnapshot);
  // The new "b" is the old table, and the "b" inside that is the old inner table with its text.
  // The nesting ends there because a copy was stored.
  EXPECT_EQ(pB->getElem(str(u"b"))->getElem(str(u"c"))->asString(), str(u"text"));

  // A table appended to itself is a copy of it as it was.
  const GiVariantPtr pSelf = sampleTable();
  pSelf->setElem(str(u"self"), *pSelf);
  // The elements a, b and e plus the new one. The copy itself has only three, as it was made
  // before the name "self" was added.
  EXPECT_EQ(pSelf->getElemCount(), 4);
  EXPECT_TRUE(*pSelf->getElem(str(u"self")) == *sampleTable());
}

TEST_F(GiVariants, Equivalence)
{
  const GiVariantPtr pForward = KvGiVariant::createObject();
  const GiVariantPtr pBackward = KvGiVariant::createObject();
  const char16_t* names[] = {u"one", u"two", u"three"};
  for (int i = 0; i < 3; ++i) {
    pForward->setElem(str(names[i]), *sampleTable());
    // The index 2 - i runs 2, 1, 0, so the names go in as three, two, one and both tables hold
    // equal elements in opposite orders.
    pBackward->setElem(str(names[2 - i]), *sampleTable());
  }
  EXPECT_TRUE(KvGiVariant::isEquivalent(pForward.get(), pBackward.get())) << "order does not matter";
  EXPECT_TRUE(*pBackward == *pForward);
  pBackward->getElem(str(u"two"))->getElem(str(u"b"))->setElem(str(u"d"), *KvGiVariant::createObject(0.0));
  EXPECT_FALSE(*pForward == *pBackward) << "a difference two levels down";
  pBackward->deleteElem(str(u"two"));
  EXPECT_FALSE(*pForward == *pBackward) << "counts differ";
  // Both directions are needed: each element of the smaller table has an equal partner in the
  // larger one, so a search from that side alone would find no difference.
  EXPECT_FALSE(*pBackward == *pForward);
  // Brings the count back to three with an equal value, so that the case of one name is the only
  // difference left.
  pBackward->setElem(str(u"Two"), *pForward->getElem(str(u"two")));
  EXPECT_FALSE(*pForward == *pBackward) << "names compare with case";

  struct Case {
    const char* name;
    GiVariantPtr a, b;
    bool equivalent;
  };
  // In double arithmetic 0.1 + 0.2 gives 0.30000000000000004, so the expected false shows that
  // doubles are compared without a tolerance.
  const Case cases[] = {
      {"undefined", KvGiVariant::createObject(), KvGiVariant::createObject(), true},
      {"0.1 + 0.2 and 0.3", KvGiVariant::createObject(0.1 + 0.2), KvGiVariant::createObject(0.3), false},
      {"equal doubles", KvGiVariant::createObject(0.25), KvGiVariant::createObject(0.25), true},
      {"colours of other methods", KvGiVariant::createObject(KvCmEntityColor(KvCmEntityColor::kByLayer)),
       KvGiVariant::createObject(KvCmEntityColor(KvCmEntityColor::kByBlock)), false},
      {"equal colours", KvGiVariant::createObject(KvCmEntityColor(1, 2, 3)),
       KvGiVariant::createObject(KvCmEntityColor(1, 2, 3)), true},
      {"strings of another case", KvGiVariant::createObject(u"Abc"), KvGiVariant::createObject(u"abc"), false},
      {"boolean and integer", KvGiVariant::createObject(true), KvGiVariant::createObject(1), false},
      {"integers", KvGiVariant::createObject(-4), KvGiVariant::createObject(-4), true},
      {"table and undefined", KvGiVariant::createObject(*pForward), KvGiVariant::createObject(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KvGiVariant::isEquivalent(c.a.get(), c.b.get()), c.equivalent);
    // Swapped arguments must give the same answer.
    EXPECT_EQ(KvGiVariant::isEquivalent(c.b.get(), c.a.get()), c.equivalent);
  }
  EXPECT_TRUE(KvGiVariant::isEquivalent(nullptr, nullptr));
  EXPECT_FALSE(KvGiVariant::isEquivalent(pForward.get(), nullptr));
  EXPECT_FALSE(KvGiVariant::isEquivalent(nullptr, pForward.get()));
}

// Shares only the base class with the variant, which makes it an object that copyFrom can receive
// but has to refuse.
class NotAVariant : public KvRxObject {};

TEST_F(GiVariants, CopyFromChecksTheObject)
{
  const GiVariantPtr pVariant = KvGiVariant::createObject(8);
  EXPECT_EQ(codeOf([&] { pVariant->copyFrom(nullptr); }), eNullObjectPointer);
  // The argument is checked before anything is changed, so the old value outlives both refusals.
  EXPECT_EQ(pVariant->asInt(), 8);
  auto pOther = KvRxObjectImpl<NotAVariant>::createObject();
  EXPECT_EQ(codeOf([&] { pVariant->copyFrom(pOther.get()); }), eWrongObjectType);
  EXPECT_EQ(pVariant->asInt(), 8);

  const GiVariantPtr pSource = sampleTable();
  pVariant->copyFrom(pSource.get());
  EXPECT_TRUE(*pVariant == *pSource);
  EXPECT_NE(pVariant->getElem(str(u"b")), pSource->getElem(str(u"b")));

  // clone makes a variant through the descriptor and copies into it.
  const KvSmartPtr<KvGiVariant> pClone(pSource->clone());
  EXPECT_TRUE(*pClone == *pSource);
  EXPECT_NE(pClone.get(), pSource.get());
}

}  // namespace
