#include "color/KvCmPalette.h"

#include "color/KvCmEntityColor.h"
#include "error/KvError.h"
#include "platform/KvPlatformPalette.h"

namespace {

struct PaletteTables {
  std::uint32_t dark[256];
  std::uint32_t light[256];
  std::uint8_t lut[256][3];
};

constexpr std::uint32_t colourRef(int red, int green, int blue)
{
  return static_cast<std::uint32_t>(red) | (static_cast<std::uint32_t>(green) << 8) |
         (static_cast<std::uint32_t>(blue) << 16);
}

// Entries 10 to 249: 24 hues 15 degrees apart, each in five brightness levels, each level once
// saturated (low component 0) and once pale (low component half the level). Within a sextant of
// the hue circle one component is at the level, one at the low value, and the third moves
// between them in quarter steps, truncated.
constexpr std::uint32_t hueEntry(int index, const int (&levels)[5])
{
  const int hue = (index - 10) / 10;
  const int shade = (index - 10) % 10;
  const int level = levels[shade / 2];
  const int low = shade % 2 == 0 ? 0 : level / 2;
  const int span = level - low;
  const int quarter = hue % 4;
  const int up = low + span * quarter / 4;
  const int down = low + span * (4 - quarter) / 4;
  switch (hue / 4) {
    case 0: return colourRef(level, up, low);
    case 1: return colourRef(down, level, low);
    case 2: return colourRef(low, level, up);
    case 3: return colourRef(low, down, level);
    case 4: return colourRef(up, low, level);
    default: return colourRef(level, low, down);
  }
}

constexpr std::uint32_t grey(int level) { return colourRef(level, level, level); }

struct Exception {
  int index;
  std::uint32_t rrggbb;
};

// The light palette's pale entries that differ from its rule, written as RRGGBB.
constexpr Exception kLightExceptions[] = {
    {23, 0xA56752},  {33, 0xA57C52},  {42, 0xA57C00},  {43, 0xA59152},  {62, 0x7CA500},  {63, 0x91A552},
    {73, 0x7CA552},  {83, 0x67A552},  {103, 0x52A567}, {113, 0x52A57C}, {122, 0x00A57C}, {123, 0x52A591},
    {142, 0x007CA5}, {143, 0x5291A5}, {153, 0x527CA5}, {163, 0x5267A5}, {183, 0x6752A5}, {193, 0x7C52A5},
    {202, 0x7C00A5}, {203, 0x9152A5}, {222, 0xA5007C}, {223, 0xA55291}, {233, 0xA5527C}, {243, 0xA55267},
};

constexpr PaletteTables buildTables()
{
  PaletteTables t{};
  constexpr std::uint32_t kBasic[10] = {colourRef(0, 0, 0),      colourRef(255, 0, 0),     colourRef(255, 255, 0),
                                        colourRef(0, 255, 0),    colourRef(0, 255, 255),   colourRef(0, 0, 255),
                                        colourRef(255, 0, 255),  colourRef(255, 255, 255), colourRef(128, 128, 128),
                                        colourRef(192, 192, 192)};
  constexpr int kDarkLevels[5] = {255, 204, 153, 127, 76};
  constexpr int kLightLevels[5] = {255, 165, 127, 76, 38};
  constexpr int kDarkGreys[6] = {51, 91, 132, 173, 214, 255};
  constexpr int kLightGreys[6] = {0, 45, 91, 137, 183, 179};

  for (int i = 0; i < 10; ++i)
    t.dark[i] = t.light[i] = kBasic[i];
  // The light palette's background is white and its foreground black.
  t.light[0] = colourRef(255, 255, 255);
  t.light[7] = colourRef(0, 0, 0);
  for (int i = 10; i < 250; ++i) {
    t.dark[i] = hueEntry(i, kDarkLevels);
    t.light[i] = hueEntry(i, kLightLevels);
  }
  for (const Exception& e : kLightExceptions)
    t.light[e.index] = colourRef(static_cast<int>(e.rrggbb >> 16), static_cast<int>((e.rrggbb >> 8) & 0xFF),
                                 static_cast<int>(e.rrggbb & 0xFF));
  for (int i = 0; i < 6; ++i) {
    t.dark[250 + i] = grey(kDarkGreys[i]);
    t.light[250 + i] = grey(kLightGreys[i]);
  }
  for (int i = 0; i < 256; ++i) {
    t.lut[i][0] = static_cast<std::uint8_t>(t.dark[i]);
    t.lut[i][1] = static_cast<std::uint8_t>(t.dark[i] >> 8);
    t.lut[i][2] = static_cast<std::uint8_t>(t.dark[i] >> 16);
  }
  return t;
}

constexpr PaletteTables kTables = buildTables();

// The weights of the human eye's sensitivity to red, green and blue, in percent.
constexpr int kRedWeight = 30;
constexpr int kGreenWeight = 59;
constexpr int kBlueWeight = 11;

void checkPalette(const std::uint32_t* palette)
{
  if (palette == nullptr)
    throw KvError(eInvalidInput);
}

}  // namespace

const std::uint8_t (&KvCmEntityColor::mLUT)[256][3] = kTables.lut;

const std::uint32_t* kvcmDwgDarkPalette() noexcept { return kTables.dark; }

const std::uint32_t* kvcmDwgLightPalette() noexcept { return kTables.light; }

const std::uint32_t* kvcmDwgPalette(std::uint32_t background) noexcept
{
  return (background & 0x00808080u) != 0 ? kTables.light : kTables.dark;
}

std::uint32_t kvcmLookupRGB(int index, const std::uint32_t* palette)
{
  checkPalette(palette);
  if (index < 1 || index > 255)
    throw KvError_InvalidIndex();
  return palette[index];
}

std::uint8_t kvcmLookupACI(std::uint32_t colour, const std::uint32_t* palette)
{
  checkPalette(palette);
  // Entry 0, the background, is never an answer.
  const int nearest = kvplatform::nearestColorEntry(palette + 1, 255, colour, kRedWeight, kGreenWeight, kBlueWeight);
  return static_cast<std::uint8_t>(nearest + 1);
}
