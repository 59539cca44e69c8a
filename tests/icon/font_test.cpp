/*
 * Checks font parsing, the search that fills the font slots, drawing text into a pixel buffer, and
 * lazy loading of a font. Many of the tests need real font files at fixed paths and skip when
 * these are missing. The slot tests hand the loader a FakeFontLookup, which records the reads and
 * requests made, so the order of the search can be checked. Several drawing tests build the
 * expected image from simpler calls and then compare whole pixel arrays.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "hora/planet.h"
#include "icon/font_fixture.h"
#include "icon/font_set.h"
#include "icon/text.h"
#include "platform/fake/fake_font_lookup.h"

namespace orbilane {
namespace {

using testing::opaque;
using testing::pixel;

// A missing file gives an empty vector, since a stream that failed to open ends at once; the
// caller uses that to skip.
std::vector<std::uint8_t> file_bytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FontParse, RejectsWhatIsNotAFont) {
  EXPECT_EQ(Font::parse({}), nullptr);
  EXPECT_EQ(Font::parse({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'}), nullptr);
}

TEST(FontParse, SizeIsTheAscenderToDescenderDistance) {
  const auto font = testing::font_file(testing::REGULAR_FILE);
  if (!font) GTEST_SKIP() << "Liberation Sans missing";
  // Liberation Sans: ascender 1854, descender -434; "M" advances 1706 units.
  const std::uint32_t m = font->glyph_index(U'M');
  // Index 0 stands for a missing glyph, so the measurements below would be of the wrong shape.
  ASSERT_NE(m, 0u);
  // The size 2288 is 1854 + 434, which makes one font unit exactly one pixel, so expected values
  // can be written in font units.
  EXPECT_FLOAT_EQ(font->advance(m, 2288.0f), 1706.0f);
  // A cap glyph at a size of 2288 px spans about its design height, drawn
  // upward from the baseline (y down in the image).
  const auto bounds = font->outline_bounds(m, 2288.0f, 0.0f, 0.0f);
  ASSERT_TRUE(bounds);
  EXPECT_EQ(bounds->y0, -1409);  // cap height 1409 units above the baseline
  // y0 is the top edge, so -1409 plus a height of 1409 puts the bottom edge on the baseline.
  EXPECT_EQ(bounds->y0 + static_cast<std::int32_t>(bounds->height), 0);
  EXPECT_EQ(font->glyph_index(U'\u2609'), 0u);  // no Sun glyph in Liberation
  // The font has a glyph for the space, with an advance but no outline, so there are no bounds to
  // return.
  EXPECT_FALSE(font->outline_bounds(font->glyph_index(U' '), 20.0f, 0.0f, 0.0f));
}

TEST(FontParse, CoverageFollowsAFractionalOrigin) {
  const auto font = testing::font_file(testing::REGULAR_FILE);
  if (!font) GTEST_SKIP() << "Liberation Sans missing";
  const std::uint32_t glyph = font->glyph_index(U'I');
  const auto whole = font->rasterise(glyph, 30.0f, 10.0f, 30.0f);
  const auto half = font->rasterise(glyph, 30.0f, 10.5f, 30.0f);
  ASSERT_TRUE(whole && half);
  // The stem of "I" is about 2.6 px wide: shifting it by half a pixel must
  // change the coverage rather than snap to the same pixels.
  EXPECT_NE(whole->coverage, half->coverage);
  float total_whole = 0, total_half = 0;
  for (float c : whole->coverage) total_whole += c;
  for (float c : half->coverage) total_half += c;
  // The sum of the coverage is the inked area in pixels, which a shift must keep even though it is
  // spread over other pixels.
  EXPECT_NEAR(total_whole, total_half, 0.05f * total_whole);  // same ink, moved
  for (float c : whole->coverage) {
    EXPECT_GE(c, 0.0f);
    EXPECT_LE(c, 1.0f);
  }
}

TEST(FontSlots, TryTheKnownFilesFirstThenTheSystemLookup) {
  FakeFontLookup lookup;
  // The fake holds no files, so each read fails and the search has to run through the whole known
  // list before asking the system.
  EXPECT_EQ(load_font_slot(FontSlot::regular, lookup), nullptr);
  const auto known = known_font_files(FontFace::regular);
  std::vector<std::string> expected(known.begin(), known.end());
  EXPECT_EQ(lookup.reads, expected);  // the lookup answered nothing, so nothing else was read
  ASSERT_FALSE(lookup.requests.empty());
  EXPECT_EQ(lookup.requests.front().family, "Liberation Sans");
  EXPECT_TRUE(lookup.requests.front().exact_family);
  EXPECT_FALSE(lookup.requests.front().bold);
}

TEST(FontSlots, SkipUnparseableFilesAndTakeTheFirstGoodOne) {
  const auto good = file_bytes(testing::BOLD_FILE);
  if (good.empty()) GTEST_SKIP() << "Liberation Sans Bold missing";
  FakeFontLookup lookup;
  // Three bytes are no font, so the loader has to read on to the second path and stop there, which
  // makes two reads.
  lookup.files[std::string(known_font_files(FontFace::bold)[0])] = {1, 2, 3};
  lookup.files[std::string(known_font_files(FontFace::bold)[1])] = good;
  EXPECT_NE(load_font_slot(FontSlot::bold, lookup), nullptr);
  EXPECT_EQ(lookup.reads.size(), 2u);
  EXPECT_TRUE(lookup.requests.empty());  // the system is not asked once a file worked
}

TEST(FontSlots, SymbolsAskForAFontWithThePlanetGlyphs) {
  FakeFontLookup lookup;
  lookup.read_real_files = true;
  // None of the known files is usable, so the system is asked.
  for (const std::string_view path : known_font_files(FontFace::symbols)) {
    // An empty byte list parses to null, as the first test shows, so a known path set to it cannot
    // end the search.
    lookup.files[std::string(path)] = {};
  }
  lookup.matches[{"sans-serif", false}] = testing::SYMBOLS_FILE;
  const auto font = load_font_slot(FontSlot::symbols, lookup);
  ASSERT_FALSE(lookup.requests.empty());
  // Each request has to name the planet glyphs, not just the first, or a later and looser one
  // could return a font without them.
  for (const FontRequest& r : lookup.requests) {
    EXPECT_EQ(r.must_cover,
              std::u32string(PLANET_GLYPH_CHARACTERS.begin(), PLANET_GLYPH_CHARACTERS.end()));
  }
  // The skip comes after the request checks, so those still run on a machine without this font.
  if (!font) GTEST_SKIP() << "DejaVu Sans missing";
  for (const char32_t c : PLANET_GLYPH_CHARACTERS) EXPECT_TRUE(font->has_glyph(c));
}

TEST(FontSlots, AnEmptyListLeavesTheSlotEmpty) {
  FakeFontLookup lookup;
  const FontSet set = load_font_set(lookup);
  EXPECT_FALSE(set.regular);
  EXPECT_FALSE(set.bold);
  EXPECT_FALSE(set.symbols);
}

// Needs the fonts the dependency script installs.
TEST(DefaultFontSet, FindsAllThreeSlotsOnThisSystemOnce) {
  const FontSet& fonts = default_font_set();
  ASSERT_TRUE(fonts.regular && fonts.bold && fonts.symbols);
  // The same address on a second call shows that one shared set is kept instead of searching
  // again.
  EXPECT_EQ(&default_font_set(), &fonts);
  for (const char32_t c : PLANET_GLYPH_CHARACTERS) EXPECT_TRUE(fonts.symbols->has_glyph(c));
  EXPECT_TRUE(fonts.regular->has_glyph(U'A'));
  EXPECT_NE(fonts.regular, fonts.bold);
}

// ---- draw_text

PixelBuffer text_image(const FontSet& fonts, std::string_view text, bool bold = false,
                       float x = 4.0f) {
  // The image starts at zero in every byte, so all_zero on the result means that no pixel was
  // drawn. The pen starts at x on a baseline at y = 30, with a text size of 24.
  PixelBuffer image(200, 40);
  draw_text(image, fonts, bold, 0xFFFFFF, text, x, 30.0f, 24.0f);
  return image;
}

TEST(DrawText, DrawsNothingWithoutARegularFontEvenWithBold) {
  FontSet fonts = testing::installed_fonts();
  REQUIRE_FONTS(fonts);
  // The fallback goes one way only: a missing bold font is replaced by the regular one, but a
  // missing regular font is not replaced by the bold one, which is still loaded here.
  fonts.regular = nullptr;
  EXPECT_TRUE(testing::all_zero(text_image(fonts, "Hello", true)));
}

TEST(DrawText, WhiteSpaceAdvancesButDrawsNothing) {
  const FontSet fonts = testing::installed_fonts();
  REQUIRE_FONTS(fonts);
  EXPECT_TRUE(testing::all_zero(text_image(fonts, " \t\u00A0\u2003")));
  // "A" after a space lands where a space's advance puts it.
  const float space = fonts.regular->advance(fonts.regular->glyph_index(U' '), 24.0f);
  // Exact equality works only if both calls place the A at the same fraction of a pixel, hence the
  // sum of the start and the unrounded advance.
  EXPECT_EQ(text_image(fonts, " A").pixels, text_image(fonts, "A", false, 4.0f + space).pixels);
}

TEST(DrawText, PenMovesByEachAdvanceWithoutKerning) {
  const FontSet fonts = testing::installed_fonts();
  REQUIRE_FONTS(fonts);
  // "AV" is kerned in most fonts; here V sits a full advance of A further on.
  const float a = fonts.regular->advance(fonts.regular->glyph_index(U'A'), 24.0f);
  // Both letters go into one buffer in the order of the string, so an edge pixel touched by both
  // is blended the same way as in a single call.
  PixelBuffer separate(200, 40);
  draw_text(separate, fonts, false, 0xFFFFFF, "A", 4.0f, 30.0f, 24.0f);
  draw_text(separate, fonts, false, 0xFFFFFF, "V", 4.0f + a, 30.0f, 24.0f);
  EXPECT_EQ(text_image(fonts, "AV").pixels, separate.pixels);
}

TEST(DrawText, BoldUsesTheBoldSlotAndRegularOtherwise) {
  const FontSet fonts = testing::installed_fonts();
  REQUIRE_FONTS(fonts);
  const auto regular = text_image(fonts, "Bold", false);
  const auto bold = text_image(fonts, "Bold", true);
  EXPECT_NE(regular.pixels, bold.pixels);
  FontSet no_bold = fonts;
  no_bold.bold = nullptr;
  EXPECT_EQ(text_image(no_bold, "Bold", true).pixels, regular.pixels);
}

TEST(DrawText, CharactersMissingFromTheMainFontComeFromTheSymbolsFont) {
  const FontSet fonts = testing::installed_fonts();
  REQUIRE_FONTS(fonts);
  PixelBuffer expected(200, 40);
  const Font& symbols = *fonts.symbols;
  const auto sun = symbols.rasterise(symbols.glyph_index(U'\u2609'), 24.0f, 4.0f, 30.0f);
  ASSERT_TRUE(sun);
  // draw_text strengthens coverage by a tenth and caps it at 1, so the expected image must too:
  // 0.5 becomes 0.55, and 0.95 becomes 1.045 and then 1. Passing the plain coverage would make the
  // edge pixels differ.
  blend_coverage(expected, *sun, 0xFFFFFF, 0, [](float c) { return std::min(1.0f, 1.1f * c); });
  EXPECT_EQ(text_image(fonts, "\u2609").pixels, expected.pixels);
  // Without a symbols font the regular font's missing-glyph box is drawn.
  FontSet no_symbols = fonts;
  no_symbols.symbols = nullptr;
  const auto box = text_image(no_symbols, "\u2609");
  EXPECT_FALSE(testing::all_zero(box));
  EXPECT_NE(box.pixels, expected.pixels);
}

TEST(DrawText, FullyCoveredPixelsTakeTheExactColour) {
  const FontSet fonts = testing::installed_fonts();
  REQUIRE_FONTS(fonts);
  PixelBuffer image(200, 40);
  draw_text(image, fonts, true, 0xFBBF24, "HH", 4.0f, 30.0f, 24.0f);
  EXPECT_GT(testing::count_pixels(image, opaque(0xFBBF24)), 40u);
}

TEST(LazyFont, FillsTheSlotOnceOnFirstUseSharedByCopies) {
  int loads = 0;
  const auto symbols = testing::font_file(testing::SYMBOLS_FILE);
  // The loader captures by reference, so loads and symbols must outlive every copy that may still
  // call it.
  const LazyFont lazy = LazyFont::on_first_use([&] {
    ++loads;
    return symbols;
  });
  // The copy is made before the first get, so a single load for both shows that copies share the
  // state and not just a loaded pointer.
  const LazyFont copy = lazy;
  EXPECT_EQ(loads, 0);
  EXPECT_EQ(copy.get(), symbols.get());
  EXPECT_EQ(lazy.get(), symbols.get());
  EXPECT_EQ(loads, 1);
  EXPECT_FALSE(LazyFont());
  // Only running the loader can tell that this slot is empty, so the test for emptiness counts as
  // a use.
  EXPECT_FALSE(LazyFont::on_first_use([] { return std::shared_ptr<const Font>(); }));
}

TEST(LazyFont, TextAsksForTheSymbolsOnlyForACharacterTheFaceLacks) {
  FontSet fonts = testing::installed_fonts();
  REQUIRE_FONTS(fonts);
  int loads = 0;
  const auto symbols = testing::font_file(testing::SYMBOLS_FILE);
  // This replacement has to follow REQUIRE_FONTS, whose check of the symbols slot would otherwise
  // run the loader and spoil the count.
  fonts.symbols = LazyFont::on_first_use([&] {
    ++loads;
    return symbols;
  });
  PixelBuffer buffer(200, 40);
  // The degree sign and the apostrophe have to come from the main face too, or the count would not
  // stay at 0.
  draw_text(buffer, fonts, true, 0x000000, "Lagna 11°37'", 2.0f, 30.0f, 20.0f);
  EXPECT_EQ(loads, 0);
  draw_text(buffer, fonts, false, 0x000000, "\u2609", 150.0f, 30.0f, 20.0f);
  EXPECT_EQ(loads, 1);
}

}  // namespace
}  // namespace orbilane
