// qxroot color aci|nearest: the drawing colour index and its palettes.
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "QxToolCommands.h"
#include "QxToolText.h"
#include "color/KvCmPalette.h"

namespace qxtool {
namespace {

struct Options {
  int index = 0;
  std::string rgb;
  bool light = false;
};

const std::uint32_t* paletteFor(bool light) { return light ? kvcmDwgLightPalette() : kvcmDwgDarkPalette(); }

// Palette entries are colour references: red in the low byte.
void printRgb(std::uint32_t reference)
{
  const unsigned red = reference & 0xFF;
  const unsigned green = (reference >> 8) & 0xFF;
  const unsigned blue = (reference >> 16) & 0xFF;
  char text[16];
  std::snprintf(text, sizeof(text), "%02X%02X%02X", red, green, blue);
  std::cout << text << " (" << red << ", " << green << ", " << blue << ")\n";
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

void addColorCommand(CLI::App& app)
{
  CLI::App* color = app.add_subcommand("color", "Colour index (ACI) palettes");
  color->require_subcommand(1);
  auto o = std::make_shared<Options>();

  CLI::App* aci = color->add_subcommand("aci", "The RGB colour of an index");
  aci->add_option("index", o->index, "0 to 255")->required()->check(CLI::Range(0, 255));
  aci->add_flag("--light", o->light, "Use the palette for light backgrounds");
  aci->callback([o] { printRgb(kvcmLookupRGB(o->index, paletteFor(o->light))); });

  CLI::App* nearest = color->add_subcommand("nearest", "The index nearest to an RGB colour");
  nearest->add_option("rgb", o->rgb, "RRGGBB in hexadecimal")->required();
  nearest->add_flag("--light", o->light, "Use the palette for light backgrounds");
  nearest->callback([o] {
    const std::uint32_t colour = parseRgb(o->rgb);
    const int index = kvcmLookupACI(colour, paletteFor(o->light));
    std::cout << index << ": ";
    printRgb(kvcmLookupRGB(index, paletteFor(o->light)));
  });
}

}  // namespace qxtool
