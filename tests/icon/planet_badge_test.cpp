/*
 * Checks the round planet badge, a disc in the planet's colour with a white symbol on it, and the
 * square icons made from it. The symbol comes from the symbols font if that has the glyph, and
 * otherwise from drawn strokes. An empty FontSet forces the strokes, so the two paths can be told
 * apart by comparing pixels.
 */
#include "icon/planet_badge.h"

#include <gtest/gtest.h>

#include "icon/font_fixture.h"
#include "icon/status_icon.h"

namespace orbilane {

// This stays outside the unnamed namespace, because GoogleTest finds it through the namespace of
// Planet.
void PrintTo(Planet planet, std::ostream* os) {
  *os << planet_name(planet) << " (code " << planet_code(planet) << ")";
}

namespace {

using testing::opaque;
using testing::pixel;

constexpr float R = 28.0f;
constexpr PointF C{40.0f, 40.0f};

PixelBuffer badge(const FontSet& fonts, Planet planet) {
  PixelBuffer image(80, 80);
  draw_planet_symbol(image, fonts, planet, C, R);
  return image;
}

// Bounding box of the pure-white pixels.
struct Box {
  // The minimums start above any coordinate of the 80 px image, so the first white pixel replaces
  // them. Both corners are inclusive, so a width is x1 - x0 + 1. With no white pixel, count stays
  // 0 and the corners mean nothing.
  std::uint32_t x0 = 1000, y0 = 1000, x1 = 0, y1 = 0;
  std::size_t count = 0;
};
Box white_box(const PixelBuffer& image) {
  Box box;
  for (std::uint32_t y = 0; y < image.height; ++y)
    for (std::uint32_t x = 0; x < image.width; ++x)
      if (pixel(image, x, y) == opaque(WHITE)) {
        box.x0 = std::min(box.x0, x), box.y0 = std::min(box.y0, y);
        box.x1 = std::max(box.x1, x), box.y1 = std::max(box.y1, y);
        ++box.count;
      }
  return box;
}

class Badge : public ::testing::TestWithParam<Planet> {};

TEST_P(Badge, VectorSymbolIsWhiteOnThePlanetColourWithoutASymbolsFont) {
  const Planet planet = GetParam();
  const PixelBuffer image = badge(FontSet{}, planet);
  // The centre of this pixel is 27.5 px below the badge's centre, just within the radius of 28.
  EXPECT_EQ(pixel(image, 40, 67), opaque(planet_rgb(planet)));  // inside the disc, below the symbol
  EXPECT_EQ(pixel(image, 13, 40), opaque(planet_rgb(planet)));
  EXPECT_EQ(pixel(image, 2, 2).a, 0);  // outside the disc
  const Box box = white_box(image);
  EXPECT_GT(box.count, 60u);
  // Every stroke stays inside the disc.
  EXPECT_GE(box.x0, 13u);
  EXPECT_LE(box.x1, 67u);
  EXPECT_GE(box.y0, 13u);
  EXPECT_LE(box.y1, 67u);
}

TEST_P(Badge, GlyphFromTheSymbolsFontIsCentredAndWhite) {
  const FontSet fonts = testing::installed_fonts();
  REQUIRE_FONTS(fonts);
  const Planet planet = GetParam();
  const PixelBuffer image = badge(fonts, planet);
  EXPECT_NE(image.pixels, badge(FontSet{}, planet).pixels);  // not the vector symbol
  EXPECT_EQ(pixel(image, 2, 2).a, 0);
  const Box box = white_box(image);
  EXPECT_GT(box.count, 60u);
  // Centred on the badge within a pixel or two, and sized to about 1.7 r.
  EXPECT_NEAR((box.x0 + box.x1 + 1) / 2.0, C.x, 2.0);
  EXPECT_NEAR((box.y0 + box.y1 + 1) / 2.0, C.y, 2.0);
  // The longer side should be near 1.7 x 28 = 47.6 px, so 44 to 51 px pass; the shorter side
  // depends on the glyph.
  EXPECT_NEAR(std::max(box.x1 - box.x0 + 1, box.y1 - box.y0 + 1), 1.7 * R, 4.0);
}

TEST_P(Badge, LordIconIsA32PixelBadge) {
  const Planet planet = GetParam();
  const PixelBuffer icon = planet_icon(planet, FontSet{});
  ASSERT_EQ(icon.width, 32u);
  ASSERT_EQ(icon.height, 32u);
  EXPECT_EQ(pixel(icon, 16, 29), opaque(planet_rgb(planet)));
  EXPECT_EQ(pixel(icon, 0, 0), (testing::Rgba{0, 0, 0, 0}));
}

TEST_P(Badge, LargerLordIconIsTheSameBadgeScaled) {
  const Planet planet = GetParam();
  const PixelBuffer icon = planet_icon(planet, 256, FontSet{});
  ASSERT_EQ(icon.width, 256u);
  ASSERT_EQ(icon.height, 256u);
  // The scale is 256 / 32 = 8, so this is the point (16, 29) of the small icon.
  EXPECT_EQ(pixel(icon, 128, 29 * 8), opaque(planet_rgb(planet)));
  EXPECT_EQ(pixel(icon, 4, 4), (testing::Rgba{0, 0, 0, 0}));
  EXPECT_EQ(planet_icon(planet, 32, FontSet{}).pixels, planet_icon(planet, FontSet{}).pixels);
}

// The planet names become test names, so they must be distinct and free of spaces.
INSTANTIATE_TEST_SUITE_P(AllPlanets, Badge, ::testing::ValuesIn(WEEKDAY_ORDER),
                         [](const auto& info) { return std::string(planet_name(info.param)); });

TEST(BadgeSymbol, SunVectorHasAFilledCentreAndAnOpenRing) {
  const PixelBuffer image = badge(FontSet{}, Planet::sun);
  EXPECT_EQ(pixel(image, 40, 40), opaque(WHITE));                         // centre dot
  EXPECT_EQ(pixel(image, 40 + 12, 40), opaque(planet_rgb(Planet::sun)));  // between dot and ring
  EXPECT_EQ(pixel(image, 40 + 19, 40), opaque(WHITE));                    // ring at 0.34 S = 19
}

TEST(BadgeSymbol, SymbolsFontWithoutTheGlyphFallsBackToVector) {
  const FontSet fonts = testing::installed_fonts();
  REQUIRE_FONTS(fonts);
  FontSet latin_symbols = fonts;
  // The slot is filled but lacks the glyph, so the choice of path must depend on the glyph and not
  // on whether a font is present.
  latin_symbols.symbols = fonts.regular;  // Liberation has no Sun glyph
  EXPECT_EQ(badge(latin_symbols, Planet::sun).pixels, badge(FontSet{}, Planet::sun).pixels);
}

}  // namespace
}  // namespace orbilane
