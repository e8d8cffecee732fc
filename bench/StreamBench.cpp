// The memory stream against the standard containers a caller would otherwise use: writing 16 MiB
// in 1 KiB blocks (against std::vector appends), reading it back (against memcpy from one flat
// buffer), and seeking to scattered positions (against std::stringstream).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "stream/KvMemoryStream.h"

namespace {

// The total is an exact multiple of the block, 16384 blocks, so the loops that step by kBlock end
// precisely at kTotal and never need a shorter last block.
constexpr std::uint32_t kBlock = 1024;
constexpr std::uint64_t kTotal = 16u << 20;

const std::vector<std::uint8_t>& block()
{
  static const std::vector<std::uint8_t> data = [] {
    std::vector<std::uint8_t> bytes(kBlock);
    // The cast keeps the value modulo 256: i = 36 gives 255 and i = 37 gives 6. Since 7 is odd,
    // all 256 byte values occur before the pattern repeats.
    for (std::uint32_t i = 0; i < kBlock; ++i)
      bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return bytes;
  }();
  return data;
}

// The stream is handed back as the last write left it, so a reader has to rewind or seek before it
// reads.
KvSmartPtr<KvMemoryStream> filledStream(std::uint32_t pageSize)
{
  KvSmartPtr<KvMemoryStream> stream = KvMemoryStream::createNew(pageSize);
  for (std::uint64_t written = 0; written < kTotal; written += kBlock)
    stream->putBytes(block().data(), kBlock);
  return stream;
}

void writeStream(benchmark::State& state, std::uint32_t pageSize)
{
  for (auto _ : state) {
    // The stream is created, filled and let go within each iteration, so obtaining and giving back
    // its memory belongs to the measured time.
    KvSmartPtr<KvMemoryStream> stream = filledStream(pageSize);
    benchmark::DoNotOptimize(stream.get());
  }
  // The unsigned kTotal makes the product unsigned, hence the cast back to the signed type the
  // call takes.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kTotal));
}

// With 1 KiB pages a block is as large as a page; with 64 KiB pages 64 blocks fit into one, which
// shows what the page handling costs.
void BM_StreamWrite16MiBPages1KiB_Ours(benchmark::State& state) { writeStream(state, 1024); }
void BM_StreamWrite16MiBPages64KiB_Ours(benchmark::State& state) { writeStream(state, 65536); }

// No capacity is reserved, so the vector reallocates and moves its contents as it grows, and that
// is part of the figure.
void writeVector(benchmark::State& state)
{
  for (auto _ : state) {
    std::vector<std::uint8_t> bytes;
    for (std::uint64_t written = 0; written < kTotal; written += kBlock)
      bytes.insert(bytes.end(), block().begin(), block().end());
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kTotal));
}

// A vector has no page size, so both names run the same code and give each page size a peer of its
// own in the report.
void BM_StreamWrite16MiBPages1KiB_PeerVector(benchmark::State& state) { writeVector(state); }
void BM_StreamWrite16MiBPages64KiB_PeerVector(benchmark::State& state) { writeVector(state); }

void readStream(benchmark::State& state, std::uint32_t pageSize)
{
  KvSmartPtr<KvMemoryStream> stream = filledStream(pageSize);
  std::vector<std::uint8_t> out(kBlock);
  for (auto _ : state) {
    // Each pass reads to the end, so without going back to the start the next pass would find
    // nothing left to read.
    stream->rewind();
    for (std::uint64_t read = 0; read < kTotal; read += kBlock) {
      stream->getBytes(out.data(), kBlock);
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kTotal));
}

void BM_StreamRead16MiBPages1KiB_Ours(benchmark::State& state) { readStream(state, 1024); }
void BM_StreamRead16MiBPages64KiB_Ours(benchmark::State& state) { readStream(state, 65536); }

void readFlat(benchmark::State& state)
{
  // One contiguous buffer makes each read a single copy with no page to look up. The fill value
  // does not affect the cost.
  const std::vector<std::uint8_t> source(kTotal, 0x5A);
  std::vector<std::uint8_t> out(kBlock);
  for (auto _ : state) {
    for (std::uint64_t read = 0; read < kTotal; read += kBlock) {
      std::memcpy(out.data(), source.data() + read, kBlock);
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kTotal));
}

void BM_StreamRead16MiBPages1KiB_PeerMemcpy(benchmark::State& state) { readFlat(state); }
void BM_StreamRead16MiBPages64KiB_PeerMemcpy(benchmark::State& state) { readFlat(state); }

// Scattered positions, the same sequence for both sides: a linear congruential walk over 16 MiB.
std::vector<std::int64_t> seekTargets()
{
  std::vector<std::int64_t> targets(4096);
  std::uint64_t x = 12345;
  for (std::int64_t& target : targets) {
    x = x * 6364136223846793005ull + 1442695040888963407ull;
    // The low 20 bits are dropped because they repeat quickly in a generator modulo 2^64. The
    // remainder lies between 0 and 16777215, so each target is a byte that exists.
    target = static_cast<std::int64_t>((x >> 20) % kTotal);
  }
  return targets;
}

void BM_StreamSeekAndGetByte_Ours(benchmark::State& state)
{
  KvSmartPtr<KvMemoryStream> stream = filledStream(65536);
  const std::vector<std::int64_t> targets = seekTargets();
  for (auto _ : state) {
    for (std::int64_t target : targets) {
      // Seeking from the start makes each target independent of the position the previous getByte
      // left behind.
      stream->seek(target, KvDb::kSeekFromStart);
      benchmark::DoNotOptimize(stream->getByte());
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * targets.size()));
}

void BM_StreamSeekAndGetByte_PeerStringStream(benchmark::State& state)
{
  std::stringstream stream;
  // The length is passed explicitly, because the block contains zero bytes that would end a C
  // string.
  const std::string chunk(reinterpret_cast<const char*>(block().data()), kBlock);
  for (std::uint64_t written = 0; written < kTotal; written += kBlock)
    stream.write(chunk.data(), kBlock);
  const std::vector<std::int64_t> targets = seekTargets();
  for (auto _ : state) {
    for (std::int64_t target : targets) {
      // As no target lies past the last byte, get never hits the end and sets no failure state
      // that would make the later reads fail.
      stream.seekg(target);
      benchmark::DoNotOptimize(stream.get());
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * targets.size()));
}

// Each benchmark is registered just before its peer, so the two stand together in the report.
BENCHMARK(BM_StreamWrite16MiBPages1KiB_Ours);
BENCHMARK(BM_StreamWrite16MiBPages1KiB_PeerVector);
BENCHMARK(BM_StreamWrite16MiBPages64KiB_Ours);
BENCHMARK(BM_StreamWrite16MiBPages64KiB_PeerVector);
BENCHMARK(BM_StreamRead16MiBPages1KiB_Ours);
BENCHMARK(BM_StreamRead16MiBPages1KiB_PeerMemcpy);
BENCHMARK(BM_StreamRead16MiBPages64KiB_Ours);
BENCHMARK(BM_StreamRead16MiBPages64KiB_PeerMemcpy);
BENCHMARK(BM_StreamSeekAndGetByte_Ours);
BENCHMARK(BM_StreamSeekAndGetByte_PeerStringStream);

}  // namespace
