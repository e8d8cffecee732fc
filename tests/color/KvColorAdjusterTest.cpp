/*
 * Checks how KvColorAdjuster turns a colour and its settings into a shaded colour. The expected
 * values fix the order of the steps: fade towards the background, shift by contrast, then reduce
 * to grey. Components behave as fractions of 255 that are clamped and then cut down, not rounded,
 * to a byte. The colour tables go through shade(), which works on separate components, while the
 * last test covers the packed forms and their differing byte orders.
 */
#include "color/KvColorAdjuster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Red goes in the low byte and the top byte stays 0, so refOf(10, 20, 30) is 0x001E140A. Arguments
// must lie in 0..255, or their bits spill into the neighbouring components.
std::uint32_t refOf(int r, int g, int b)
{
  return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b) << 16;
}

struct Rgb {
  int r, g, b;
};

Rgb shade(const KvColorAdjuster& adjuster, Rgb in)
{
  unsigned char r = static_cast<unsigned char>(in.r), g = static_cast<unsigned char>(in.g),
                b = static_cast<unsigned char>(in.b);
  // The three bytes are both input and output, so the call works on local copies and leaves the
  // caller's colour alone.
  adjuster.computeShadedColorRGB(r, g, b);
  return {r, g, b};
}

TEST(KvColorAdjuster, SettingsAndWhetherTheyChangeColours)
{
  KvColorAdjuster adjuster;
  EXPECT_FALSE(adjuster.getMonochrome());
  EXPECT_EQ(adjuster.getContrast(), 100.0);
  EXPECT_EQ(adjuster.getFade(), 0.0);
  EXPECT_EQ(adjuster.getBackColor(), 0u);
  EXPECT_FALSE(adjuster.isNeedColorRecompution());

  const KvColorAdjuster set(true, 50.0, 25.0, 0x00112233u);
  KvColorAdjuster copy;
  // Assigning to an object that already holds the defaults exercises assignment; an initialiser
  // would exercise the copy constructor.
  copy = set;
  EXPECT_TRUE(copy.getMonochrome());
  EXPECT_EQ(copy.getContrast(), 50.0);
  EXPECT_EQ(copy.getFade(), 25.0);
  EXPECT_EQ(copy.getBackColor(), 0x00112233u);

  // The neutral values are compared exactly, without a tolerance: the next double above 100 and a
  // fade of 1e-300 both count as changes. -0.0 equals 0.0, so it does not, and a background has no
  // effect without a fade.
  const struct {
    const char* name;
    KvColorAdjuster adjuster;
    bool needed;
  } cases[] = {
      {"monochrome", KvColorAdjuster(true, 100.0, 0.0, 0), true},
      {"contrast just above 100", KvColorAdjuster(false, std::nextafter(100.0, 200.0), 0.0, 0), true},
      {"fade", KvColorAdjuster(false, 100.0, 1e-300, 0), true},
      {"negative zero fade", KvColorAdjuster(false, 100.0, -0.0, 0), false},
      {"background alone", KvColorAdjuster(false, 100.0, 0.0, 0xFFFFFF), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.adjuster.isNeedColorRecompution(), c.needed);
  }
}

TEST(KvColorAdjuster, DefaultsGiveEveryComponentBack)
{
  const KvColorAdjuster adjuster;
  // Covers all 256 byte values for red and green. Because results are cut down, a value that came
  // back slightly below x would show here as x - 1.
  for (int x = 0; x < 256; ++x) {
    SCOPED_TRACE(x);
    const Rgb out = shade(adjuster, {x, 255 - x, x / 2});
    EXPECT_EQ(out.r, x);
    EXPECT_EQ(out.g, 255 - x);
    EXPECT_EQ(out.b, x / 2);
  }
}

