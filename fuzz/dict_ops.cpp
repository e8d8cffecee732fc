// Random sequences of dictionary operations on each of the three variants, checked after every
// step against a plain model (tests/support/QxDictModel.h): ids and the free list, key lookups,
// the three iteration orders, and an iterator in key order kept across changes.
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "FuzzInput.h"
#include "QxDictModel.h"
#include "dict/KvRxDictionaryFactory.h"
#include "error/KvError.h"
#include "rx/KvRxObjectImpl.h"

namespace {

class Value : public KvRxObject {};

void check(bool condition)
{
  if (!condition)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
  qxfuzz::FuzzInput in(pData, nSize);
  const KvRxDictionaryVariant variant = static_cast<KvRxDictionaryVariant>(in.below(3));
  KvSmartPtr<KvRxDictionary> dict = kvrxNewRxDictionary(variant);
  qxtest::DictModel model(variant == KvRxDictionaryVariant::kCaseSensitive);
  std::vector<KvRxObjectPtr> values(4);
  for (std::size_t i = 1; i < values.size(); ++i)
    values[i] = KvRxObjectPtr(KvRxObjectImpl<Value>::createObject().detach(), kKvRxObjAttach);

  // An iterator in key order that lives across changes: it must never yield one entry (id and
  // key) twice, and must yield every entry that exists, unchanged, from its creation to its end.
  KvSmartPtr<KvRxDictionaryIterator> walker;
  std::set<std::pair<std::uint32_t, std::u16string>> visited;
  std::set<std::uint32_t> stable;  // ids present and unchanged since the walk began

  for (int step = 0; step < 64 && !in.empty(); ++step) {
    const std::u16string text = in.text(4);
    const KvString key(text.data(), int(text.size()));
    KvRxObject* pValue = values[in.below(4)].get();
    const std::uint32_t nId = in.below(std::uint32_t(model.entries().size()) + 2);
    bool bChanged = true;
    switch (in.below(7)) {
      case 0: {
        std::uint32_t nGot = 0, nWant = 0;
        check(dict->setAt(key, pValue, &nGot).get() == model.setAt(key, pValue, nWant));
        check(nGot == nWant);
        break;
      }
      case 1: {
        const KvRxObject* pWant = nullptr;
        if (model.setAt(nId, pValue, pWant)) {
          check(dict->setAt(nId, pValue).get() == pWant);
        } else {
          try {
            dict->setAt(nId, pValue);
            check(false);
          } catch (const KvError& e) {
            check(e.code() == eKeyNotFound);
          }
        }
        break;
      }
      case 2: check(dict->remove(key).get() == model.remove(key)); break;
      case 3: check(dict->remove(nId).get() == model.remove(nId)); break;
      case 4: check(dict->setKeyAt(nId, key) == model.setKeyAt(nId, key)); break;
      case 5:
        bChanged = false;
        if (walker.isNull()) {
          walker = dict->createIterator(KvRx::kByKey);
          visited.clear();
          stable.clear();
          for (std::uint32_t id : model.expectedOrder(KvRx::kById))
            stable.insert(id);
        }
        break;
      case 6:
        bChanged = false;
        if (!walker.isNull()) {
          if (!walker->done()) {
            const KvString current = walker->key();
            check(visited.emplace(walker->id(), std::u16string(current.c_str(), std::size_t(current.getLength())))
                      .second);
            walker->next();
          } else {
            for (std::uint32_t id : stable) {
              const KvString& stableKey = model.entries()[id].key;
              check(visited.count({id, std::u16string(stableKey.c_str(), std::size_t(stableKey.getLength()))}) == 1);
            }
            walker = nullptr;
          }
        }
        break;
    }
    if (bChanged && !walker.isNull()) {
      // The entries the operation may have touched (by id or by key) are no longer held to the
      // promise; nor, of course, those that are gone.
      std::set<std::uint32_t> now;
      for (std::uint32_t id : model.expectedOrder(KvRx::kById))
        now.insert(id);
      std::set<std::uint32_t> kept;
      for (std::uint32_t id : stable) {
        if (now.count(id) == 1 && id != nId && id != model.find(key))
          kept.insert(id);
      }
      stable.swap(kept);
    }
    check(model.check(*dict, [](const char*) {}));
  }
  return 0;
}
