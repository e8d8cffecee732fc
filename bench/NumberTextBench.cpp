// kvStrToD and kvDToStr against glibc (strtod, snprintf in the "C" locale) and the standard
// library's std::from_chars / std::to_chars, on 10,000 random doubles of everyday magnitudes
// (about 1e-21 to 1e21, random sign and all 53 bits of mantissa). Each iteration converts all of
// them; items per second count single conversions.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "text/KvNumberText.h"

namespace {

constexpr int kCount = 10000;

// The list is built on the first call and shared afterwards. The benchmarks call this before their
// timed loops, so building it is not measured.
const std::vector<double>& randomDoubles()
{
  static const std::vector<double> values = [] {
    // A fixed seed gives every benchmark in the program the same numbers, which makes their times
    // comparable.
    std::mt19937_64 rng(20240613);
    std::uniform_real_distribution<double> mantissa(1.0, 2.0);
    // Both ends are included, so magnitudes run from 2^-70 to about 2^71. Zero, subnormals,
    // infinities and NaN do not occur; a mantissa of 1.5 with exponent 3 gives 12.
    std::uniform_int_distribution<int> exponent(-70, 70);
    std::vector<double> out;
    // The sign, mantissa and exponent are drawn within one expression whose operands C++ leaves
    // unordered, so another compiler may get other values from the same seed.
    for (int i = 0; i < kCount; ++i)
      out.push_back((rng() & 1 ? -1.0 : 1.0) * std::ldexp(mantissa(rng), exponent(rng)));
    return out;
  }();
  return values;
}

// The texts read: each double with 17 significant digits, which reads back exactly.
const std::vector<std::string>& randomTexts()
{
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> out;
    for (double value : randomDoubles()) {
      // The longest text here has a sign, 17 digits, a point and a four-character exponent, 23
      // characters before the terminator.
      char text[32];
      std::snprintf(text, sizeof text, "%.17g", value);
      out.emplace_back(text);
    }
    return out;
  }();
  return texts;
}

// Widening character by character is enough because the texts hold only ASCII digits, signs,
// points and the letter e.
const std::vector<std::u16string>& randomWideTexts()
{
  static const std::vector<std::u16string> texts = [] {
    std::vector<std::u16string> out;
    for (const std::string& text : randomTexts())
      out.emplace_back(text.begin(), text.end());
    return out;
  }();
  return texts;
}

