// Stress: many threads on the shared parts of the library at once. Bounded in count (a few
// thousand rounds per thread) so the suite stays fast under ThreadSanitizer; each test checks an
// exact invariant at the end, not just the absence of a crash.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "QxTestHost.h"
#include "dict/KvRxDictionary.h"
#include "dict/KvRxDictionaryFactory.h"
#include "dict/KvRxDictionaryIterator.h"
#include "rx/KvArray.h"
#include "rx/KvRxObjectImpl.h"
#include "text/KvAnsiString.h"
#include "text/KvCharMapper.h"
#include "text/KvString.h"
#include "variant/KvVariant.h"

namespace {

constexpr int kThreads = 8;

template <class F>
void onThreads(F body)
{
  std::vector<std::thread> threads;
  std::atomic<bool> go{false};
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      while (!go.load(std::memory_order_acquire)) {}
      body(t);
    });
  }
  go.store(true, std::memory_order_release);
  for (std::thread& thread : threads)
    thread.join();
}

// Counts its destructions, so a test can see that the last release happened exactly once.
std::atomic<int> g_destroyed{0};
class Tracked : public KvRxObject {
 public:
  ~Tracked() override { g_destroyed.fetch_add(1); }
};

TEST(Stress, StringsArraysVariantsAndObjectsSharedByEightThreads)
{
  const KvString shared(u"a text that every thread copies, edits privately and drops");
  const KvVariant sharedVariant(shared);
  KvArray<KvString> sharedArray;
  for (int i = 0; i < 16; ++i)
    sharedArray.append(shared);
  g_destroyed = 0;
  KvRxObjectPtr object(new KvRxObjectImpl<Tracked>(), kKvRxObjAttach);
  std::vector<KvRxObjectPtr> handed(kThreads, object);
  object = nullptr;

  onThreads([&](int t) {
    KvRxObjectPtr mine = handed[static_cast<std::size_t>(t)];
    handed[static_cast<std::size_t>(t)] = nullptr;
    for (int round = 0; round < 3000; ++round) {
      KvString copy = shared;
      copy += static_cast<KvChar>(u'0' + t);  // private from here on
      ASSERT_EQ(copy.getLength(), shared.getLength() + 1);
      KvArray<KvString> array = sharedArray;
      array.setAt(static_cast<unsigned>(round % 16), copy);  // copy-on-write of the shared buffer
      ASSERT_EQ(array[static_cast<unsigned>(round % 16)], copy);
      KvVariant variant = sharedVariant;  // shares the string's data
      variant.setString(variant.getString() + copy);
      ASSERT_EQ(variant.getString().getLength(), 2 * shared.getLength() + 1);
      KvRxObjectPtr more = mine;
    }
  });

  EXPECT_EQ(g_destroyed.load(), 1);  // the last of nine owners released it, once
  for (unsigned i = 0; i < 16; ++i)
    EXPECT_EQ(sharedArray[i], shared);  // no thread's edit reached the shared buffer
  EXPECT_EQ(sharedVariant.getString(), shared);
}

TEST(Stress, SynchronisedDictionaryUnderConcurrentChangeAndIteration)
{
  KvSmartPtr<KvRxDictionary> dict = kvrxNewRxDictionary(KvRxDictionaryVariant::kSynchronised);
  KvRxObjectPtr value(new KvRxObjectImpl<Tracked>(), kKvRxObjAttach);
  std::atomic<bool> writing{true};

  std::thread reader([&] {
    while (writing.load()) {
      std::uint32_t seen = 0;
      for (KvSmartPtr<KvRxDictionaryIterator> it = dict->createIterator(); !it->done(); it->next())
        seen += it->object() != nullptr ? 1 : 0;
      ASSERT_LE(seen, 8u * 300u);
      // The iterator holds the dictionary's lock for its life: give the writers their turn.
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  onThreads([&](int t) {
    // Each thread owns its keys, so the final content is known exactly.
    for (int round = 0; round < 600; ++round) {
      KvString key;
      key.format(u"t%d-k%d", t, round % 300);
      if (round < 300) {
        dict->setAt(key, value.get());
      } else if (round % 2 == 0) {
        dict->remove(key);
      } else {
        ASSERT_TRUE(dict->has(key));
        ASSERT_EQ(dict->getAt(key).get(), value.get());
      }
    }
  });
  writing = false;
  reader.join();

  // Every thread removed its even-numbered keys of 300..599, i.e. keys 0, 2, ... 298.
  EXPECT_EQ(dict->numItems(), static_cast<std::uint32_t>(kThreads * 150));
  std::uint32_t counted = 0;
  for (KvSmartPtr<KvRxDictionaryIterator> it = dict->createIterator(); !it->done(); it->next())
    ++counted;
  EXPECT_EQ(counted, static_cast<std::uint32_t>(kThreads * 150));
}

TEST(Stress, ConversionsWhileBigFontsAreAddedAndTheMapFileChanges)
{
  qxtest::RuntimeScope runtime;  // the map file is opened through the host services
  const KvString mapFile(u"" QX_TEXT_TEST_DATA "/test.charmap");
  std::atomic<bool> converting{true};
  std::thread changer([&] {
    for (int round = 0; converting.load(); ++round) {
      KvString font;
      font.format(u"stress%d.shx", round % 50);
      KvCharMapper::addBigFontWithIndex(font, 1 + round % 5);
      if (round % 10 == 0)
        (void)KvCharMapper::initialize(mapFile);  // the race is under test, not the result
    }
  });
  onThreads([&](int t) {
    const KvChar text[] = u"Gr\u00FC\u00DFe \u65E5\u672C \u20AC \u0416";
    const KvCodePageId ids[] = {CP_ANSI_1252, CP_ANSI_932, CP_ANSI_1251, CP_ANSI_936};
    for (int round = 0; round < 400; ++round) {
      const KvCodePageId id = ids[(t + round) % 4];
      KvCharMapper::ByteArray bytes;
      KvCharMapper::CharArray back;
      const int n = KvCharMapper::wideCharToMultiByte(id, text, 12, bytes);
      KvCharMapper::multiByteToWideChar(id, bytes.getPtr(), n, back);
      // Escapes carry what a code page lacks, so every round trip gives the text back.
      ASSERT_EQ(std::u16string(back.getPtr()), std::u16string(text));
      KvCharMapper::getCpByBigFont(KvString(u"stress7.shx"));
    }
  });
  converting = false;
  changer.join();
}

TEST(Stress, CopiesOfANarrowOnlyStringAreReadTogether)
{
  for (int round = 0; round < 200; ++round) {
    // Built from narrow text: the wide form does not exist until the first read, which all
    // threads make at once on their copies of one header.
    const KvString narrowOnly("caf\xE9 au lait, tr\xE8s chaud", CP_ANSI_1252);
    std::vector<KvString> copies(kThreads, narrowOnly);
    std::atomic<int> agreed{0};
    onThreads([&](int t) {
      const KvString& mine = copies[static_cast<std::size_t>(t)];
      if (mine.getLength() == 24 && mine == KvString(u"caf\u00E9 au lait, tr\u00E8s chaud") &&
          KvAnsiString(mine, CP_ANSI_1252) == "caf\xE9 au lait, tr\xE8s chaud")
        agreed.fetch_add(1);
    });
    ASSERT_EQ(agreed.load(), kThreads);
  }
}

}  // namespace
