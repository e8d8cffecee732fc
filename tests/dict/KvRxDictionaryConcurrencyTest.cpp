// The synchronised dictionary on several threads: its iterators hold its lock, and concurrent
// operations leave it consistent. Every wait is bounded.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "dict/KvRxDictionary.h"
#include "dict/KvRxDictionaryFactory.h"
#include "rx/KvRxObjectImpl.h"

namespace {

using namespace std::chrono_literals;

class Value : public KvRxObject {};

// detach() gives up the smart pointer's reference and kKvRxObjAttach takes it over without adding
// one, so the object comes back with a count of 1. Attaching without detach() would release that
// one reference twice.
KvRxObjectPtr newValue() { return KvRxObjectPtr(KvRxObjectImpl<Value>::createObject().detach(), kKvRxObjAttach); }

// Gives each thread its own range of keys, which stay distinct while i is below 100000: thread 2
// with i = 7 gives "key200007".
KvString keyOf(int nThread, int i)
{
  std::u16string text = u"key";
  for (char c : std::to_string(nThread * 100000 + i))
    text += char16_t(c);
  return KvString(text.c_str());
}

}  // namespace

TEST(KvRxDictionaryConcurrency, IteratorBlocksOtherThreadsUntilReleased)
{
  KvSmartPtr<KvRxDictionary> dict = kvrxNewRxDictionary(KvRxDictionaryVariant::kSynchronised);
  KvRxObjectPtr value = newValue();
  dict->setAt(KvString(u"entry"), value.get());

  KvSmartPtr<KvRxDictionaryIterator> it = dict->createIterator(KvRx::kByKey);
  EXPECT_EQ(dict->getAt(KvString(u"entry")), value);  // the holder may still call the dictionary

  std::atomic<bool> bStarted{false};
  // std::launch::async forces a second thread. A deferred task would run in this one, which holds
  // the lock and may pass it.
  std::future<KvRxObjectPtr> lookup = std::async(std::launch::async, [&] {
    bStarted = true;
    return dict->getAt(KvString(u"entry"));
  });
  // Wait until the task runs, so that the 200 ms below are spent in getAt and not on starting the
  // thread.
  while (!bStarted)
    std::this_thread::yield();
  EXPECT_EQ(lookup.wait_for(200ms), std::future_status::timeout) << "getAt went past a held iterator";

  // This is the only reference to the iterator, so the lock goes here. It must go before
  // lookup.get(), which has no time limit.
  it = nullptr;
  ASSERT_EQ(lookup.wait_for(30s), std::future_status::ready) << "getAt still waits after the iterator went";
  EXPECT_EQ(lookup.get(), value);
}

TEST(KvRxDictionaryConcurrency, NumItemsDoesNotWaitForAHeldIterator)
{
  KvSmartPtr<KvRxDictionary> dict = kvrxNewRxDictionary(KvRxDictionaryVariant::kSynchronised);
  KvRxObjectPtr value = newValue();
  dict->setAt(KvString(u"a"), value.get());
  dict->setAt(KvString(u"b"), value.get());
  dict->remove(KvString(u"a"));
  dict->setAt(KvString(u"c"), value.get());

  KvSmartPtr<KvRxDictionaryIterator> it = dict->createIterator(KvRx::kByKey);
  std::future<std::uint32_t> count = std::async(std::launch::async, [&] { return dict->numItems(); });
  const std::future_status status = count.wait_for(30s);
  it = nullptr;  // lets a waiting numItems finish, so that a failure still ends
  EXPECT_EQ(status, std::future_status::ready) << "numItems waited for the iterator's holder";
  EXPECT_EQ(count.get(), 2u);
}

TEST(KvRxDictionaryConcurrency, ConcurrentChangesStayConsistent)
{
  KvSmartPtr<KvRxDictionary> dict = kvrxNewRxDictionary(KvRxDictionaryVariant::kSynchronised);
  constexpr int kThreads = 4;
  constexpr int kKeys = 300;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&dict, t] {
      KvRxObjectPtr value = newValue();
      for (int i = 0; i < kKeys; ++i) {
        std::uint32_t nId = 0;
        dict->setAt(keyOf(t, i), value.get(), &nId);
        // Other threads may add and remove meanwhile, but this id belongs to our entry until we
        // remove it ourselves, so both lookups by id must agree.
        ASSERT_EQ(dict->getAt(nId), value);
        ASSERT_EQ(dict->keyOf(nId), keyOf(t, i));
        if (i % 3 == 0) {
          ASSERT_EQ(dict->remove(keyOf(t, i)), value);
        }
        if (i % 50 == 0) {
          // Nobody changes the dictionary while we hold an iterator.
          KvSmartPtr<KvRxDictionaryIterator> it = dict->createIterator(KvRx::kByKey);
          // Walk and numItems agree only because no entry here holds null: a walk passes over such
          // entries, the count includes them.
          std::uint32_t nSeen = 0;
          for (; !it->done(); it->next())
            ++nSeen;
          ASSERT_EQ(nSeen, dict->numItems());
        }
      }
    });
  }
  // A reader of the count meanwhile, without the lock: it must never see a change half made (a
  // count beyond what the writers can have stored, which a torn or racing read would give).
  std::atomic<bool> bWritersDone{false};
  std::thread reader([&] {
    std::uint32_t nMax = 0;
    while (!bWritersDone)
      nMax = std::max(nMax, dict->numItems());
    EXPECT_LE(nMax, std::uint32_t(kThreads * kKeys));
  });
  for (std::thread& thread : threads)
    thread.join();
  // Set after the writers are joined and before reader.join(), which would otherwise never return.
  bWritersDone = true;
  reader.join();
  // i % 3 == 0 removes 100 of each thread's 300 keys, which leaves 4 * 200 = 800. The formula is
  // exact because 300 divides by 3.
  EXPECT_EQ(dict->numItems(), std::uint32_t(kThreads * (kKeys - kKeys / 3)));
  for (int t = 0; t < kThreads; ++t) {
    for (int i = 0; i < kKeys; ++i)
      EXPECT_EQ(dict->has(keyOf(t, i)), i % 3 != 0);
  }
}
