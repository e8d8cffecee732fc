/*
 * Checks the dark and light 256-entry palettes and the lookups built on them against results
 * worked out separately here. expectedPalette rebuilds both tables from a few rules plus a list of
 * exceptions, and two plain searches give the reference answers for the weighted and unweighted
 * nearest-colour lookups. Random colours from fixed seeds compare the lookups with those searches,
 * while small handmade palettes settle ties and the role of entry 0. Palette words carry red in
 * the lowest byte, the reverse of the order in a KvCmEntityColor word, so rgbOf and refOf do the
 * packing here.
 */
#include "color/KvCmPalette.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "color/KvCmEntityColor.h"
#include "error/KvError.h"

namespace {

// The channels are plain ints so that their differences can go negative.
struct Rgb {
  int r, g, b;
};

// The top byte of the word is dropped.
Rgb rgbOf(std::uint32_t colourRef)
{
  return {static_cast<int>(colourRef & 0xFF), static_cast<int>((colourRef >> 8) & 0xFF),
          static_cast<int>((colourRef >> 16) & 0xFF)};
}

// Nothing is masked, so each channel must already lie in 0 to 255.
std::uint32_t refOf(int r, int g, int b)
{
  return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b) << 16;
}

// The hue entries, worked out another way: walk the hue circle in floating point. In each sixth
// the roles of red, green and blue are one of "full level", "low", "rising" or "falling".
std::uint32_t expectedHueEntry(int index, const std::array<int, 5>& levels)
{
  // Valid for indices 10 to 249: 24 hues of ten shades each. Index 23 is hue 1, shade 3, which in
  // the dark palette has level 204 and low 102. Its position is 0.25, so rising is 102 + 25 = 127,
  // and the first row of roles gives 204, 127, 102.
  const int hue = (index - 10) / 10;
  const int shade = (index - 10) % 10;
  const int level = levels[static_cast<std::size_t>(shade / 2)];
  // Odd shades are the paler ones: their low channel is half the level, rounded down, instead of
  // 0.
  const int low = (shade & 1) != 0 ? level / 2 : 0;
  // Quarters are exact in binary, so the floors below meet no rounding error.
  const double position = (hue % 4) / 4.0;
  const int rising = low + static_cast<int>(std::floor((level - low) * position));
  const int falling = low + static_cast<int>(std::floor((level - low) * (1.0 - position)));
  // F full, L low, R rising, D falling; one row per sixth, columns red, green, blue.
  static const char* const kRoles[6] = {"FRL", "DFL", "LFR", "LDF", "RLF", "FLD"};
  int component[3] = {};
  for (int c = 0; c < 3; ++c) {
    switch (kRoles[hue / 4][c]) {
      case 'F': component[c] = level; break;
      case 'L': component[c] = low; break;
      case 'R': component[c] = rising; break;
      default: component[c] = falling; break;
    }
  }
  return refOf(component[0], component[1], component[2]);
}

