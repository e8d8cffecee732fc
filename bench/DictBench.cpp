// Key and id lookup, and filling, of a case-insensitive KvRxDictionary against standard containers
// ordered (or hashed) by the same ignore-case comparison.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "dict/KvRxDictionaryFactory.h"
#include "rx/KvRxObjectImpl.h"
#include "text/KvString.h"

namespace {

// Fills a case-insensitive dictionary and its standard peers with the same generated keys, then
// times lookups by key, filling from empty, and access by id. The key sets are built once per size
// and kept, so generating them stays out of the timed loops. One shared value object stands behind
// all entries, which leaves the handling of keys and containers as the main cost. Each lookup
// hits, because the looked-up keys are the stored ones in another order and letter case.
class Value : public KvRxObject {};

// A strict ordering in which keys differing only in letter case are equivalent, so a std::map
// using it holds just one of them.
struct LessNoCase {
  bool operator()(const KvString& a, const KvString& b) const { return a.iCompare(b) < 0; }
};

// Consistent with iCompare for the ASCII keys used here: letters hash as their lower case.
struct HashNoCase {
  std::size_t operator()(const KvString& key) const
  {
    std::size_t nHash = 1469598103934665603ull;
    for (const KvChar* p = key.c_str(); *p != 0; ++p) {
      // Folds before hashing, so 'A' (65) and 'a' (97) both enter as 97. Without it "Line" and
      // "LINE" would usually land in different buckets and the map would miss keys that
      // EqualNoCase calls equal.
      const KvChar c = (*p >= u'A' && *p <= u'Z') ? KvChar(*p + 32) : *p;
      nHash = (nHash ^ c) * 1099511628211ull;
    }
    return nHash;
  }
};
struct EqualNoCase {
  bool operator()(const KvString& a, const KvString& b) const { return a.iCompare(b) == 0; }
};

// Identifier-like keys ("KvDbLayerTable3", "QxGiWidgetx7Q"...), all distinct, with lookups in
// shuffled order and changed letter case.
struct Keys {
  // In order of generation, which is also the order in which the containers are filled.
  std::vector<KvString> stored;
  std::vector<KvString> lookups;
};

const Keys& keys(std::size_t nCount)
{
  static std::map<std::size_t, Keys> cache;
  // Creates an empty entry on the first request for this size; the test below takes a filled one
  // as finished. References into a std::map stay valid when other sizes are added later.
  Keys& k = cache[nCount];
  if (!k.stored.empty())
    return k;
  static const char* const prefixes[] = {"Kv", "Ac", "Db", "Gi", "Gs", "Rx", "Ed", "Cm"};
  static const char* const words[] = {"Layer",     "Table", "Record",    "Entity",   "Object", "Style", "Text",
                                      "Dimension", "Block", "Reference", "Viewport", "Line",   "Arc"};
  // The fixed seed makes the keys repeatable. As the generation runs the same way for each size,
  // the stored keys of a small set are the first ones of a larger set.
  std::mt19937 random(42);
  std::vector<std::u16string> texts;
  std::unordered_set<std::u16string> seen;
  // There are at most 8 × (13 + 169 + 2197) × 1000, about 19 million, combinations. nCount must
  // stay well below that, or the loop slows down and finally never ends.
  while (texts.size() < nCount) {
    std::string text = prefixes[random() % 8];
    // One to three words per key.
    for (std::uint32_t n = 1 + random() % 3; n > 0; --n)
      text += words[random() % 13];
    text += std::to_string(random() % 1000);
    std::u16string wide(text.begin(), text.end());
    std::u16string folded = wide;
    for (char16_t& c : folded)
      c = (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
    // Distinctness is judged on the folded spelling, while the original is kept. Two keys
    // differing only in case would be one entry in these containers, which would then hold fewer
    // than nCount.
    if (seen.insert(folded).second)
      texts.push_back(wide);
  }
  for (const std::u16string& text : texts)
    k.stored.push_back(KvString(text.c_str()));
  std::vector<std::u16string> shuffled = texts;
  // Breaks the link with insertion order, so lookups do not walk through memory in the order in
  // which entries were made.
  std::shuffle(shuffled.begin(), shuffled.end(), random);
  for (std::u16string& text : shuffled) {
    for (char16_t& c : text) {
      // About one letter in four changes case, in either direction: 't' (116) becomes 'T' (84).
      // Digits stay as they are.
      if (random() % 4 == 0)
        c = (c >= u'a' && c <= u'z') ? char16_t(c - 32) : ((c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c);
    }
    k.lookups.push_back(KvString(text.c_str()));
  }
  return k;
}

// Moves the new object from its typed smart pointer to a KvRxObjectPtr: detach() gives up the raw
// pointer and kKvRxObjAttach takes it over.
KvRxObjectPtr newValue() { return KvRxObjectPtr(KvRxObjectImpl<Value>::createObject().detach(), kKvRxObjAttach); }

template <class TLookup>
void runLookups(benchmark::State& state, const std::vector<KvString>& lookups, TLookup lookup)
{
  // One lookup per iteration, cycling through the list, which must not be empty. Wrapping by
  // comparison avoids a division in the timed loop. The callable is a template parameter, so the
  // compiler can inline it.
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(lookup(lookups[i]));
    if (++i == lookups.size())
      i = 0;
  }
}

void dictLookupOurs(benchmark::State& state, std::size_t nCount)
{
  const Keys& k = keys(nCount);
  KvSmartPtr<KvRxDictionary> dict = kvrxNewRxDictionary(KvRxDictionaryVariant::kCaseInsensitive);
  const KvRxObjectPtr value = newValue();
  for (const KvString& key : k.stored)
    dict->setAt(key, value.get());
  runLookups(state, k.lookups, [&](const KvString& key) { return dict->getAt(key); });
}

void dictLookupStdMap(benchmark::State& state, std::size_t nCount)
{
  const Keys& k = keys(nCount);
  std::map<KvString, KvRxObjectPtr, LessNoCase> map;
  const KvRxObjectPtr value = newValue();
  for (const KvString& key : k.stored)
    map.emplace(key, value);
  runLookups(state, k.lookups, [&](const KvString& key) {
    auto it = map.find(key);
    // Returns the smart pointer by value, so copying it is part of the time of a hit.
    return it == map.end() ? KvRxObjectPtr() : it->second;
  });
}

void dictLookupSortedVector(benchmark::State& state, std::size_t nCount)
{
  const Keys& k = keys(nCount);
  std::vector<std::pair<KvString, KvRxObjectPtr>> sorted;
  const KvRxObjectPtr value = newValue();
  for (const KvString& key : k.stored)
    sorted.emplace_back(key, value);
  // Sorted once after all keys are in, with the same ordering that the binary search below relies
  // on.
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return LessNoCase()(a.first, b.first); });
  runLookups(state, k.lookups, [&](const KvString& key) {
    auto it = std::lower_bound(sorted.begin(), sorted.end(), key, [](const auto& entry, const KvString& wanted) {
      return LessNoCase()(entry.first, wanted);
    });
    // lower_bound finds the first entry not less than the key. If the key is not less than that
    // entry either, the two are equal; otherwise the key is absent.
    return (it == sorted.end() || LessNoCase()(key, it->first)) ? KvRxObjectPtr() : it->second;
  });
}

