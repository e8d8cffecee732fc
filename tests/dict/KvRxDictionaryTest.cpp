#include "dict/KvRxDictionary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "QxDictModel.h"
#include "QxTestSupport.h"
#include "dict/KvRxDictionaryFactory.h"
#include "dict/KvRxDictionaryRange.h"
#include "error/KvError.h"
#include "rx/KvRxObjectImpl.h"

namespace {

class Value : public KvRxObject {};

KvRxObjectPtr newValue() { return KvRxObjectPtr(KvRxObjectImpl<Value>::createObject().detach(), kKvRxObjAttach); }

KvString k(const char* pText)
{
  std::u16string text;
  for (; *pText != 0; ++pText)
    text += char16_t(*pText);
  return KvString(text.c_str());
}

std::vector<std::uint32_t> ids(const KvRxDictionary& dict, KvRx::IterationOrder order)
{
  std::vector<std::uint32_t> out;
  for (KvSmartPtr<KvRxDictionaryIterator> it = dict.createIterator(order); !it->done(); it->next())
    out.push_back(it->id());
  return out;
}

std::vector<std::string> keys(const KvRxDictionary& dict, KvRx::IterationOrder order)
{
  std::vector<std::string> out;
  for (KvSmartPtr<KvRxDictionaryIterator> it = dict.createIterator(order); !it->done(); it->next())
    out.push_back(qxtest::utf8(it->key()));
  return out;
}

using qxtest::codeOf;

const char* variantName(KvRxDictionaryVariant variant)
{
  switch (variant) {
    case KvRxDictionaryVariant::kCaseSensitive: return "CaseSensitive";
    case KvRxDictionaryVariant::kCaseInsensitive: return "CaseInsensitive";
    case KvRxDictionaryVariant::kSynchronised: return "Synchronised";
  }
  return "";
}

// Behaviour shared by the three variants.
class KvRxDictionaryTest : public ::testing::TestWithParam<KvRxDictionaryVariant> {
 protected:
  void SetUp() override { dict = kvrxNewRxDictionary(GetParam()); }
  bool caseSensitive() const { return GetParam() == KvRxDictionaryVariant::kCaseSensitive; }
  // Entries under the keys, ids from 0.
  void fill(std::initializer_list<const char*> names)
  {
    for (const char* pName : names) {
      std::uint32_t nId = 0;
      dict->setAt(k(pName), newValue().get(), &nId);
    }
  }

  KvSmartPtr<KvRxDictionary> dict;
};

INSTANTIATE_TEST_SUITE_P(Variants, KvRxDictionaryTest,
                         ::testing::Values(KvRxDictionaryVariant::kCaseSensitive,
                                           KvRxDictionaryVariant::kCaseInsensitive,
                                           KvRxDictionaryVariant::kSynchronised),
                         [](const ::testing::TestParamInfo<KvRxDictionaryVariant>& info) {
                           return variantName(info.param);
                         });

}  // namespace

TEST_P(KvRxDictionaryTest, StoreLookUpAndReplace)
{
  KvRxObjectPtr a = newValue();
  KvRxObjectPtr b = newValue();
  std::uint32_t nId = 99;
  EXPECT_TRUE(dict->setAt(k("alpha"), a.get(), &nId).isNull());
  EXPECT_EQ(nId, 0u);
  EXPECT_EQ(a->numRefs(), 2);  // the dictionary's reference
  EXPECT_TRUE(dict->setAt(k("beta"), b.get()).isNull());
  EXPECT_EQ(dict->getAt(k("alpha")), a);
  EXPECT_EQ(dict->getAt(1u), b);
  EXPECT_EQ(dict->idOf(k("beta")), 1u);
  EXPECT_EQ(dict->keyOf(1u), k("beta"));
  EXPECT_TRUE(dict->has(k("alpha")));
  EXPECT_TRUE(dict->has(0u));

  // Replacing keeps the id and hands the old object back.
  EXPECT_EQ(dict->setAt(k("alpha"), b.get(), &nId), a);
  EXPECT_EQ(nId, 0u);
  EXPECT_EQ(a->numRefs(), 1);
  EXPECT_EQ(dict->setAt(0u, a.get()), b);
  EXPECT_EQ(dict->getAt(k("alpha")), a);
  EXPECT_EQ(dict->numItems(), 2u);

  dict = nullptr;  // the dictionary lets go of what it holds
  EXPECT_EQ(a->numRefs(), 1);
  EXPECT_EQ(b->numRefs(), 1);
}