// Fills the table in order: ten basic colours, the hue entries, six greys. The light palette then
// overwrites some of these, so its block has to come last.
std::array<std::uint32_t, 256> expectedPalette(bool light)
{
  std::array<std::uint32_t, 256> p{};
  const Rgb basic[10] = {{0, 0, 0},   {255, 0, 0},   {255, 255, 0},   {0, 255, 0},     {0, 255, 255},
                         {0, 0, 255}, {255, 0, 255}, {255, 255, 255}, {128, 128, 128}, {192, 192, 192}};
  for (int i = 0; i < 10; ++i)
    p[static_cast<std::size_t>(i)] = refOf(basic[i].r, basic[i].g, basic[i].b);
  // One level for each pair of shades, from brightest to darkest.
  const std::array<int, 5> levels =
      light ? std::array<int, 5>{255, 165, 127, 76, 38} : std::array<int, 5>{255, 204, 153, 127, 76};
  for (int i = 10; i < 250; ++i)
    p[static_cast<std::size_t>(i)] = expectedHueEntry(i, levels);
  const int darkGreys[6] = {51, 91, 132, 173, 214, 255};
  // The last light grey is darker than the one before it, so the list must not be sorted or
  // interpolated.
  const int lightGreys[6] = {0, 45, 91, 137, 183, 179};
  for (int i = 0; i < 6; ++i) {
    const int level = light ? lightGreys[i] : darkGreys[i];
    p[static_cast<std::size_t>(250 + i)] = refOf(level, level, level);
  }
  if (light) {
    // On a light background entries 0 and 7 swap roles: 0 becomes white and 7 black.
    p[0] = refOf(255, 255, 255);
    p[7] = refOf(0, 0, 0);
    // Entries of level 165 that the floor rule does not reproduce. For index 23 the rule gives
    // green 82 + 20 = 102, but the palette holds 0x67, which is 103.
    const struct {
      int index;
      const char* hex;
    } exceptions[] = {{23, "A56752"},  {33, "A57C52"},  {42, "A57C00"},  {43, "A59152"},  {62, "7CA500"},
                      {63, "91A552"},  {73, "7CA552"},  {83, "67A552"},  {103, "52A567"}, {113, "52A57C"},
                      {122, "00A57C"}, {123, "52A591"}, {142, "007CA5"}, {143, "5291A5"}, {153, "527CA5"},
                      {163, "5267A5"}, {183, "6752A5"}, {193, "7C52A5"}, {202, "7C00A5"}, {203, "9152A5"},
                      {222, "A5007C"}, {223, "A55291"}, {233, "A5527C"}, {243, "A55267"}};
    for (const auto& e : exceptions) {
      const std::string hex(e.hex);
      // The strings are written red first, so each pair of digits is parsed separately and
      // repacked by refOf.
      p[static_cast<std::size_t>(e.index)] =
          refOf(std::stoi(hex.substr(0, 2), nullptr, 16), std::stoi(hex.substr(2, 2), nullptr, 16),
                std::stoi(hex.substr(4, 2), nullptr, 16));
    }
  }
  return p;
}

TEST(KvCmPalette, EveryEntryOfBothPalettes)
{
  for (bool light : {false, true}) {
    const std::uint32_t* actual = light ? kvcmDwgLightPalette() : kvcmDwgDarkPalette();
    const std::array<std::uint32_t, 256> expected = expectedPalette(light);
    for (int i = 0; i < 256; ++i) {
      SCOPED_TRACE((light ? "light " : "dark ") + std::to_string(i));
      EXPECT_EQ(actual[i], expected[static_cast<std::size_t>(i)]);
    }
  }
}

// Literal values, so a mistake in the rules of expectedHueEntry cannot go unnoticed for these
// entries.
TEST(KvCmPalette, WrittenOutEntries)
{
  // The last colour, index 20, already belongs to the next hue: its green is a quarter of 255,
  // rounded down to 63.
  const Rgb dark10to20[11] = {{255, 0, 0}, {255, 127, 127}, {204, 0, 0}, {204, 102, 102}, {153, 0, 0}, {153, 76, 76},
                              {127, 0, 0}, {127, 63, 63},   {76, 0, 0},  {76, 38, 38},    {255, 63, 0}};
  for (int i = 0; i < 11; ++i) {
    SCOPED_TRACE(10 + i);
    const Rgb& c = dark10to20[i];
    EXPECT_EQ(kvcmDwgDarkPalette()[10 + i], refOf(c.r, c.g, c.b));
  }
  EXPECT_EQ(kvcmDwgLightPalette()[23], refOf(0xA5, 0x67, 0x52));
}

TEST(KvCmPalette, LookupTableIsTheDarkPaletteAsBytes)
{
  // 256 entries of three bytes, with no padding.
  EXPECT_EQ(sizeof(KvCmEntityColor::mLUT), 768u);
  for (int i = 0; i < 256; ++i) {
    SCOPED_TRACE(i);
    const Rgb c = rgbOf(kvcmDwgDarkPalette()[i]);
    EXPECT_EQ(KvCmEntityColor::mLUT[i][0], c.r);
    EXPECT_EQ(KvCmEntityColor::mLUT[i][1], c.g);
    EXPECT_EQ(KvCmEntityColor::mLUT[i][2], c.b);
    // lookUpRGB returns red in the high position and no method byte, unlike the palette word it is
    // compared with.
    EXPECT_EQ(KvCmEntityColor::lookUpRGB(static_cast<std::uint8_t>(i)),
              static_cast<std::uint32_t>(c.r << 16 | c.g << 8 | c.b));
  }
}

