// The object model's hot paths against the operations they are built from.
#include <benchmark/benchmark.h>

#include <atomic>

#include "rx/KvRxClassMembers.h"
#include "rx/KvRxObjectImpl.h"

// A five-deep hierarchy whose members come from the macros, as every class of the library's do.
namespace objectbench {

class Level1 : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(Level1);
};
class Level2 : public Level1 {
  KV_RX_DECLARE_MEMBERS(Level2);
};
class Level3 : public Level2 {
  KV_RX_DECLARE_MEMBERS(Level3);
};
class Level4 : public Level3 {
  KV_RX_DECLARE_MEMBERS(Level4);
};
class Level5 : public Level4 {
  KV_RX_DECLARE_MEMBERS(Level5);
};

KV_RX_DEFINE_ABSTRACT(Level1, KvRxObject, "BenchLevel1");
KV_RX_DEFINE_ABSTRACT(Level2, Level1, "BenchLevel2");
KV_RX_DEFINE_ABSTRACT(Level3, Level2, "BenchLevel3");
KV_RX_DEFINE_ABSTRACT(Level4, Level3, "BenchLevel4");
KV_RX_DEFINE_CONCRETE(Level5, Level4, "BenchLevel5");

}  // namespace objectbench

namespace {

using namespace objectbench;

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

// isKindOf of the deepest object for the top class: queryX passes five levels, each a comparison
// and a look at the (empty) extension list, then counts the object up and down once.
void BM_IsKindOf5_Ours(benchmark::State& state)
{
  Level1::rxInit();
  Level2::rxInit();
  Level3::rxInit();
  Level4::rxInit();
  Level5::rxInit();
  {
    KvSmartPtr<Level5> object = Level5::createObject();
    const KvRxObject* pObject = object.get();
    const KvRxClass* pTop = Level1::desc();
    for (auto _ : state) {
      bool isKind = pObject->isKindOf(pTop);
      benchmark::DoNotOptimize(isKind);
    }
  }
  Level5::rxUninit();
  Level4::rxUninit();
  Level3::rxUninit();
  Level2::rxUninit();
  Level1::rxUninit();
}

// The same question asked of the compiler's run-time type information.
void BM_IsKindOf5_PeerDynamicCast(benchmark::State& state)
{
  KvSmartPtr<Level5> object = KvRxObjectImpl<Level5>::createObject();
  const KvRxObject* pObject = object.get();
  benchmark::DoNotOptimize(pObject);
  for (auto _ : state) {
    bool isKind = dynamic_cast<const Level1*>(pObject) != nullptr;
    benchmark::DoNotOptimize(isKind);
  }
}
BENCHMARK(BM_IsKindOf5_Ours);
BENCHMARK(BM_IsKindOf5_PeerDynamicCast);

}  // namespace
