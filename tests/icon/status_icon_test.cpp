/*
 * Renders ticker strings to images 40 pixels high and checks size, colours and font choice from
 * the pixels. Planet symbols are found as coloured badges along one row, and their positions then
 * tell where the text between them must be bold or regular. Other tests compare two renderings of
 * nearly the same input, so that a difference or its absence shows which font or character had an
 * effect. The tests that draw text or badges start from the installed fonts and change slots only
 * in local copies.
 */
#include "icon/status_icon.h"

#include <gtest/gtest.h>

#include <cmath>

#include "icon/font_fixture.h"
#include "icon/planet_badge.h"

namespace orbilane {
namespace {

using testing::opaque;
using testing::pixel;
using testing::Rgba;

constexpr const char* COMPACT =
    "\u2609 6:12\u20137:15 \u2502 \u26096:22 \u263D6:33 [\u2642\uFE0E6:43] \u263F6:54 "
    "\u26437:04 \u2640\uFE0E7:15";

struct ColourRun {
  std::uint32_t x0, x1;  // [x0, x1)
  Rgba colour;
};

// Runs of one exact opaque planet colour along a row.
std::vector<ColourRun> badge_runs(const PixelBuffer& image, std::uint32_t y) {
  // Only exact, fully opaque colours match, so softened edge pixels are left out and a run can be
  // a little narrower than the disc it cuts.
  std::vector<ColourRun> runs;
  for (std::uint32_t x = 0; x < image.width; ++x) {
    const Rgba c = pixel(image, x, y);
    bool is_planet = false;
    for (const Planet p : WEEKDAY_ORDER) is_planet = is_planet || c == opaque(planet_rgb(p));
    if (!is_planet) continue;
    // x1 is one past the run, so equality with x means the pixel adjoins it. Sun pixels at 10, 11,
    // 12 and 20 give [10, 13) and [20, 21), which keeps two badges of one planet apart.
    if (!runs.empty() && runs.back().x1 == x && runs.back().colour == c) {
      runs.back().x1 = x + 1;
    } else {
      runs.push_back({x, x + 1, c});
    }
  }
  return runs;
}

TEST(TickerImage, NothingWithoutRegularAndBoldFonts) {
  FontSet fonts = testing::installed_fonts();
  // The other slots stay as installed: a symbols font alone is not enough to render a ticker.
  fonts.regular = nullptr;
  fonts.bold = nullptr;
  EXPECT_FALSE(render_ticker_image("\u2609-6:12", fonts));
  // Empty text has an image of its own when fonts are present, but missing fonts take precedence
  // over it.
  EXPECT_FALSE(render_ticker_image("", FontSet{}));
}

TEST(TickerImage, EmptyTextIsA40By40TransparentImage) {
  const FontSet fonts = testing::installed_fonts();
  REQUIRE_FONTS(fonts);
  const auto image = render_ticker_image("", fonts);
  ASSERT_TRUE(image);
  // The pen formula alone would give 4 + 6 = 10 for empty text, so this width is a separate rule.
  EXPECT_EQ(image->width, 40u);
  EXPECT_EQ(image->height, 40u);
  EXPECT_TRUE(testing::all_zero(*image));
}

TEST(TickerImage, WidthIsTheCeilingOfThePenPlusSix) {
  const FontSet fonts = testing::installed_fonts();
  REQUIRE_FONTS(fonts);
  // Two badges: 4 + 2 x 38 = 80, so 86 wide.
  EXPECT_EQ(render_ticker_image("\u2609\u263D", fonts)->width, 86u);
  // Advances are summed unrounded and the ceiling is taken once. With an advance of 16.13, ten
  // letters end at 165.3, so the image is 166 + 6 = 172 wide; rounding each letter up to 17 would
  // give 180.
  const float a = fonts.regular->advance(fonts.regular->glyph_index(U'a'), 29.0f);
  EXPECT_EQ(render_ticker_image("aaaaaaaaaa", fonts)->width,
            static_cast<std::uint32_t>(std::ceil(4.0f + 10 * a)) + 6);
}

TEST(TickerImage, CompactTickerHasSevenBadgesAndABoldWhiteActivePart) {
  const FontSet fonts = testing::installed_fonts();
  REQUIRE_FONTS(fonts);
  const auto image = render_ticker_image(COMPACT, fonts);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->height, 40u);

