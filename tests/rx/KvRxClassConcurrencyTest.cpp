// Lookups in the class dictionary on some threads while others register and unregister classes.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "QxClassDictionaryScope.h"
#include "rx/KvRxClass.h"
#include "rx/KvRxClassMembers.h"

namespace rxconcurrency {

class Stable : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(Stable);
};
KV_RX_DEFINE_CONCRETE(Stable, KvRxObject, "StableClass");

}  // namespace rxconcurrency

namespace {

using rxconcurrency::Stable;

KvString numbered(const char* pPrefix, int nThread, int n)
{
  const std::string text = pPrefix + std::to_string(nThread) + "_" + std::to_string(n);
  return KvString(std::u16string(text.begin(), text.end()).c_str());
}

constexpr int kRounds = 300;

TEST(KvRxClassConcurrency, LookupsDuringRegistration)
{
  qxtest::ClassDictionaryScope runtime;
  KvRxDictionary* pClasses = runtime.classDictionary();
  Stable::rxInit();
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;

  // Registrars: each registers its own names, finds them, and unregisters them again. Two of them
  // also fight over one shared name: each delete removes only the deleting thread's own entry.
  for (int t = 0; t < 3; ++t) {
    threads.emplace_back([&, t] {
      for (int n = 0; n < kRounds; ++n) {
        KvRxClass* pOwn = newKvRxClass(numbered("Own", t, n), Stable::desc(), &Stable::pseudoConstructor);
        KvRxClass* pShared = t < 2 ? newKvRxClass(KvString(u"Shared"), KvRxObject::desc()) : nullptr;
        if (pClasses->getAt(numbered("OWN", t, n)) != pOwn || !pOwn->isDerivedFrom(Stable::desc()))
          ++failures;
        deleteKvRxClass(pShared);
        deleteKvRxClass(pOwn);
      }
    });
  }
  // Readers: create objects by class name and ask them what they are.
  for (int t = 0; t < 3; ++t) {
    threads.emplace_back([&] {
      for (int n = 0; n < kRounds * 2; ++n) {
        KvSmartPtr<KvRxClass> pClass = KvRxClass::cast(pClasses->getAt(KvString(u"stableCLASS")).get());
        KvRxObjectPtr object = pClass.isNull() ? KvRxObjectPtr() : pClass->create();
        if (object.isNull() || !object->isKindOf(Stable::desc()) || object->isA() != Stable::desc())
          ++failures;
      }
    });
  }
  for (std::thread& thread : threads)
    thread.join();

  EXPECT_EQ(failures.load(), 0);
  // Every registration was undone; only the stable class is left.
  EXPECT_EQ(pClasses->numItems(), 1u);
  EXPECT_FALSE(pClasses->has(KvString(u"Shared")));
  EXPECT_EQ(Stable::desc()->numRefs(), 2);
  Stable::rxUninit();
}

}  // namespace
