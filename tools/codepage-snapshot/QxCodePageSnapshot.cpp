// qx-codepage-snapshot: the system's own conversions of the code pages of the drawing format,
// written as text, for the differential tests that compare the Linux implementation against them.
// A Windows program: build it with the windows preset and run it under Wine (or on Windows):
//
//   tools/wine-run build/windows/wine-prefix build/windows/bin/qx-codepage-snapshot.exe
//     > tests/text/data/codepages-windows.txt
//
// For each code page: "cp N", its lead bytes as ranges ("lead 81-9F E0-FC"), then every code that
// the system decodes to one UTF-16 unit (MultiByteToWideChar with MB_ERR_INVALID_CHARS), as runs
// "map CODE UNIT COUNT": COUNT consecutive codes from CODE map to consecutive units from UNIT. A
// code is a byte, or lead byte x 256 + trail byte. Then, as "enc UNIT CODE COUNT" runs, every BMP
// unit that WideCharToMultiByte (WC_NO_BEST_FIT_CHARS, no default character used) encodes and
// whose encoding decodes back to a different unit (the one-way mappings); the round trips follow
// from the "map" lines. Last, "case": the units whose upper or lower case (CharUpperBuffW,
// CharLowerBuffW, one unit at a time) is another unit, as runs "upper UNIT CASE COUNT" and
// "lower UNIT CASE COUNT".
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdio>
#include <vector>

namespace {

// The platform code pages of the 45 descriptors (aliases and the undefined ones left out).
const unsigned kCodePages[] = {20127, 28591, 28592, 28593, 28594, 28595, 28596, 28597, 28598, 28599, 437,   850, 852,
                               855,   857,   860,   861,   863,   864,   865,   866,   869,   932,   10000, 950, 949,
                               1361,  936,   1250,  1251,  1252,  1253,  1254,  1255,  1256,  1257,  874,   1258};

// The unit of the code, or -1 when the system has none.
int decode(unsigned codePage, unsigned code)
{
  char bytes[2];
  int count = 0;
  if (code > 0xFF)
    bytes[count++] = static_cast<char>(code >> 8);
  bytes[count++] = static_cast<char>(code & 0xFF);
  wchar_t out[4];
  const int n = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes, count, out, 4);
  return n == 1 ? static_cast<int>(static_cast<unsigned short>(out[0])) : -1;
}

// The code of the unit, or -1.
int encode(unsigned codePage, unsigned unit)
{
  const wchar_t in = static_cast<wchar_t>(unit);
  char out[8];
  BOOL bDefault = FALSE;
  const int n = WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, &in, 1, out, sizeof out, nullptr, &bDefault);
  if (bDefault || n < 1 || n > 2)
    return -1;
  return n == 1 ? static_cast<unsigned char>(out[0])
                : (static_cast<unsigned char>(out[0]) << 8) | static_cast<unsigned char>(out[1]);
}

// Writes pairs (key, value) as runs where both rise by one.
void writeRuns(const char* pTag, const std::vector<std::pair<unsigned, unsigned>>& pairs)
{
  for (std::size_t i = 0; i < pairs.size();) {
    std::size_t j = i + 1;
    while (j < pairs.size() && pairs[j].first == pairs[j - 1].first + 1 && pairs[j].second == pairs[j - 1].second + 1)
      ++j;
    std::printf("%s %X %X %u\n", pTag, pairs[i].first, pairs[i].second, static_cast<unsigned>(j - i));
    i = j;
  }
}

void snapshot(unsigned codePage)
{
  std::printf("cp %u\n", codePage);
  bool lead[256] = {};
  std::printf("lead");
  for (unsigned b = 0; b < 256; ++b)
    lead[b] = IsDBCSLeadByteEx(codePage, static_cast<BYTE>(b)) != FALSE;
  for (unsigned b = 0; b < 256;) {
    if (!lead[b]) {
      ++b;
      continue;
    }
    unsigned e = b;
    while (e + 1 < 256 && lead[e + 1])
      ++e;
    std::printf(" %02X-%02X", b, e);
    b = e + 1;
  }
  std::printf("\n");
  std::vector<std::pair<unsigned, unsigned>> maps;
  for (unsigned code = 0; code < 0x10000; ++code) {
    if ((code <= 0xFF && lead[code]) || (code > 0xFF && !lead[code >> 8]))
      continue;
    const int unit = decode(codePage, code);
    if (unit >= 0)
      maps.emplace_back(code, static_cast<unsigned>(unit));
  }
  writeRuns("map", maps);
  std::vector<std::pair<unsigned, unsigned>> oneWay;
  for (unsigned unit = 1; unit < 0x10000; ++unit) {
    if (unit >= 0xD800 && unit <= 0xDFFF)
      continue;
    const int code = encode(codePage, unit);
    if (code >= 0 && decode(codePage, static_cast<unsigned>(code)) != static_cast<int>(unit))
      oneWay.emplace_back(unit, static_cast<unsigned>(code));
  }
  writeRuns("enc", oneWay);
}

void caseSnapshot()
{
  std::printf("case\n");
  std::vector<std::pair<unsigned, unsigned>> upper;
  std::vector<std::pair<unsigned, unsigned>> lower;
  for (unsigned unit = 1; unit < 0x10000; ++unit) {
    if (unit >= 0xD800 && unit <= 0xDFFF)
      continue;
    wchar_t up = static_cast<wchar_t>(unit);
    wchar_t low = static_cast<wchar_t>(unit);
    CharUpperBuffW(&up, 1);
    CharLowerBuffW(&low, 1);
    if (static_cast<unsigned short>(up) != unit)
      upper.emplace_back(unit, static_cast<unsigned short>(up));
    if (static_cast<unsigned short>(low) != unit)
      lower.emplace_back(unit, static_cast<unsigned short>(low));
  }
  writeRuns("upper", upper);
  writeRuns("lower", lower);
}

}  // namespace

int main()
{
  for (unsigned codePage : kCodePages)
    snapshot(codePage);
  caseSnapshot();
  return 0;
}