TEST(KvColorAdjuster, Steps)
{
  const Rgb background{40, 80, 120};
  // In "fade then contrast", red fades to 0.7 * 100 + 0.3 * 40 = 82. The shift is (1 - 1.5) *
  // (0.75 * 0.3 + 0.2) = -0.2125, or -54.19 in byte units, which leaves 27.81 and so 27. The grey
  // version of that row needs the uncut components: with weights 0.299, 0.587 and 0.114 they give
  // 66.1, while 27, 74 and 121 would give 65.
  const struct {
    const char* name;
    bool monochrome;
    double contrast;
    double fade;
    std::uint32_t back;
    Rgb in;
    Rgb expected;
  } cases[] = {
      {"full fade", false, 100, 100, refOf(10, 20, 30), {200, 100, 0}, {10, 20, 30}},
      {"full fade of white", false, 100, 100, refOf(10, 20, 30), {255, 255, 255}, {10, 20, 30}},
      {"fade beyond 100 clamps high", false, 100, 200, refOf(255, 255, 255), {0, 128, 255}, {255, 255, 255}},
      {"fade beyond 100 clamps low", false, 100, 200, refOf(0, 0, 0), {128, 0, 255}, {0, 0, 0}},
      {"contrast 0 adds 0.2", false, 0, 0, 0, {0, 0, 0}, {51, 51, 51}},
      {"contrast 0 clamps", false, 0, 0, 0, {255, 255, 255}, {255, 255, 255}},
      {"contrast 200 subtracts 0.2", false, 200, 0, 0, {255, 128, 0}, {204, 77, 0}},
      // With a fade the contrast shift grows: (1 - 0.5) * (0.75 * 0.5 + 0.2) = 0.2875.
      {"contrast after fade", false, 50, 50, refOf(255, 255, 255), {0, 0, 0}, {200, 200, 200}},
      {"fade then contrast",
       false,
       150,
       30,
       refOf(background.r, background.g, background.b),
       {100, 150, 200},
       {27, 74, 121}},
      {"grey level", true, 100, 0, 0, {255, 0, 0}, {76, 76, 76}},
      // The grey level is taken after the contrast: (1, 0.2, 0.2) gives 0.4392.
      {"grey after contrast", true, 0, 0, 0, {255, 0, 0}, {111, 111, 111}},
      {"grey after fade and contrast",
       true,
       150,
       30,
       refOf(background.r, background.g, background.b),
       {100, 150, 200},
       {66, 66, 66}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Rgb out = shade(KvColorAdjuster(c.monochrome, c.contrast, c.fade, c.back), c.in);
    EXPECT_EQ(out.r, c.expected.r);
    EXPECT_EQ(out.g, c.expected.g);
    EXPECT_EQ(out.b, c.expected.b);
  }
}

// A setting that is not a number must still give defined bytes (the conversion of NaN to a byte
// would be undefined): the components come out as 0.
TEST(KvColorAdjuster, SettingsThatAreNotNumbers)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // NaN in the contrast alone, in the fade alone, and in both with the grey step added, so that no
  // later step turns it into anything but 0.
  for (const KvColorAdjuster& adjuster : {KvColorAdjuster(false, nan, 0.0, 0), KvColorAdjuster(false, 100.0, nan, 0),
                                          KvColorAdjuster(true, nan, nan, 0)}) {
    const Rgb out = shade(adjuster, {10, 128, 255});
    EXPECT_EQ(out.r, 0);
    EXPECT_EQ(out.g, 0);
    EXPECT_EQ(out.b, 0);
  }
  // Infinite settings clamp like any large value, or give 0 where they produce NaN.
  const Rgb up = shade(KvColorAdjuster(false, -inf, 0.0, 0), {10, 128, 255});
  // 1 - (-inf) makes the contrast shift +inf, which clamps to 255.
  EXPECT_EQ(up.r, 255);
  const Rgb faded = shade(KvColorAdjuster(false, 100.0, inf, refOf(255, 255, 255)), {10, 128, 255});
  // The fade adds (1 - inf) * component, which is -inf, to inf * background, which is +inf; the
  // sum is NaN and so gives 0.
  EXPECT_EQ(faded.r, 0);
}

TEST(KvColorAdjuster, ColourReferences)
{
  const KvColorAdjuster fade(false, 100, 100, refOf(10, 20, 30));
  // The full fade replaces the three colour bytes, but the input's top byte, 0xAB, must come
  // through unchanged.
  EXPECT_EQ(fade.computeShadedColor(0xAB000000u + refOf(200, 100, 0)), 0xAB000000u + refOf(10, 20, 30));
  const KvColorAdjuster contrast(false, 200, 0, 0);
  EXPECT_EQ(contrast.computeShadedColor(refOf(255, 128, 0)), refOf(204, 77, 0));

  // The result of computeShadedColorCm() has red in bits 16 to 23 and blue in the low byte, the
  // reverse of the input. Its top byte is 0xC2 whatever the input had there: 0xFF563412 becomes
  // 0xC2123456.
  EXPECT_EQ(KvColorAdjuster().computeShadedColorCm(0x000000FFu).color(), 0xC2FF0000u);
  EXPECT_EQ(KvColorAdjuster().computeShadedColorCm(0xFF563412u).color(), 0xC2123456u);
  // The shift of -0.2 takes 51 from each component: 255 gives 204 (0xCC), 128 gives 77 (0x4D), and
  // 0 stays at 0.
  EXPECT_EQ(contrast.computeShadedColorCm(refOf(255, 128, 0)).color(), 0xC2CC4D00u);
}

}  // namespace