void dictLookupUnorderedMap(benchmark::State& state, std::size_t nCount)
{
  const Keys& k = keys(nCount);
  // No buckets are reserved, so the map rehashes as it fills, here before timing starts.
  std::unordered_map<KvString, KvRxObjectPtr, HashNoCase, EqualNoCase> map;
  const KvRxObjectPtr value = newValue();
  for (const KvString& key : k.stored)
    map.emplace(key, value);
  runLookups(state, k.lookups, [&](const KvString& key) {
    auto it = map.find(key);
    return it == map.end() ? KvRxObjectPtr() : it->second;
  });
}

void BM_DictLookup1k_Ours(benchmark::State& s) { dictLookupOurs(s, 1000); }
void BM_DictLookup1k_PeerStdMap(benchmark::State& s) { dictLookupStdMap(s, 1000); }
void BM_DictLookup1k_PeerSortedVector(benchmark::State& s) { dictLookupSortedVector(s, 1000); }
void BM_DictLookup1k_PeerUnorderedMap(benchmark::State& s) { dictLookupUnorderedMap(s, 1000); }
void BM_DictLookup100k_Ours(benchmark::State& s) { dictLookupOurs(s, 100000); }
void BM_DictLookup100k_PeerStdMap(benchmark::State& s) { dictLookupStdMap(s, 100000); }
void BM_DictLookup100k_PeerSortedVector(benchmark::State& s) { dictLookupSortedVector(s, 100000); }
void BM_DictLookup100k_PeerUnorderedMap(benchmark::State& s) { dictLookupUnorderedMap(s, 100000); }
BENCHMARK(BM_DictLookup1k_Ours);
BENCHMARK(BM_DictLookup1k_PeerStdMap);
BENCHMARK(BM_DictLookup1k_PeerSortedVector);
BENCHMARK(BM_DictLookup1k_PeerUnorderedMap);
BENCHMARK(BM_DictLookup100k_Ours);
BENCHMARK(BM_DictLookup100k_PeerStdMap);
BENCHMARK(BM_DictLookup100k_PeerSortedVector);
BENCHMARK(BM_DictLookup100k_PeerUnorderedMap);