TEST_P(KvRxDictionaryTest, AbsentKeysAndIds)
{
  fill({"a", "b"});
  EXPECT_TRUE(dict->getAt(k("zz")).isNull());
  EXPECT_TRUE(dict->getAt(2u).isNull());
  EXPECT_FALSE(dict->has(k("zz")));
  EXPECT_FALSE(dict->has(7u));
  EXPECT_EQ(dict->idOf(k("zz")), 0xFFFFFFFFu);
  EXPECT_TRUE(dict->remove(k("zz")).isNull());
  EXPECT_TRUE(dict->remove(2u).isNull());
  EXPECT_FALSE(dict->setKeyAt(2u, k("x")));
  EXPECT_EQ(codeOf([&] { dict->setAt(2u, newValue().get()); }), eKeyNotFound);
  EXPECT_THROW(dict->keyOf(2u), KvError_InvalidIndex);
  EXPECT_TRUE(dict->createIterator(static_cast<KvRx::IterationOrder>(3)).isNull());
  EXPECT_EQ(dict->numItems(), 2u);
}

TEST_P(KvRxDictionaryTest, FreedIdsAreReusedMostRecentFirst)
{
  fill({"a", "b", "c"});
  KvRxObjectPtr b = dict->getAt(1u);
  EXPECT_EQ(dict->remove(k("b")), b);
  EXPECT_EQ(b->numRefs(), 1);
  EXPECT_EQ(dict->numItems(), 2u);
  EXPECT_FALSE(dict->has(1u));
  EXPECT_TRUE(dict->getAt(1u).isNull());
  EXPECT_EQ(dict->keyOf(1u), k("b"));  // a freed item keeps its last key
  std::uint32_t nId = 0;
  dict->setAt(k("d"), newValue().get(), &nId);
  EXPECT_EQ(nId, 1u);

  // Removing the last item drops it, so its id comes next again.
  dict->remove(2u);
  EXPECT_THROW(dict->keyOf(2u), KvError_InvalidIndex);
  dict->setAt(k("e"), newValue().get(), &nId);
  EXPECT_EQ(nId, 2u);

  dict = kvrxNewRxDictionary(GetParam());
  fill({"k0", "k1", "k2", "k3", "k4"});
  dict->remove(1u);
  dict->remove(k("k3"));
  std::vector<std::uint32_t> newIds;
  for (const char* pName : {"n0", "n1", "n2"}) {
    dict->setAt(k(pName), newValue().get(), &nId);
    newIds.push_back(nId);
  }
  EXPECT_EQ(newIds, (std::vector<std::uint32_t>{3, 1, 5}));
}

TEST_P(KvRxDictionaryTest, IterationOrdersSkipFreedAndEmptyEntries)
{
  fill({"delta", "alpha", "charlie", "bravo", "echo"});
  dict->remove(k("charlie"));
  dict->setAt(k("bravo"), nullptr);  // an entry holding null is passed over
  EXPECT_EQ(keys(*dict, KvRx::kByKey), (std::vector<std::string>{"alpha", "delta", "echo"}));
  EXPECT_EQ(ids(*dict, KvRx::kById), (std::vector<std::uint32_t>{0, 1, 4}));
  EXPECT_EQ(ids(*dict, KvRx::kByIdReversed), (std::vector<std::uint32_t>{4, 1, 0}));
  EXPECT_EQ(ids(*dict, KvRx::kByKey), (std::vector<std::uint32_t>{1, 0, 4}));

  KvSmartPtr<KvRxDictionaryIterator> it = dict->createIterator(KvRx::kByKey);
  EXPECT_EQ(it->object(), dict->getAt(1u));
  while (it->next()) {}
  EXPECT_TRUE(it->done());
  EXPECT_FALSE(it->next());
  EXPECT_THROW(it->object(), KvError_InvalidIndex);
  EXPECT_THROW(it->key(), KvError_InvalidIndex);
  EXPECT_THROW(it->id(), KvError_InvalidIndex);
  KvSmartPtr<KvRxDictionaryIterator> byId = dict->createIterator(KvRx::kById);
  while (byId->next()) {}
  EXPECT_THROW(byId->object(), KvError_InvalidIndex);
  EXPECT_THROW(byId->key(), KvError_InvalidIndex);

  for (KvRx::IterationOrder order : {KvRx::kByKey, KvRx::kById, KvRx::kByIdReversed})
    EXPECT_TRUE(kvrxNewRxDictionary(GetParam())->createIterator(order)->done());
}

