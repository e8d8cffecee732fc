/*
 * Packs an entity colour into one 32-bit word, with the colour method in the top byte and an RGB
 * value or an index below it, and reads it back. Setters given an index check it first and then
 * take the word from one mapping, so the special indices end up as methods of their own.
 * Conversions from index to RGB read a fixed table, while the reverse searches a palette built on
 * first use.
 */
#include "color/KvCmEntityColor.h"

#include "color/KvCmPalette.h"
#include "error/KvError.h"
#include "platform/KvPlatformPalette.h"

static_assert(sizeof(KvCmEntityColor) == 4, "an entity colour is its one 32-bit word, which records store as it is");

namespace {

[[noreturn]] void throwInvalidInput() { throw KvError(eInvalidInput); }

// The word for an ACI index already known to be at most 257.
std::uint32_t wordOfIndex(std::uint16_t index)
{
  switch (index) {
    case KvCmEntityColor::kACIbyBlock: return 0xC1000000u;
    case KvCmEntityColor::kACIbyLayer: return 0xC0000000u;
    case KvCmEntityColor::kACInone: return 0xC8000000u;
    default: return 0xC3000000u | index;
  }
}

std::uint16_t checkedIndex(std::int16_t index)
{
  // The cast lets one comparison reject both ends: -1 becomes 65535, which is above the limit.
  const std::uint16_t unsignedIndex = static_cast<std::uint16_t>(index);
  if (unsignedIndex > KvCmEntityColor::kACInone)
    throwInvalidInput();
  return unsignedIndex;
}

// The platform palette of the dark-background colours 1 to 255, made once on first use; the
// initialisation of a local static is safe when several threads arrive at once.
const kvplatform::NearestColorPalette& aciPalette()
{
  static const kvplatform::NearestColorPalette palette(kvcmDwgDarkPalette() + 1, 255);
  return palette;
}

}  // namespace

void KvCmEntityColor::setColorMethod(std::uint32_t* pRGBM, ColorMethod method)
{
  switch (method) {
    case kByLayer:
    case kByBlock:
    case kByColor:
    case kNone: *pRGBM = std::uint32_t{method} << 24; break;
    case kByACI:
    case kByPenIndex:
    // Keeps the low 16 bits, so an index already in the word survives the change of method; the
    // cases above clear them.
    case kByDgnIndex: *pRGBM = (std::uint32_t{method} << 24) | (*pRGBM & 0xFFFFu); break;
    case kForeground: *pRGBM = 0xC3000000u | static_cast<std::uint32_t>(kACIforeground); break;
    default: throwInvalidInput();
  }
}

void KvCmEntityColor::setColor(std::uint32_t* pRGBM, std::uint32_t color)
{
  // Built on a copy and stored at the end, so that a rejected method or index changes nothing.
  std::uint32_t word = *pRGBM;
  const ColorMethod method = colorMethod(&color);
  setColorMethod(&word, method);
  switch (method) {
    case kByColor: word = 0xC2000000u | (color & 0x00FFFFFFu); break;
    case kByACI:
    // A DGN index is stored as an ACI word, and the by-layer, by-block and none indices become
    // their own methods.
    case kByDgnIndex: word = wordOfIndex(checkedIndex(indirect(&color))); break;
    case kByPenIndex: word = (word & 0xFFFF0000u) | (color & 0xFFFFu); break;
    // For the remaining methods setColorMethod has already written the complete word, so the low
    // bits of color are dropped.
    default: break;
  }
  *pRGBM = word;
}

std::int16_t KvCmEntityColor::colorIndex(const std::uint32_t* pRGBM)
{
  switch (colorMethod(pRGBM)) {
    case kByLayer: return kACIbyLayer;
    case kByColor: return lookUpACI(red(pRGBM), green(pRGBM), blue(pRGBM));
    case kByACI:
    case kByDgnIndex: return indirect(pRGBM);
    case kByPenIndex:
    case kForeground: return kACIforeground;
    case kNone: return kACInone;
    default: return kACIbyBlock;
  }
}

void KvCmEntityColor::setColorIndex(std::uint32_t* pRGBM, std::int16_t index)
{
  *pRGBM = wordOfIndex(checkedIndex(index));
}

void KvCmEntityColor::setTrueColor(std::uint32_t* pRGBM) noexcept
{
  const ColorMethod method = colorMethod(pRGBM);
  const std::uint16_t index = index16(pRGBM);
  // The bound keeps the index inside the table's 256 rows; a word with a larger index or another
  // method stays unchanged.
  if ((method == kByACI || method == kByDgnIndex) && index < 256)
    setRGB(pRGBM, mLUT[index][0], mLUT[index][1], mLUT[index][2]);
}

std::uint32_t KvCmEntityColor::lookUpRGB(std::uint8_t index) noexcept
{
  // Red goes into bits 16 to 23, the reverse of the palettes' byte order: index 1 gives 0x00FF0000
  // here but is 0x000000FF in the dark palette.
  return (std::uint32_t{mLUT[index][0]} << 16) | (std::uint32_t{mLUT[index][1]} << 8) | mLUT[index][2];
}

std::uint8_t KvCmEntityColor::lookUpACI(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
  // The palette starts at ACI 1, so position 0 means index 1 and position 254 means 255, which
  // still fits the byte.
  return static_cast<std::uint8_t>(aciPalette().nearestIndex(red, green, blue) + 1);
}