  // Row 3 cuts every badge disc (centre y 20, radius 17) above its symbol and
  // above all text.
  const std::vector<ColourRun> runs = badge_runs(*image, 3);
  // In the order of COMPACT. The sun comes twice, once in the opening span and once before 6:22.
  const std::vector<Planet> lords{Planet::sun,     Planet::sun,     Planet::moon, Planet::mars,
                                  Planet::mercury, Planet::jupiter, Planet::venus};
  // This has to stop the test on a mismatch, since the loop indexes both lists and the code below
  // reads centres[3] and centres[4].
  ASSERT_EQ(runs.size(), lords.size());
  std::vector<float> centres;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].colour, opaque(planet_rgb(lords[i]))) << "badge " << i;
    // A row cuts a disc symmetrically, so the middle of the run is the disc's centre: [18, 26)
    // gives 22, the place expected of the first badge.
    centres.push_back((runs[i].x0 + runs[i].x1) / 2.0f);
  }
  EXPECT_NEAR(centres[0], 4.0f + 18.0f, 1.0f);  // the first item is a badge at the margin

  // Pure #FFFFFF text lies only between the space before "[" and the space
  // after "]"; the regular text #F8FAFC only outside it. Badges are skipped.
  const float bracket = fonts.bold->advance(fonts.bold->glyph_index(U'['), 29.0f);
  // Badge 3 is the bracketed Mars. Its slot starts 18 left of its centre, and the bold bracket
  // stands directly before that slot.
  const float bold_from = centres[3] - 18.0f - bracket;
  // Badge 4 is Mercury. Going back from its slot by one regular space gives the end of the closing
  // bracket.
  const float bold_to =
      centres[4] - 18.0f - fonts.regular->advance(fonts.regular->glyph_index(U' '), 29.0f);
  std::size_t white = 0, regular = 0;
  for (std::uint32_t y = 0; y < 40; ++y) {
    for (std::uint32_t x = 0; x < image->width; ++x) {
      bool in_badge = false;
      for (const float c : centres) in_badge = in_badge || std::abs(x + 0.5f - c) <= 18.0f;
      if (in_badge) continue;
      // A pixel that the bold part only touches counts as inside: with bold_from at 200.4, column
      // 200 is inside and column 199 is not.
      const bool inside = x + 1 > bold_from && x < bold_to;
      if (pixel(*image, x, y) == opaque(0xFFFFFF)) {
        EXPECT_TRUE(inside) << "bold white at " << x << "," << y;
        ++white;
      }
      if (pixel(*image, x, y) == opaque(0xF8FAFC)) {
        EXPECT_FALSE(inside) << "regular text at " << x << "," << y;
        ++regular;
      }
    }
  }
  // Without these lower bounds the loop would also pass for an image with badges but no text, as
  // the checks inside it run only on matching pixels.
  EXPECT_GT(white, 30u);     // "[", "6:43", "]"
  EXPECT_GT(regular, 100u);  // the rest of the times
}