TEST_P(KvRxDictionaryTest, IteratorKeepsItsDictionaryAlive)
{
  fill({"a"});
  KvRxObjectPtr value = dict->getAt(0u);
  KvSmartPtr<KvRxDictionaryIterator> it = dict->createIterator(KvRx::kById);
  dict = nullptr;
  EXPECT_EQ(it->object(), value);
  EXPECT_EQ(value->numRefs(), 2);
  it = nullptr;
  EXPECT_EQ(value->numRefs(), 1);
}

TEST_P(KvRxDictionaryTest, SetKeyAtResortsOnTheNextKeyOperation)
{
  fill({"b", "c", "d"});
  EXPECT_TRUE(dict->setKeyAt(0u, k("z")));
  EXPECT_EQ(keys(*dict, KvRx::kByKey), (std::vector<std::string>{"c", "d", "z"}));
  EXPECT_EQ(dict->idOf(k("z")), 0u);
  EXPECT_FALSE(dict->has(k("b")));
  EXPECT_TRUE(dict->setKeyAt(1u, k("a")));
  EXPECT_TRUE(dict->setKeyAt(2u, k("b")));
  EXPECT_EQ(dict->idOf(k("a")), 1u);
  EXPECT_EQ(keys(*dict, KvRx::kByKey), (std::vector<std::string>{"a", "b", "z"}));

  // Two entries with one key: the key operations find the lower id; remove(id) removes that id.
  EXPECT_TRUE(dict->setKeyAt(0u, k("a")));
  EXPECT_EQ(dict->idOf(k("a")), 0u);
  EXPECT_EQ(ids(*dict, KvRx::kByKey), (std::vector<std::uint32_t>{0, 1, 2}));
  KvRxObjectPtr second = dict->getAt(1u);
  EXPECT_EQ(dict->remove(1u), second);
  EXPECT_EQ(dict->idOf(k("a")), 0u);
  EXPECT_EQ(dict->numItems(), 2u);
}

// setAt(id, ...) on an id that was freed, and setAt(id, null) on a live one, keep every invariant:
// a freed id is not an entry (code 26, nothing changes, the id stays free for the next key), and
// null in a live entry is the same as setAt(key, null).
TEST_P(KvRxDictionaryTest, SetAtIdOnFreedIdOrWithNull)
{
  fill({"a", "b", "c"});
  dict->remove(1u);
  KvRxObjectPtr value = newValue();
  EXPECT_EQ(codeOf([&] { dict->setAt(1u, value.get()); }), eKeyNotFound);
  EXPECT_EQ(value->numRefs(), 1);
  EXPECT_EQ(dict->numItems(), 2u);
  EXPECT_TRUE(dict->getAt(1u).isNull());
  std::uint32_t nId = 0;
  dict->setAt(k("d"), value.get(), &nId);
  EXPECT_EQ(nId, 1u);

  KvRxObjectPtr old = dict->getAt(2u);
  EXPECT_EQ(dict->setAt(2u, nullptr), old);
  EXPECT_EQ(dict->numItems(), 3u);
  EXPECT_TRUE(dict->has(k("c")));
  EXPECT_EQ(dict->idOf(k("c")), 2u);
  EXPECT_FALSE(dict->has(2u));
  EXPECT_EQ(ids(*dict, KvRx::kById), (std::vector<std::uint32_t>{0, 1}));
  EXPECT_EQ(dict->setAt(2u, old.get()), KvRxObjectPtr());  // still an entry: it takes an object again
  EXPECT_TRUE(dict->has(2u));
  dict->setAt(2u, nullptr);
  EXPECT_TRUE(dict->remove(2u).isNull());  // an entry holding null can be removed by id
  EXPECT_FALSE(dict->has(k("c")));
  EXPECT_EQ(dict->numItems(), 2u);
}