// Filling a new dictionary with n distinct keys, destroying it included. The scaling case reports
// the time per entry, which must stay flat from 1k to 1M entries.
void dictInsertOurs(benchmark::State& state, std::size_t nCount)
{
  const Keys& k = keys(nCount);
  const KvRxObjectPtr value = newValue();
  for (auto _ : state) {
    // Created and destroyed within the iteration, so each pass starts from an empty dictionary and
    // includes freeing all its entries.
    KvSmartPtr<KvRxDictionary> dict = kvrxNewRxDictionary(KvRxDictionaryVariant::kCaseInsensitive);
    for (const KvString& key : k.stored)
      dict->setAt(key, value.get());
    benchmark::DoNotOptimize(dict.get());
  }
  // Counts entries, not fills, so the item rate can be compared between sizes.
  state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(nCount));
}

void dictInsertStdMap(benchmark::State& state, std::size_t nCount)
{
  const Keys& k = keys(nCount);
  const KvRxObjectPtr value = newValue();
  for (auto _ : state) {
    std::map<KvString, KvRxObjectPtr, LessNoCase> map;
    for (const KvString& key : k.stored)
      map.emplace(key, value);
    // Lets the map's address escape, so the compiler must assume that its contents are used.
    benchmark::DoNotOptimize(&map);
  }
  state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(nCount));
}

void dictInsertUnorderedMap(benchmark::State& state, std::size_t nCount)
{
  const Keys& k = keys(nCount);
  const KvRxObjectPtr value = newValue();
  for (auto _ : state) {
    std::unordered_map<KvString, KvRxObjectPtr, HashNoCase, EqualNoCase> map;
    for (const KvString& key : k.stored)
      map.emplace(key, value);
    benchmark::DoNotOptimize(&map);
  }
  state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(nCount));
}

void BM_DictInsert1M_Ours(benchmark::State& s) { dictInsertOurs(s, 1000000); }
void BM_DictInsert1M_PeerStdMap(benchmark::State& s) { dictInsertStdMap(s, 1000000); }
void BM_DictInsert1M_PeerUnorderedMap(benchmark::State& s) { dictInsertUnorderedMap(s, 1000000); }
BENCHMARK(BM_DictInsert1M_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DictInsert1M_PeerStdMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DictInsert1M_PeerUnorderedMap)->Unit(benchmark::kMillisecond);

// range(0) is the number given by Arg in the registration.
void BM_DictInsertScaling_Ours(benchmark::State& s) { dictInsertOurs(s, std::size_t(s.range(0))); }
void BM_DictInsertScaling_PeerUnorderedMap(benchmark::State& s) { dictInsertUnorderedMap(s, std::size_t(s.range(0))); }
BENCHMARK(BM_DictInsertScaling_Ours)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DictInsertScaling_PeerUnorderedMap)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);

// getAt(id) of a 100k dictionary against indexing a vector of the same smart pointers.
void BM_DictIdLookup100k_Ours(benchmark::State& state)
{
  const Keys& k = keys(100000);
  KvSmartPtr<KvRxDictionary> dict = kvrxNewRxDictionary(KvRxDictionaryVariant::kCaseInsensitive);
  const KvRxObjectPtr value = newValue();
  for (const KvString& key : k.stored)
    dict->setAt(key, value.get());
  std::uint32_t nId = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(dict->getAt(nId));
    // 7919 shares no factor with 100000, so the steps reach each id from 0 to 99999 once before
    // repeating, in scattered order: 0, 7919, 15838, and after 95028 it wraps to 2947.
    nId = (nId + 7919) % 100000;
  }
}
BENCHMARK(BM_DictIdLookup100k_Ours);

void BM_DictIdLookup100k_PeerStdVector(benchmark::State& state)
{
  const KvRxObjectPtr value = newValue();
  const std::vector<KvRxObjectPtr> values(100000, value);
  std::uint32_t nId = 0;
  for (auto _ : state) {
    // The range test and the copy of the smart pointer are both part of the timed work. The ids
    // stay below 100000, so the empty pointer is not returned here.
    benchmark::DoNotOptimize(nId < values.size() ? values[nId] : KvRxObjectPtr());
    nId = (nId + 7919) % 100000;
  }
}
BENCHMARK(BM_DictIdLookup100k_PeerStdVector);

}  // namespace