// The reader is a template parameter, so the compiler can inline it and the harness adds no
// indirect call to a conversion.
template <class Read>
void readAll(benchmark::State& state, Read read)
{
  const std::vector<std::string>& texts = randomTexts();
  for (auto _ : state) {
    // Adding up the results makes each conversion count, so none can be dropped as unused; the
    // addition costs the same for every reader.
    double sum = 0;
    for (const std::string& text : texts)
      sum += read(text);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_StrToD_Ours(benchmark::State& state)
{
  readAll(state, [](const std::string& text) { return kvStrToD(text.c_str()); });
}
BENCHMARK(BM_StrToD_Ours);

void BM_StrToD_PeerGlibc(benchmark::State& state)
{
  readAll(state, [](const std::string& text) { return std::strtod(text.c_str(), nullptr); });
}
BENCHMARK(BM_StrToD_PeerGlibc);

void BM_StrToD_PeerStdCharconv(benchmark::State& state)
{
  readAll(state, [](const std::string& text) {
    // from_chars leaves the value alone when it fails, hence the defined start of 0. It takes the
    // length from the string, while the other two readers must find the terminator themselves.
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
  });
}
BENCHMARK(BM_StrToD_PeerStdCharconv);

// The KvChar form against the narrow peers: the wide text is rewritten before from_chars reads it.
void BM_StrToDWide_Ours(benchmark::State& state)
{
  // Fetched before the loop, so widening the texts is not part of the time.
  const std::vector<std::u16string>& texts = randomWideTexts();
  for (auto _ : state) {
    double sum = 0;
    for (const std::u16string& text : texts)
      sum += kvStrToD(text.c_str());
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_StrToDWide_Ours);

// std::from_chars has no char16_t form, so the narrow benchmark runs again under a name that pairs
// with the wide one.
void BM_StrToDWide_PeerStdCharconv(benchmark::State& state) { BM_StrToD_PeerStdCharconv(state); }
BENCHMARK(BM_StrToDWide_PeerStdCharconv);

template <class Write>
void writeAll(benchmark::State& state, Write write)
{
  const std::vector<double>& values = randomDoubles();
  // One buffer serves all formats. The writers receive only a pointer, for which sizeof would give
  // the pointer's size, so they repeat this size expression as their limit.
  char buffer[kvDToStrBufferSize(17)];
  for (auto _ : state) {
    for (double value : values) {
      write(buffer, value);
      // Each text is overwritten by the next one, so the buffer has to be marked as used after
      // every value and not once per pass.
      benchmark::DoNotOptimize(buffer);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

void writeOurs(benchmark::State& state, char format, int precision)
{
  writeAll(state, [=](char* buffer, double value) { kvDToStr(buffer, value, format, precision, 0); });
}

void writeGlibc(benchmark::State& state, const char* format)
{
  writeAll(state, [=](char* buffer, double value) { std::snprintf(buffer, kvDToStrBufferSize(17), format, value); });
}

void writeCharconv(benchmark::State& state, std::chars_format format, int precision)
{
  // to_chars writes no terminator but returns the end of the text, where the zero is put so that
  // the result is a C string like the others. The text must leave one byte of the buffer free for
  // it.
  writeAll(state, [=](char* buffer, double value) {
    *std::to_chars(buffer, buffer + kvDToStrBufferSize(17), value, format, precision).ptr = '\0';
  });
}

void BM_DToStrG17_Ours(benchmark::State& state) { writeOurs(state, 'g', 17); }
void BM_DToStrG17_PeerGlibc(benchmark::State& state) { writeGlibc(state, "%.17g"); }
void BM_DToStrG17_PeerStdCharconv(benchmark::State& state) { writeCharconv(state, std::chars_format::general, 17); }
void BM_DToStrE6_Ours(benchmark::State& state) { writeOurs(state, 'e', 6); }
void BM_DToStrE6_PeerGlibc(benchmark::State& state) { writeGlibc(state, "%.6e"); }
void BM_DToStrE6_PeerStdCharconv(benchmark::State& state) { writeCharconv(state, std::chars_format::scientific, 6); }
// Fixed notation varies most in length: values near 2^71 have 22 digits before the point, while
// those near 2^-70 come out as 0.000000 with a possible sign.
void BM_DToStrF6_Ours(benchmark::State& state) { writeOurs(state, 'f', 6); }
void BM_DToStrF6_PeerGlibc(benchmark::State& state) { writeGlibc(state, "%.6f"); }
void BM_DToStrF6_PeerStdCharconv(benchmark::State& state) { writeCharconv(state, std::chars_format::fixed, 6); }
BENCHMARK(BM_DToStrG17_Ours);
BENCHMARK(BM_DToStrG17_PeerGlibc);
BENCHMARK(BM_DToStrG17_PeerStdCharconv);
BENCHMARK(BM_DToStrE6_Ours);
BENCHMARK(BM_DToStrE6_PeerGlibc);
BENCHMARK(BM_DToStrE6_PeerStdCharconv);
BENCHMARK(BM_DToStrF6_Ours);
BENCHMARK(BM_DToStrF6_PeerGlibc);
BENCHMARK(BM_DToStrF6_PeerStdCharconv);

// The KvString form: the same digits, measured, then one string allocated for them.
void BM_DToStrG17String_Ours(benchmark::State& state)
{
  const std::vector<double>& values = randomDoubles();
  for (auto _ : state) {
    for (double value : values) {
      // The string is destroyed at the end of each turn, so giving it up is timed along with
      // making it.
      KvString text = kvDToStr(value, 'g', 17, 0);
      benchmark::DoNotOptimize(text);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_DToStrG17String_Ours);

}  // namespace