TEST_P(KvRxDictionaryTest, CaseOfKeys)
{
  KvRxObjectPtr o1 = newValue();
  KvRxObjectPtr o2 = newValue();
  dict->setAt(k("Abc"), o1.get());
  KvRxObjectPtr previous = dict->setAt(k("ABC"), o2.get());
  EXPECT_EQ(dict->isCaseSensitive(), caseSensitive());
  if (caseSensitive()) {
    EXPECT_TRUE(previous.isNull());
    EXPECT_EQ(dict->numItems(), 2u);
    EXPECT_EQ(keys(*dict, KvRx::kByKey), (std::vector<std::string>{"ABC", "Abc"}));
    EXPECT_FALSE(dict->has(k("abc")));
  } else {
    EXPECT_EQ(previous, o1);
    EXPECT_EQ(dict->numItems(), 1u);
    EXPECT_EQ(dict->keyOf(0u), k("Abc"));  // the key as first stored
    EXPECT_EQ(dict->getAt(k("abc")), o2);
  }
}

// Changing the dictionary through the iterator's holder: every entry present from start to end is
// visited exactly once, whatever is removed or added meanwhile.
TEST_P(KvRxDictionaryTest, ChangesWhileIterating)
{
  fill({"a", "b", "c", "d", "e", "f"});
  {
    // Key order: removing the current entry and entries before it shifts the positions.
    std::vector<std::string> seen;
    for (KvSmartPtr<KvRxDictionaryIterator> it = dict->createIterator(KvRx::kByKey); !it->done(); it->next()) {
      seen.push_back(qxtest::utf8(it->key()));
      if (seen.back() == "c") {
        dict->remove(k("a"));
        dict->remove(k("c"));
        dict->setAt(k("bb"), newValue().get());  // before the current one: not visited
        dict->setAt(k("ee"), newValue().get());  // after it: visited
      }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c", "d", "e", "ee", "f"}));
  }
  {
    // Read without next(): the iterator still gives the entry it stands on, or the one after it.
    dict = kvrxNewRxDictionary(GetParam());
    fill({"a", "b", "c", "d"});
    KvSmartPtr<KvRxDictionaryIterator> it = dict->createIterator(KvRx::kByKey);
    it->next();
    dict->remove(k("a"));
    EXPECT_EQ(it->key(), k("b"));
    dict->remove(k("b"));
    EXPECT_EQ(it->key(), k("c"));
    EXPECT_EQ(it->id(), 2u);
    EXPECT_TRUE(it->next());
    EXPECT_EQ(it->key(), k("d"));
    EXPECT_FALSE(it->next());
    dict->setAt(k("0"), newValue().get());  // before the end: a finished walk stays finished
    EXPECT_TRUE(it->done());
    dict->setAt(k("e"), newValue().get());  // after it: the walk goes on
    EXPECT_FALSE(it->done());
    EXPECT_EQ(it->key(), k("e"));
  }
  {
    // Backward by id while the last items go away under the iterator.
    dict = kvrxNewRxDictionary(GetParam());
    fill({"a", "b", "c", "d", "e"});
    std::vector<std::uint32_t> seen;
    for (KvSmartPtr<KvRxDictionaryIterator> it = dict->createIterator(KvRx::kByIdReversed); !it->done(); it->next()) {
      seen.push_back(it->id());
      if (it->id() == 4)
        dict->remove(4u);
      if (it->id() == 3) {
        dict->remove(3u);
        dict->remove(2u);
      }
    }
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{4, 3, 1, 0}));
    // Forward by id: removing the current entry does not disturb the walk.
    seen.clear();
    for (KvSmartPtr<KvRxDictionaryIterator> it = dict->createIterator(KvRx::kById); !it->done(); it->next()) {
      seen.push_back(it->id());
      dict->remove(it->id());
    }
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{0, 1}));
    EXPECT_EQ(dict->numItems(), 0u);
  }
}

