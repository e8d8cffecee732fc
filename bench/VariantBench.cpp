// KvVariant against std::variant over the same element types (std::u16string for the wide string).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "variant/KvVariant.h"

namespace {

// The peer: one alternative per element type of KvVariant.
typedef std::variant<std::monostate, std::u16string, bool, std::int8_t, std::int16_t, std::int32_t, std::int64_t,
                     double, std::string, std::shared_ptr<void>>
    StdVariant;

// A text longer than the standard string's in-place buffer, as property texts usually are.
const std::u16string kText(32, u'x');

void BM_VariantSetGetInt_Ours(benchmark::State& state)
{
  KvVariant v;
  std::int32_t i = 0;
  for (auto _ : state) {
    v.setInt32(++i);
    benchmark::DoNotOptimize(v);
    benchmark::DoNotOptimize(v.getInt32());
  }
}
BENCHMARK(BM_VariantSetGetInt_Ours);

void BM_VariantSetGetInt_PeerStdVariant(benchmark::State& state)
{
  StdVariant v;
  std::int32_t i = 0;
  for (auto _ : state) {
    v = ++i;
    benchmark::DoNotOptimize(v);
    benchmark::DoNotOptimize(std::get<std::int32_t>(v));
  }
}
BENCHMARK(BM_VariantSetGetInt_PeerStdVariant);

void BM_VariantCopyString_Ours(benchmark::State& state)
{
  const KvVariant source(KvString(kText.c_str(), static_cast<int>(kText.size())));
  for (auto _ : state) {
    KvVariant copy(source);
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_VariantCopyString_Ours);

void BM_VariantCopyString_PeerStdVariant(benchmark::State& state)
{
  const StdVariant source(kText);
  for (auto _ : state) {
    StdVariant copy(source);
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_VariantCopyString_PeerStdVariant);

}  // namespace