// One channel reaching 0x80 is enough for the light palette, while 0x7F in all three still gives
// the dark one. The top byte has no influence.
TEST(KvCmPalette, PaletteByBackground)
{
  const struct {
    std::uint32_t background;
    bool light;
  } cases[] = {{0x00000080, true},  {0x00008000, true},  {0x00800000, true},  {0x00FFFFFF, true},
               {0x007F7F7F, false}, {0x00000000, false}, {0xFF000000, false}, {0xFF7F7F7F, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.background);
    EXPECT_EQ(kvcmDwgPalette(c.background), c.light ? kvcmDwgLightPalette() : kvcmDwgDarkPalette());
  }
}

TEST(KvCmPalette, LookupRGBTakesOnlyPaletteIndices)
{
  const std::uint32_t* p = kvcmDwgLightPalette();
  EXPECT_EQ(kvcmLookupRGB(1, p), p[1]);
  EXPECT_EQ(kvcmLookupRGB(255, p), p[255]);
  // Index 0 is refused as well, although the palette has an entry there.
  for (int index : {0, 256, -1, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(index);
    try {
      kvcmLookupRGB(index, p);
      ADD_FAILURE() << "no error";
    } catch (const KvError_InvalidIndex& e) {
      EXPECT_EQ(e.code(), eInvalidIndex);
    }
  }
}

TEST(KvCmPalette, NullPaletteIsInvalidInput)
{
  // The first round passes a null palette to kvcmLookupRGB with a valid index, the second to
  // kvcmLookupACI.
  for (int which = 0; which < 2; ++which) {
    SCOPED_TRACE(which);
    try {
      if (which == 0)
        kvcmLookupRGB(1, nullptr);
      else
        kvcmLookupACI(0, nullptr);
      ADD_FAILURE() << "no error";
    } catch (const KvError& e) {
      EXPECT_EQ(e.code(), eInvalidInput);
    }
  }
}

// The weighted nearest entry by the plainest possible search.
int bruteForceACI(std::uint32_t colour, const std::uint32_t* palette)
{
  const Rgb c = rgbOf(colour);
  int best = 0;
  long long bestDistance = LLONG_MAX;
  for (int i = 1; i < 256; ++i) {
    const Rgb e = rgbOf(palette[i]);
    // The weights add up to 100, so the largest possible distance is 100 * 255 * 255 = 6502500.
    const long long d =
        30LL * (e.r - c.r) * (e.r - c.r) + 59LL * (e.g - c.g) * (e.g - c.g) + 11LL * (e.b - c.b) * (e.b - c.b);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

// In the light palette white is only at entry 0, which never answers, so the pale yellow 51 wins.
// For black in the dark palette, blue has the smallest weight, so the dark blue 178 (0, 0, 76) is
// nearest.
TEST(KvCmPalette, LookupACIKnownColours)
{
  const struct {
    const char* name;
    std::uint32_t colour;
    int dark;
    int light;
  } cases[] = {
      {"red (entry 10 is red too)", refOf(255, 0, 0), 1, 1},
      {"white", refOf(255, 255, 255), 7, 51},
      {"black", refOf(0, 0, 0), 178, 7},
      {"top byte ignored", 0xFF0000FFu, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(kvcmLookupACI(c.colour, kvcmDwgDarkPalette()), c.dark);
    EXPECT_EQ(kvcmLookupACI(c.colour, kvcmDwgLightPalette()), c.light);
  }
}

TEST(KvCmPalette, LookupACIAgreesWithBruteForce)
{
  // The fixed seed makes each run test the same colours. The words are used whole, so the top byte
  // varies too.
  std::mt19937 random(12345);
  for (int n = 0; n < 20000; ++n) {
    const std::uint32_t colour = random();
    for (const std::uint32_t* palette : {kvcmDwgDarkPalette(), kvcmDwgLightPalette()}) {
      SCOPED_TRACE(colour);
      // An assertion that stops at the first mismatch, instead of reporting thousands of them.
      ASSERT_EQ(kvcmLookupACI(colour, palette), bruteForceACI(colour, palette));
    }
  }
}

// Ties go to the lowest index wherever the equal entries sit (vector lanes, the tail beyond the
// last group of four, entry 0), and entry 0 never answers.
TEST(KvCmPalette, LookupACITiesAndTheBackground)
{
  // Fills the rest of the palette, so that only the entries placed below can be nearest to the
  // target.
  const std::uint32_t far = refOf(255, 255, 255);
  const std::uint32_t target = refOf(10, 20, 30);
  const struct {
    const char* name;
    int nearA;
    int nearB;
    int expected;
  } cases[] = {
      {"same lane", 5, 9, 5},           {"different lanes", 3, 6, 3},
      {"lane then tail", 2, 255, 2},    {"both in the tail", 253, 254, 253},
      {"only the last", 255, 255, 255}, {"first and last", 1, 255, 1},
      {"entry 0 exact", 0, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::uint32_t palette[256];
    for (std::uint32_t& e : palette)
      e = far;
    // Both entries get the same colour, 2 away from the target in red, so they tie at a weighted
    // distance of 30 * 4 = 120.
    palette[c.nearA] = refOf(12, 20, 30);
    palette[c.nearB] = refOf(12, 20, 30);
    if (c.nearA == 0) {
      // Entry 0 now matches exactly and the others are equally far away, so the answer is the
      // first of those, index 1.
      palette[0] = target;
      EXPECT_EQ(kvcmLookupACI(target, palette), 1);
      continue;
    }
    EXPECT_EQ(kvcmLookupACI(target, palette), c.expected);
  }
}

// lookUpACI uses the platform palette's rule (unweighted), so it can differ from kvcmLookupACI.
int bruteForceUnweighted(int r, int g, int b)
{
  int best = 0;
  int bestDistance = INT_MAX;
  for (int i = 1; i < 256; ++i) {
    const Rgb e = rgbOf(kvcmDwgDarkPalette()[i]);
    const int d = (e.r - r) * (e.r - r) + (e.g - g) * (e.g - g) + (e.b - b) * (e.b - b);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

TEST(KvCmPalette, LookUpACIOfTheEntityColour)
{
  // Entries 1 and 10 are both pure red, and 7 and 255 both white. The lower index wins in each
  // pair.
  EXPECT_EQ(KvCmEntityColor::lookUpACI(255, 0, 0), 1);
  EXPECT_EQ(KvCmEntityColor::lookUpACI(255, 255, 255), 7);
  // Unweighted, the dark reds, greens and blues of level 76 tie for black and the first, 18, wins
  // (the weighted lookup prefers the blue, 178).
  EXPECT_EQ(KvCmEntityColor::lookUpACI(0, 0, 0), 18);
  std::mt19937 random(777);
  bool differsFromWeighted = false;
  for (int n = 0; n < 20000; ++n) {
    const std::uint32_t v = random();
    const int r = v & 0xFF, g = (v >> 8) & 0xFF, b = (v >> 16) & 0xFF;
    SCOPED_TRACE(v);
    const int aci = KvCmEntityColor::lookUpACI(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                               static_cast<std::uint8_t>(b));
    ASSERT_EQ(aci, bruteForceUnweighted(r, g, b));
    // Records whether the sample contains a colour on which the two rules disagree. Without one,
    // the comparison above could not tell the unweighted rule from the weighted one.
    differsFromWeighted = differsFromWeighted || aci != kvcmLookupACI(refOf(r, g, b), kvcmDwgDarkPalette());
  }
  EXPECT_TRUE(differsFromWeighted);
}

}  // namespace