// Long random sequences of every operation against a plain model.
TEST_P(KvRxDictionaryTest, AgreesWithAModel)
{
  qxtest::DictModel model(caseSensitive());
  std::mt19937 random(12345);
  const char* names[] = {"a", "A", "b", "B", "ab", "aB", "Ab", "ba", "c", "", "cab", "Cab"};
  std::vector<KvRxObjectPtr> values;
  for (int i = 0; i < 6; ++i)
    values.push_back(newValue());
  values.push_back(KvRxObjectPtr());
  auto pick = [&](std::uint32_t n) { return std::uint32_t(random() % n); };
  for (int step = 0; step < 3000; ++step) {
    const KvString key = k(names[pick(12)]);
    const KvRxObject* pValue = values[pick(7)].get();
    const std::uint32_t nId = pick(std::uint32_t(model.entries().size()) + 2);
    switch (pick(5)) {
      case 0: {
        std::uint32_t nGot = 0, nWant = 0;
        const KvRxObject* pWant = model.setAt(key, pValue, nWant);
        ASSERT_EQ(dict->setAt(key, const_cast<KvRxObject*>(pValue), &nGot).get(), pWant);
        ASSERT_EQ(nGot, nWant);
        break;
      }
      case 1: {
        const KvRxObject* pWant = nullptr;
        if (model.setAt(nId, pValue, pWant))
          ASSERT_EQ(dict->setAt(nId, const_cast<KvRxObject*>(pValue)).get(), pWant);
        else
          ASSERT_EQ(codeOf([&] { dict->setAt(nId, const_cast<KvRxObject*>(pValue)); }), eKeyNotFound);
        break;
      }
      case 2: ASSERT_EQ(dict->remove(key).get(), model.remove(key)); break;
      case 3: ASSERT_EQ(dict->remove(nId).get(), model.remove(nId)); break;
      case 4:
        if (pick(4) == 0) {  // rarely: duplicates make the sequence hard to follow
          ASSERT_EQ(dict->setKeyAt(nId, key), model.setKeyAt(nId, key));
        }
        break;
    }
    ASSERT_TRUE(model.check(*dict, [&](const char* pWhat) { ADD_FAILURE() << pWhat << " at step " << step; }));
  }
}

// Keys are found through a hash of the key: keys the dictionary's comparison finds equal must be
// found under each other, whatever the comparison makes of them on this platform, and keys it finds
// different must stay apart.
TEST_P(KvRxDictionaryTest, KeysFoundExactlyWhenTheComparisonFindsThemEqual)
{
  const struct {
    const char* pName;
    std::u16string stored;
    std::u16string asked;
  } rows[] = {
      {"letter case", u"CmdLayer", u"cMDlAYER"},
      {"final and ordinary sigma", u"\u03A3\u039F\u03A3", u"\u03C3\u03BF\u03C2"},
      {"long s", u"\u017Fign", u"SIGN"},
      {"sharp s and its capital", u"stra\u00DFe", u"STRA\u1E9EE"},
      {"kelvin sign", u"\u212Aelvin", u"kelvin"},
      {"dotted capital i", u"\u0130d", u"id"},
      {"text ends at the first zero", std::u16string(u"ab\0cd", 5), u"ab"},
      {"surrogate pair", u"\xD83D\xDE00x", u"\xD83D\xDE00X"},
      {"prefix", u"abc", u"abcd"},
      {"empty key", u"", u""},
      {"long keys", u"AVeryLongIdentifierThatGoesOnAndOn17", u"averylongidentifierthatgoesonandon17"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.pName);
    dict = kvrxNewRxDictionary(GetParam());
    const KvString stored(row.stored.data(), int(row.stored.size()));
    const KvString asked(row.asked.data(), int(row.asked.size()));
    const bool bEqual = (caseSensitive() ? stored.compare(asked) : stored.iCompare(asked)) == 0;
    fill({"other", "keys", "around"});
    std::uint32_t nId = 0;
    dict->setAt(stored, newValue().get(), &nId);
    EXPECT_EQ(dict->has(asked), bEqual);
    EXPECT_EQ(dict->idOf(asked), bEqual ? nId : KvRxDictionary::kNoId);
    dict->setAt(asked, newValue().get());
    EXPECT_EQ(dict->numItems(), bEqual ? 4u : 5u);
  }
}

