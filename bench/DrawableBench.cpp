// A drawable's worldDraw through the overrule dispatch, against calling the drawable's own
// implementation with one virtual call: overruling off, on without overrules for the class, and
// through a chain of three overrules that each pass the call on.
#include <benchmark/benchmark.h>

#include "QxBenchRuntime.h"

#include "dict/KvRxDictionary.h"
#include "gi/KvGiDrawable.h"
#include "gi/KvGiDrawableOverrule.h"
#include "rx/KvRxInitialize.h"
#include "rx/KvRxObjectImpl.h"

namespace drawablebench {

// Where the drawable's geometry goes: one virtual call per primitive, as into a renderer's sink.
class Sink {
 public:
  virtual ~Sink() = default;
  virtual void polyline(int nPoints, const KvGePoint3d* pPoints)
  {
    for (int i = 0; i < nPoints; ++i)
      m_sum += pPoints[i].x + pPoints[i].y;
  }
  double m_sum = 0.0;
};

// A drawable that emits one four-point polyline. directWorldDraw is the same work reached by one
// virtual call, as a drawable interface without overrules would have it.
class Square : public KvGiDrawable {
  KV_RX_DECLARE_MEMBERS(Square);
  bool isPersistent() const override { return false; }
  KvDbStub* id() const override { return nullptr; }
  void setGsNode(KvGsCache*) override {}
  KvGsCache* gsNode() const override { return nullptr; }
  virtual bool directWorldDraw(KvGiWorldDraw* pWorldDraw) const { return draw(pWorldDraw); }

  Sink* m_pSink = nullptr;

 protected:
  std::uint32_t subSetAttributes(KvGiDrawableTraits*) const override { return 0; }
  bool subWorldDraw(KvGiWorldDraw* pWorldDraw) const override { return draw(pWorldDraw); }
  void subViewportDraw(KvGiViewportDraw*) const override {}

 private:
  bool draw(KvGiWorldDraw*) const
  {
    m_pSink->polyline(4, m_points);
    return true;
  }
  KvGePoint3d m_points[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
};
KV_RX_DEFINE_ABSTRACT(Square, KvGiDrawable, "BenchSquare");

class PassOn : public KvGiDrawableOverrule {
 public:
  bool appliesTo(const KvRxObject*) const override { return true; }
  bool worldDraw(const KvGiDrawable* pDrawable, KvGiWorldDraw* pWorldDraw) override
  {
    return KvGiDrawableOverrule::worldDraw(pDrawable, pWorldDraw);
  }
};

}  // namespace drawablebench

namespace {

using namespace drawablebench;

// The runtime (with the overrule and drawable classes) and the bench's own class, for one case.
class Registrations {
 public:
  Registrations() { Square::rxInit(); }
  ~Registrations()
  {
    KvRxOverrule::setIsOverruling(false);
    Square::rxUninit();
  }

 private:
  qxbench::BenchRuntime m_runtime;
};

void runWorldDraw(benchmark::State& state, bool bOverruling, int nOverrules)
{
  Registrations registrations;
  Sink sink;
  KvStaticRxObject<Square> square;
  square.m_pSink = &sink;
  KvStaticRxObject<PassOn> overrules[3];
  for (int i = 0; i < nOverrules; ++i) {
    if (KvRxOverrule::addOverrule(Square::desc(), &overrules[i], true) != eOk)
      state.SkipWithError("addOverrule refused");
  }
  KvRxOverrule::setIsOverruling(bOverruling);
  const KvGiDrawable* pDrawable = &square;
  benchmark::DoNotOptimize(pDrawable);
  for (auto _ : state)
    benchmark::DoNotOptimize(pDrawable->worldDraw(nullptr));
  benchmark::DoNotOptimize(sink.m_sum);
  for (int i = 0; i < nOverrules; ++i)
    (void)KvRxOverrule::removeOverrule(Square::desc(), &overrules[i]);  // registered above
}

void BM_WorldDrawOverruleOff_Ours(benchmark::State& state) { runWorldDraw(state, false, 0); }
void BM_WorldDrawOverruleOnEmpty_Ours(benchmark::State& state) { runWorldDraw(state, true, 0); }
void BM_WorldDrawOverruleChain3_Ours(benchmark::State& state) { runWorldDraw(state, true, 3); }

// The same work through one virtual call of the drawable's.
void BM_WorldDraw_PeerDirectCall(benchmark::State& state)
{
  Sink sink;
  KvStaticRxObject<Square> square;
  square.m_pSink = &sink;
  const Square* pSquare = &square;
  benchmark::DoNotOptimize(pSquare);
  for (auto _ : state)
    benchmark::DoNotOptimize(pSquare->directWorldDraw(nullptr));
  benchmark::DoNotOptimize(sink.m_sum);
}

BENCHMARK(BM_WorldDrawOverruleOff_Ours);
BENCHMARK(BM_WorldDraw_PeerDirectCall)->Name("BM_WorldDrawOverruleOff_PeerDirectCall");
BENCHMARK(BM_WorldDrawOverruleOnEmpty_Ours);
BENCHMARK(BM_WorldDraw_PeerDirectCall)->Name("BM_WorldDrawOverruleOnEmpty_PeerDirectCall");
BENCHMARK(BM_WorldDrawOverruleChain3_Ours);
BENCHMARK(BM_WorldDraw_PeerDirectCall)->Name("BM_WorldDrawOverruleChain3_PeerDirectCall");

}  // namespace
