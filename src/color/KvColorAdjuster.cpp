#include "color/KvColorAdjuster.h"

#include <cmath>

// The steps round every operation to double precision on its own; this file is compiled without
// contraction into fused multiply-adds (see CMakeLists.txt), so that each step rounds the same way
// on every build.

namespace {

// Into 0 to 1. A value that is not a number (from a setting that is not one) becomes 0, so that the
// final conversion to a byte stays defined.
double clampUnit(double x)
{
  if (!(x > 0.0))
    return 0.0;
  return x > 1.0 ? 1.0 : x;
}

unsigned char toByte(double x) { return static_cast<unsigned char>(std::trunc(x * 255.0)); }

}  // namespace

void KvColorAdjuster::computeShadedColorRGB(unsigned char& red, unsigned char& green,
                                            unsigned char& blue) const noexcept
{
  double rgb[3] = {red / 255.0, green / 255.0, blue / 255.0};
  const double background[3] = {(m_backColor & 0xFFu) / 255.0, ((m_backColor >> 8) & 0xFFu) / 255.0,
                                ((m_backColor >> 16) & 0xFFu) / 255.0};
  const double e = m_dFade / 100.0;
  if (m_dFade != 0.0) {
    for (int i = 0; i < 3; ++i)
      rgb[i] = clampUnit(e * background[i] + (1.0 - e) * rgb[i]);
  }
  if (m_dContrast != 100.0) {
    const double shift = (1.0 - m_dContrast / 100.0) * (0.75 * e + 0.2);
    for (double& x : rgb)
      x = clampUnit(x + shift);
  }
  if (m_bMonochrome) {
    const double luminance = 0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2];
    rgb[0] = rgb[1] = rgb[2] = luminance;
  }
  red = toByte(rgb[0]);
  green = toByte(rgb[1]);
  blue = toByte(rgb[2]);
}

std::uint32_t KvColorAdjuster::computeShadedColor(std::uint32_t colour) const noexcept
{
  unsigned char red = static_cast<unsigned char>(colour);
  unsigned char green = static_cast<unsigned char>(colour >> 8);
  unsigned char blue = static_cast<unsigned char>(colour >> 16);
  computeShadedColorRGB(red, green, blue);
  return (colour & 0xFF000000u) | red | (std::uint32_t{green} << 8) | (std::uint32_t{blue} << 16);
}

KvCmEntityColor KvColorAdjuster::computeShadedColorCm(std::uint32_t colour) const noexcept
{
  const std::uint32_t shaded = computeShadedColor(colour);
  return KvCmEntityColor(static_cast<std::uint8_t>(shaded), static_cast<std::uint8_t>(shaded >> 8),
                         static_cast<std::uint8_t>(shaded >> 16));
}