// The model check over many entries, with long runs of changes between walks, so that the key
// order is merged with many pending entries and, after more changes than entries, built again.
// QX_DICT_MODEL_ENTRIES sets the size (a million takes about a minute per variant in a release build).
TEST_P(KvRxDictionaryTest, AgreesWithAModelAtScale)
{
  const char* pEntries = std::getenv("QX_DICT_MODEL_ENTRIES");
  const std::uint32_t nEntries = pEntries != nullptr ? std::uint32_t(std::strtoul(pEntries, nullptr, 10)) : 3000;
  qxtest::DictModel model(caseSensitive());
  std::mt19937 random(2024);
  const char16_t letters[] = u"aAbBcC\u03C3\u03A3\u03C2\u017Fs";
  auto randomKey = [&] {
    std::u16string text;
    for (std::uint32_t n = 1 + random() % 9; n > 0; --n)
      text += letters[random() % 11];
    if (random() % 64 == 0)
      text += std::u16string(1, u'\0') + u"tail";  // the text ends at the zero
    return KvString(text.data(), int(text.size()));
  };
  std::vector<KvRxObjectPtr> values{newValue(), newValue(), KvRxObjectPtr()};
  auto check = [&](const char* pPhase) {
    ASSERT_TRUE(model.check(*dict, [&](const char* pWhat) { ADD_FAILURE() << pWhat << " after " << pPhase; }));
  };
  auto setKey = [&](const KvString& key, KvRxObject* pValue) {
    std::uint32_t nGot = 0, nWant = 0;
    ASSERT_EQ(dict->setAt(key, pValue, &nGot).get(), model.setAt(key, pValue, nWant));
    ASSERT_EQ(nGot, nWant);
  };
  while (model.numItems() < nEntries / 2)
    setKey(randomKey(), values[random() % 3].get());
  check("the first half");
  while (model.numItems() < nEntries)
    setKey(randomKey(), values[random() % 3].get());
  check("the second half");
  for (std::uint32_t nRound = 0; nRound < 4; ++nRound) {
    // Round 2 runs more changes than there are entries before it checks.
    const std::uint32_t nSteps = nRound == 2 ? 3 * nEntries : nEntries / 4 + 1;
    for (std::uint32_t step = 0; step < nSteps; ++step) {
      const KvString key = randomKey();
      const std::uint32_t nId = std::uint32_t(random() % (model.entries().size() + 1));
      switch (random() % 8) {
        case 0:
        case 1: setKey(key, values[random() % 3].get()); break;
        case 2: ASSERT_EQ(dict->remove(key).get(), model.remove(key)); break;
        case 3: ASSERT_EQ(dict->remove(nId).get(), model.remove(nId)); break;
        case 4: {
          const KvRxObject* pWant = nullptr;
          if (model.setAt(nId, values[0].get(), pWant)) {
            ASSERT_EQ(dict->setAt(nId, values[0].get()).get(), pWant);
          }
          break;
        }
        case 5:
          if (random() % 16 == 0) {
            ASSERT_EQ(dict->setKeyAt(nId, key), model.setKeyAt(nId, key));
          }
          break;
        default:
          ASSERT_EQ(dict->has(key), model.find(key) != KvRxDictionary::kNoId);
          ASSERT_EQ(dict->idOf(key), model.find(key));
          break;
      }
    }
    check("a round of changes");
  }
}

TEST(KvRxDictionaryClassTest, PseudoConstructorsAndCreateObject)
{
  KvRxObjectPtr made = KvRxDictionary::pseudoConstructor();
  ASSERT_FALSE(made.isNull());
  EXPECT_TRUE(static_cast<KvRxDictionary*>(made.get())->isCaseSensitive());
  EXPECT_TRUE(KvRxIterator::pseudoConstructor().isNull());
  EXPECT_TRUE(KvRxDictionaryIterator::pseudoConstructor().isNull());

  KvRxIterator::rxInit();
  KvRxDictionaryIterator::rxInit();
  KvRxDictionary::rxInit();
  {
    KvSmartPtr<KvRxDictionary> dict = KvRxDictionary::createObject();
    EXPECT_TRUE(dict->isCaseSensitive());
    EXPECT_EQ(dict->isA(), KvRxDictionary::desc());
    EXPECT_TRUE(dict->isKindOf(KvRxObject::desc()));
    EXPECT_TRUE(KvRxDictionaryIterator::desc()->isDerivedFrom(KvRxIterator::desc()));
    KvSmartPtr<KvRxDictionaryIterator> it = dict->createIterator(KvRx::kById);
    EXPECT_TRUE(it->isKindOf(KvRxIterator::desc()));
    EXPECT_EQ(KvRxIterator::cast(it.get()).get(), it.get());
    EXPECT_TRUE(KvRxDictionary::cast(it.get()).isNull());
    EXPECT_EQ(codeOf([] { KvRxIterator::createObject(); }), eNotImplemented);
  }
  KvRxDictionary::rxUninit();
  KvRxDictionaryIterator::rxUninit();
  KvRxIterator::rxUninit();
  EXPECT_EQ(codeOf([] { KvRxDictionary::createObject(); }), eRuntimeNotInitialized);
}

