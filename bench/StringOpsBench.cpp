// String operations against std::u16string, the C library's formatting and ICU: searching,
// replacing, case mapping, comparison ignoring case (which sits under every case-insensitive
// dictionary lookup) and formatting.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <string>

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include "text/KvString.h"

namespace {

// A 256-character text with the needle only at its end, so the whole text is scanned.
std::u16string haystack()
{
  std::u16string text;
  // The filler is 8 characters long, so 31 rounds reach exactly 248 and the resize below changes
  // nothing. It contains no n, so the search meets no partial match before the needle at position
  // 248.
  while (text.size() < 248)
    text += u"abcdefg ";
  text.resize(248);
  return text + u"needle!!";
}
// Both sides get the needle as a terminated pointer, so finding its length is part of each search.
const KvChar kNeedle[] = u"needle!!";

void BM_FindSubstring_Ours(benchmark::State& state)
{
  const std::u16string text = haystack();
  const KvString s(text.c_str());
  for (auto _ : state)
    benchmark::DoNotOptimize(s.find(kNeedle));
}

void BM_FindSubstring_PeerStdU16String(benchmark::State& state)
{
  const std::u16string s = haystack();
  for (auto _ : state)
    benchmark::DoNotOptimize(s.find(kNeedle));
}
BENCHMARK(BM_FindSubstring_Ours);
BENCHMARK(BM_FindSubstring_PeerStdU16String);

// Replacing every "ab" of a 64-character path-like text by "xyz" (the text grows), starting each
// time from the same unchanged text.
const KvChar kReplaceSource[] = u"ab/cd/ab/ef/ab/gh/ab/ij/ab/kl/ab/mn/ab/op/ab/qr/ab/st/ab/uv/ab/w";

void BM_Replace_Ours(benchmark::State& state)
{
  const KvString source(kReplaceSource);
  for (auto _ : state) {
    // A fresh copy is needed because no "ab" is left after a replacement. The peer makes the same
    // copy, so its cost falls on both sides. Eleven matches grow the text from 64 to 75
    // characters.
    KvString s(source);
    benchmark::DoNotOptimize(s.replace(u"ab", u"xyz"));
    benchmark::DoNotOptimize(s);
  }
}

void BM_Replace_PeerStdU16String(benchmark::State& state)
{
  const std::u16string source(kReplaceSource);
  const std::u16string oldText(u"ab");
  const std::u16string newText(u"xyz");
  for (auto _ : state) {
    std::u16string s(source);
    int n = 0;
    // The search resumes behind the inserted text, so a replacement is never searched again. The
    // first match at 0 becomes xyz, the search goes on from 3 and finds the next match at 7.
    for (std::size_t pos = s.find(oldText); pos != std::u16string::npos; pos = s.find(oldText, pos + newText.size())) {
      s.replace(pos, oldText.size(), newText);
      ++n;
    }
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_Replace_Ours);
BENCHMARK(BM_Replace_PeerStdU16String);

// Upper-casing a 64-character mixed text in place.
const KvChar kMixed[] = u"Layer-0 Dimension Style Standard \u00e9t\u00e9 Stra\u00dfe ANNO text 1234";

void BM_MakeUpper_Ours(benchmark::State& state)
{
  KvString s(kMixed);
  for (auto _ : state) {
    s.makeUpper();
    // Lowering the text again gives the next makeUpper letters to change. Each iteration therefore
    // times two mappings, and from the second one on the text starts in lower case.
    s.makeLower();
    benchmark::DoNotOptimize(s);
  }
}

void BM_MakeUpper_PeerStdU16StringTowupper(benchmark::State& state)
{
  std::u16string s(kMixed);
  for (auto _ : state) {
    // towupper follows the current C locale, so whether the accented letters change depends on it.
    // The mapping is one character to one, so the sharp s cannot become two letters.
    for (char16_t& c : s)
      c = static_cast<char16_t>(std::towupper(c));
    for (char16_t& c : s)
      c = static_cast<char16_t>(std::towlower(c));
    benchmark::DoNotOptimize(s);
  }
}

void BM_MakeUpper_PeerIcu(benchmark::State& state)
{
  std::u16string s(kMixed);
  for (auto _ : state) {
    // u_toupper uses Unicode data whatever the locale. It takes a whole code point, which a single
    // unit is here because the text has no surrogate pairs.
    for (char16_t& c : s)
      c = static_cast<char16_t>(u_toupper(c));
    for (char16_t& c : s)
      c = static_cast<char16_t>(u_tolower(c));
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_MakeUpper_Ours);
BENCHMARK(BM_MakeUpper_PeerStdU16StringTowupper);
BENCHMARK(BM_MakeUpper_PeerIcu);

// Two 20-character keys equal but for case: every character is read.
const KvChar kAsciiA[] = u"ClassDictionaryKey01";
const KvChar kAsciiB[] = u"CLASSDICTIONARYKEY01";
// The capital umlauts are the same in both Latin keys; the cedilla letter is the one outside ASCII
// that differs in case, so a comparison that folds only ASCII would find these keys unequal.
const KvChar kLatinA[] = u"\u00c4rger \u00dcber \u00d6l Fa\u00e7ade";
const KvChar kLatinB[] = u"\u00c4RGER \u00dcBER \u00d6L FA\u00c7ADE";
// The 21 units are 20 characters and the terminator. The other key of each pair needs the same
// length, or the comparison would not run over all 20.
static_assert(sizeof kAsciiA / sizeof(KvChar) == 21 && sizeof kLatinA / sizeof(KvChar) == 21, "20-character keys");

void iCompareOurs(benchmark::State& state, const KvChar* pA, const KvChar* pB)
{
  const KvString a(pA);
  const KvString b(pB);
  for (auto _ : state)
    benchmark::DoNotOptimize(a.iCompare(b));
}

void iCompareIcu(benchmark::State& state, const KvChar* pA, const KvChar* pB)
{
  const std::u16string a(pA);
  const std::u16string b(pB);
  // The folding happens inside each call, so neither side profits from a key folded in advance.
  for (auto _ : state)
    benchmark::DoNotOptimize(u_strcasecmp(a.c_str(), b.c_str(), U_FOLD_CASE_DEFAULT));
}

void BM_ICompareAscii20_Ours(benchmark::State& state) { iCompareOurs(state, kAsciiA, kAsciiB); }
void BM_ICompareAscii20_PeerIcu(benchmark::State& state) { iCompareIcu(state, kAsciiA, kAsciiB); }
void BM_ICompareLatin20_Ours(benchmark::State& state) { iCompareOurs(state, kLatinA, kLatinB); }
void BM_ICompareLatin20_PeerIcu(benchmark::State& state) { iCompareIcu(state, kLatinA, kLatinB); }
BENCHMARK(BM_ICompareAscii20_Ours);
BENCHMARK(BM_ICompareAscii20_PeerIcu);
BENCHMARK(BM_ICompareLatin20_Ours);
BENCHMARK(BM_ICompareLatin20_PeerIcu);

// format("%d-%s") into a string that keeps its buffer, against the C library into a fixed buffer.
void BM_FormatIntDashText_Ours(benchmark::State& state)
{
  KvString s;
  // The counter changes the text every time, so the result cannot be computed once and reused. The
  // length grows with it, as from 9-Layer to 10-Layer.
  int n = 0;
  for (auto _ : state) {
    s.format(u"%d-%s", ++n, u"Layer");
    benchmark::DoNotOptimize(s);
  }
}

void BM_FormatIntDashText_PeerSwprintf(benchmark::State& state)
{
  // The longest result is 10 digits, a dash and 5 letters, which with the terminator takes 17 of
  // the 64 places.
  wchar_t buffer[64];
  int n = 0;
  for (auto _ : state) {
    // swprintf wants its limit in wide characters and not in bytes, and it needs %ls for a wide
    // argument.
    benchmark::DoNotOptimize(std::swprintf(buffer, 64, L"%d-%ls", ++n, L"Layer"));
    benchmark::DoNotOptimize(buffer);
  }
}

void BM_FormatIntDashText_PeerSnprintf(benchmark::State& state)
{
  char buffer[64];
  int n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%d-%s", ++n, "Layer"));
    benchmark::DoNotOptimize(buffer);
  }
}
BENCHMARK(BM_FormatIntDashText_Ours);
BENCHMARK(BM_FormatIntDashText_PeerSwprintf);
BENCHMARK(BM_FormatIntDashText_PeerSnprintf);

}  // namespace
