// qxroot color aci|nearest: the drawing colour index and its palettes.
#include <cstdio>
#include <iostream>
#include <string>

#include "QxJson.h"
#include "QxToolCommands.h"
#include "QxToolText.h"
#include "color/KvCmPalette.h"

namespace qxtool {
namespace {

const std::uint32_t* paletteFor(bool light) { return light ? kvcmDwgLightPalette() : kvcmDwgDarkPalette(); }

// Palette entries are colour references: red in the low byte.
void printEntry(int index, std::uint32_t reference, bool json)
{
  const unsigned red = reference & 0xFF;
  const unsigned green = (reference >> 8) & 0xFF;
  const unsigned blue = (reference >> 16) & 0xFF;
  char hex[16];
  std::snprintf(hex, sizeof(hex), "%02X%02X%02X", red, green, blue);
  if (json) {
    std::cout << Json::object()
                     .integer("index", index)
                     .text("rgb", hex)
                     .integer("red", red)
                     .integer("green", green)
                     .integer("blue", blue)
                     .str()
              << '\n';
    return;
  }
  std::cout << hex << " (" << red << ", " << green << ", " << blue << ")\n";
}

std::uint32_t parseRgb(const std::string& text)
{
  // RRGGBB as written, returned as a colour reference.
  const std::string digits = text.size() == 7 && text[0] == '#' ? text.substr(1) : text;
  if (digits.size() != 6 || digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    throw UsageError{"'" + text + "' is not a colour of six hexadecimal digits (RRGGBB)"};
  const auto rgb = static_cast<std::uint32_t>(std::stoul(digits, nullptr, 16));
  return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

}  // namespace

void runColorAci(const ColorOptions& o)
{
  // Entry 0 is the palette's background; the lookup refuses it, since no object has colour 0 of
  // its own (0 means by block), but the palette holds it all the same.
  const std::uint32_t* pPalette = paletteFor(o.light);
  printEntry(o.index, o.index == 0 ? pPalette[0] : kvcmLookupRGB(o.index, pPalette), o.json);
}

void runColorNearest(const ColorOptions& o)
{
  const std::uint32_t colour = parseRgb(o.rgb);
  const int index = kvcmLookupACI(colour, paletteFor(o.light));
  const std::uint32_t entry = kvcmLookupRGB(index, paletteFor(o.light));
  if (!o.json)
    std::cout << index << ": ";
  printEntry(index, entry, o.json);
}

}  // namespace qxtool
