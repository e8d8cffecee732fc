// Copies that share one header are copied, read and destroyed on several threads at once.
#include "text/KvString.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "rx/KvRxObjectImpl.h"

namespace {

TEST(KvStringConcurrency, SharedHeaderAcrossThreads)
{
  const KvString original(u"shared between threads");
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&original, t] {
      for (int i = 0; i < 20000; ++i) {
        KvString copy(original);
        KvString other;
        other = copy;
        ASSERT_EQ(other.getLength(), 22);
        if ((i + t) % 97 == 0) {
          other.setAt(0, u'S');  // a private copy; the others must not see it
          ASSERT_EQ(copy[0], u's');
        }
      }
    });
  }
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(original.c_str()[0], u's');
  // Every copy is gone again: only the original holds the header.
  EXPECT_EQ((*reinterpret_cast<const KvStringData* const*>(&original))->refCount.load(), 1);
}

class Counted : public KvRxObject {
 public:
  explicit Counted(std::atomic<int>* pDestroyed) : m_pDestroyed(pDestroyed) {}
  ~Counted() override { m_pDestroyed->fetch_add(1); }

 private:
  std::atomic<int>* m_pDestroyed;
};

TEST(KvRxObjectConcurrency, CountReachesZeroExactlyOnce)
{
  std::atomic<int> destroyed{0};
  for (int round = 0; round < 50; ++round) {
    KvSmartPtr<Counted> object = KvRxObjectImpl<Counted>::createObject(&destroyed);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
      threads.emplace_back([object] {  // each thread holds its own reference
        for (int i = 0; i < 2000; ++i) {
          KvSmartPtr<Counted> copy(object);
          KvRxObjectPtr any(copy);
        }
      });
    }
    object.release();
    for (std::thread& thread : threads)
      thread.join();
    ASSERT_EQ(destroyed.load(), round + 1);
  }
}

}  // namespace