namespace {

// A lock that logs what happens to it, to see the order of unlocking and destruction.
std::vector<std::string> g_lockLog;
class LoggingLock {
 public:
  ~LoggingLock() { g_lockLog.push_back("destroyed"); }
  void lock() { g_lockLog.push_back("lock"); }
  void unlock() { g_lockLog.push_back("unlock"); }
};

}  // namespace

// The iterator may hold the last reference to its dictionary: it must let go of the lock before
// the dictionary, and the lock with it, is destroyed.
TEST(KvRxDictionaryLockTest, LastIteratorUnlocksBeforeTheDictionaryGoes)
{
  g_lockLog.clear();
  {
    KvSmartPtr<KvRxDictionary> dict =
        KvRxObjectImpl<KvRxDictionaryImpl<KvRxKeyLessNoCase, LoggingLock>, KvRxDictionary>::createObject();
    dict->setAt(k("a"), newValue().get());
    KvSmartPtr<KvRxDictionaryIterator> it = dict->createIterator(KvRx::kByKey);
    dict = nullptr;
    g_lockLog.clear();
    EXPECT_EQ(it->key(), k("a"));
  }
  EXPECT_EQ(g_lockLog, (std::vector<std::string>{"unlock", "destroyed"}));
}

TEST(KvRxDictionaryRangeTest, RangeForWalksTheLiveEntriesInTheIteratorsOrder)
{
  KvSmartPtr<KvRxDictionary> dict = kvrxNewRxDictionary(KvRxDictionaryVariant::kCaseSensitive);
  const KvRxObjectPtr b = newValue(), a = newValue(), c = newValue();
  dict->setAt(k("b"), b.get());
  dict->setAt(k("gone"), newValue().get());
  dict->setAt(k("a"), a.get());
  dict->setAt(k("null"), nullptr);
  dict->setAt(k("c"), c.get());
  dict->remove(k("gone"));

  std::vector<std::string> seen;
  for (const auto& [key, value] : *dict) {
    seen.push_back(qxtest::utf8(key));
    EXPECT_EQ(value, dict->getAt(key)) << seen.back();
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"b", "a", "c"})) << "id order, removed and null entries passed over";

  seen.clear();
  for (auto& [key, value] : KvRxDictionaryRange(*dict, KvRx::kByKey)) {
    EXPECT_FALSE(value.isNull());
    seen.push_back(qxtest::utf8(key));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c"}));

  int nSteps = 0;
  for (const auto& entry : KvRxDictionaryRange(*dict, static_cast<KvRx::IterationOrder>(3))) {
    (void)entry;
    ++nSteps;
  }
  const KvSmartPtr<KvRxDictionary> empty = kvrxNewRxDictionary(KvRxDictionaryVariant::kSynchronised);
  for (const auto& entry : *empty) {
    (void)entry;
    ++nSteps;
  }
  EXPECT_EQ(nSteps, 0) << "an unknown order and an empty dictionary walk nothing";
}

// A synchronised dictionary stays locked for the whole loop and is unlocked when it ends, also
// when the loop is left early.
TEST(KvRxDictionaryRangeTest, TheLockIsHeldForTheWholeLoop)
{
  KvSmartPtr<KvRxDictionary> dict =
      KvRxObjectImpl<KvRxDictionaryImpl<KvRxKeyLessNoCase, LoggingLock>, KvRxDictionary>::createObject();
  dict->setAt(k("a"), newValue().get());
  dict->setAt(k("b"), newValue().get());
  g_lockLog.clear();
  for (const auto& [key, value] : *dict) {
    (void)value;
    EXPECT_EQ(g_lockLog.front(), "lock");
    EXPECT_EQ(std::count(g_lockLog.begin(), g_lockLog.end(), "unlock") + 1,
              std::count(g_lockLog.begin(), g_lockLog.end(), "lock"))
        << "still locked at " << qxtest::utf8(key);
    if (key == k("a"))
      break;
  }
  EXPECT_EQ(std::count(g_lockLog.begin(), g_lockLog.end(), "unlock"),
            std::count(g_lockLog.begin(), g_lockLog.end(), "lock"));
}