TEST(TickerImage, ShortNamesGiveTextOnlyWithAShadowBelow) {
  const FontSet fonts = testing::installed_fonts();
  REQUIRE_FONTS(fonts);
  const auto image = render_ticker_image("Sun-6:12 To 7:15 ->SL: Mar:6:43", fonts);
  ASSERT_TRUE(image);
  // Only near-grey text and shadow: no planet colour anywhere.
  for (std::uint32_t y = 0; y < 40; ++y) {
    for (std::uint32_t x = 0; x < image->width; ++x) {
      const Rgba c = pixel(*image, x, y);
      // The text colour F8FAFC is 248, 250, 252, a spread of 4; the limit of 6 leaves 2 for
      // rounding where text and shadow blend.
      EXPECT_LE(std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}), 6) << x << "," << y;
    }
  }
  // Flat glyph bottoms rest on baseline 30, so the last full text row is 29
  // and row 30 holds the shadow alone: black at 0.35 x 255 = 89.
  std::size_t text_in_29 = 0, shadow_in_30 = 0;
  for (std::uint32_t x = 0; x < image->width; ++x) {
    text_in_29 += pixel(*image, x, 29) == opaque(0xF8FAFC);
    shadow_in_30 += pixel(*image, x, 30) == Rgba{0, 0, 0, 89};
    // Softened edges of round letters may tint this row, so only the fully opaque text colour is
    // ruled out.
    EXPECT_NE(pixel(*image, x, 30), opaque(0xF8FAFC)) << x;
  }
  EXPECT_GT(text_in_29, 10u);
  EXPECT_GT(shadow_in_30, 10u);
}

TEST(TickerImage, VariationSelectorsNeitherDrawNorAdvance) {
  const FontSet fonts = testing::installed_fonts();
  REQUIRE_FONTS(fonts);
  const auto plain = render_ticker_image("\u2642:6:43 \u2640:7:15", fonts);
  // Uses both selectors, FE0E for text form and FE0F for emoji form. Equal widths show that they
  // do not move the pen, equal pixels that no placeholder is drawn for them.
  const auto selected = render_ticker_image("\u2642\uFE0E:6:43 \u2640\uFE0F:7:15", fonts);
  ASSERT_TRUE(plain && selected);
  EXPECT_EQ(selected->width, plain->width);
  EXPECT_EQ(selected->pixels, plain->pixels);
}

TEST(TickerImage, BoldSlotStandsInForAMissingRegularSlot) {
  FontSet fonts = testing::installed_fonts();
  REQUIRE_FONTS(fonts);
  FontSet bold_only = fonts;
  bold_only.regular = nullptr;
  FontSet bold_as_regular = fonts;
  // With the bold font in both slots, this set says outright what bold_only has to fall back to.
  bold_as_regular.regular = fonts.bold;
  const auto a = render_ticker_image("Sun-6:12 [Mar:6:43]", bold_only);
  const auto b = render_ticker_image("Sun-6:12 [Mar:6:43]", bold_as_regular);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->pixels, b->pixels);
  // And not what the regular font would draw.
  EXPECT_NE(render_ticker_image("Sun-6:12 [Mar:6:43]", fonts)->pixels, a->pixels);
}

TEST(TickerImage, CharactersTheMainFontLacksComeFromTheSymbolsFont) {
  FontSet fonts = testing::installed_fonts();
  REQUIRE_FONTS(fonts);
  // Planet glyphs become badges, so take U+2605 BLACK STAR, which Liberation
  // lacks.
  ASSERT_FALSE(fonts.regular->has_glyph(U'\u2605'));
  // Both conditions are needed: if the main font had the star, or the symbols font lacked it, the
  // comparison below would say nothing about the fallback.
  ASSERT_TRUE(fonts.symbols->has_glyph(U'\u2605'));
  const auto with_symbols = render_ticker_image("\u2605\u2605\u2605", fonts);
  FontSet no_symbols = fonts;
  no_symbols.symbols = nullptr;
  const auto with_box = render_ticker_image("\u2605\u2605\u2605", no_symbols);
  ASSERT_TRUE(with_symbols && with_box);
  EXPECT_NE(with_symbols->pixels, with_box->pixels);
  // The pen has to advance by the symbols font's own width for the star. Adding it three times
  // repeats the pen's steps, float rounding included.
  const float star = fonts.symbols->advance(fonts.symbols->glyph_index(U'\u2605'), 29.0f);
  EXPECT_EQ(with_symbols->width,
            static_cast<std::uint32_t>(std::ceil(4.0f + star + star + star)) + 6);
}

}  // namespace
}  // namespace orbilane
