// The object model's hot paths against the operations they are built from.
#include <benchmark/benchmark.h>

#include <atomic>

#include "rx/KvRxObjectImpl.h"

namespace {

class Plain : public KvRxObject {};

// queryX of the object's own class: one comparison and one atomic increment (plus the release
// that gives the reference back).
void BM_QueryXOwnClass_Ours(benchmark::State& state)
{
  KvSmartPtr<Plain> object = KvRxObjectImpl<Plain>::createObject();
  const KvRxObject* pObject = object.get();
  for (auto _ : state) {
    KvRxObject* p = pObject->queryX(KvRxObject::desc());
    benchmark::DoNotOptimize(p);
    p->release();
  }
}

void BM_QueryXOwnClass_PeerAtomicIncrement(benchmark::State& state)
{
  std::atomic<int> count{1};
  for (auto _ : state) {
    count.fetch_add(1, std::memory_order_relaxed);
    benchmark::DoNotOptimize(count);
  }
}
BENCHMARK(BM_QueryXOwnClass_Ours);
BENCHMARK(BM_QueryXOwnClass_PeerAtomicIncrement);

}  // namespace
