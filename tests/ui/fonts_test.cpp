// The window's fonts from the installed files, and what happens when files
// are missing or damaged.
#include "ui/fonts.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "platform/fake/fake_font_lookup.h"

namespace orbilane {
namespace {

// The fonts handed out by the result point into the atlas, so the two travel together. Holding the
// atlas by unique_ptr keeps its address unchanged when a Loaded is returned or moved.
struct Loaded {
  std::unique_ptr<ImFontAtlas> atlas = std::make_unique<ImFontAtlas>();
  // Starts as a failure, so a Loaded that load() never filled cannot pass for a successful one.
  Result<LoadedWindowFonts> result = Failure{"not loaded yet"};
};

// Each call builds into an atlas of its own, so loads with different lookups or scales share no
// glyphs.
Loaded load(FontLookup& lookup, float content_scale = 1.0f) {
  Loaded loaded;
  loaded.result = load_window_fonts(*loaded.atlas, lookup, content_scale);
  return loaded;
}

// ADD_FAILURE marks the test as failed but does not stop it, so an empty static object is returned
// to keep the reference valid. On success the reference points into `loaded`, which must therefore
// outlive it.
const LoadedWindowFonts& fonts_of(const Loaded& loaded) {
  if (!loaded.result) {
    ADD_FAILURE() << loaded.result.failure().message;
    static const LoadedWindowFonts nothing;
    return nothing;
  }
  return *loaded.result;
}

// Loaded once for the tests that only read: a build takes a few hundred ms.
const Loaded& installed() {
  static const Loaded loaded = load(system_font_lookup());
  return loaded;
}

// A font that is not installed gives an empty path instead of an exception, which matters because
// this also runs while the constants further down are initialised.
std::string installed_file(const std::string& family, bool bold) {
  return system_font_lookup().find_font_file({family, bold, true, {}}).value_or("");
}

TEST(WindowFonts, EveryFontHasTheSymbolsAndLatinText) {
  const LoadedWindowFonts& loaded = fonts_of(installed());
  // Only part of each path is compared, since the folder differs between systems.
  EXPECT_NE(loaded.files.regular.find("LiberationSans-Regular"), std::string::npos);
  EXPECT_NE(loaded.files.bold.find("LiberationSans-Bold"), std::string::npos);
  EXPECT_NE(loaded.files.regular_symbols.find("DejaVuSans.ttf"), std::string::npos);
  EXPECT_NE(loaded.files.bold_symbols.find("DejaVuSans-Bold.ttf"), std::string::npos);
  // To the symbols are added one plain ASCII letter and one accented letter, as samples of the
  // Latin ranges.
  std::u32string wanted(WINDOW_SYMBOL_CHARACTERS);
  wanted += U"Aü";
  for (const ImFont* font : installed().atlas->Fonts) {
    for (const char32_t c : wanted) {
      // FindGlyph would return the fallback glyph for a missing character and hide the gap; the
      // NoFallback form returns null.
      EXPECT_NE(font->FindGlyphNoFallback(static_cast<ImWchar>(c)), nullptr)
          << "U+" << std::hex << static_cast<unsigned>(c) << " at " << font->FontSize;
    }
  }
}

TEST(WindowFonts, PlanetGlyphsNeverComeFromTheTextFace) {
  // Liberation has ♂ ♀ ☿ ♃ ♄ but not ☉ ☽; taken from it, one ticker would
  // mix two designs. So they are left to the symbol font, all of them.
  FakeFontLookup text_only;
  // The lookup knows just the two Liberation faces, so no symbol font is found, while the glyphs
  // still come from real font files.
  text_only.read_real_files = true;
  text_only.matches = {{{"Liberation Sans", false}, installed_file("Liberation Sans", false)},
                       {{"Liberation Sans", true}, installed_file("Liberation Sans", true)}};
  const Loaded liberation = load(text_only);
  for (const FontFamily family : {FontFamily::regular, FontFamily::bold}) {
    const ImFont* font = fonts_of(liberation).fonts.font(family, 13.5f);
    // The seven planet signs and U+211E ℞. Null is expected even for the signs Liberation does
    // contain, which shows that the loader leaves them out on purpose and not for want of a glyph.
    for (const char32_t c :
         std::u32string_view(U"\u2609\u263D\u2642\u263F\u2643\u2640\u2644\u211E")) {
      EXPECT_EQ(font->FindGlyphNoFallback(static_cast<ImWchar>(c)), nullptr)
          << "U+" << std::hex << static_cast<unsigned>(c);
    }
  }
}

// `asked` goes into the font lookup and `loaded` is the logical size that must come back. `name`
// becomes part of the test's name, so it has to be unique and made of letters, digits and
// underscores.
struct SizeCase {
  const char* name;
  FontFamily family;
  float asked;
  float loaded;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const SizeCase& c, std::ostream* out) {
  *out << c.name;
}

class FontBySize : public ::testing::TestWithParam<SizeCase> {};

// The smallest loaded size that is not below the asked one wins, and the largest when there is
// none. So 24 * 0.84 = 20.16 gives 20.5, 15.5 * 0.78 * 0.64 = 7.74 gives 8, and a regular 30 gives
// 18.
TEST_P(FontBySize, IsTheNextLoadedSizeUp) {
  const SizeCase& c = GetParam();
  const ImFont* font = fonts_of(installed()).fonts.font(c.family, c.asked);
  ASSERT_NE(font, nullptr);
  EXPECT_FLOAT_EQ(logical_size(*font), c.loaded);
  EXPECT_EQ(fonts_of(installed()).fonts.family_of(font), c.family);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, FontBySize,
    ::testing::Values(SizeCase{"body", FontFamily::regular, BODY_FONT_SIZE, 12.5f},
                      SizeCase{"location_label", FontFamily::regular, 13.5f, 13.5f},
                      SizeCase{"heading", FontFamily::regular, HEADING_FONT_SIZE, 18.0f},
                      SizeCase{"regular_between", FontFamily::regular, 12.25f, 12.5f},
                      SizeCase{"regular_below_all", FontFamily::regular, 6.0f, 12.0f},
                      SizeCase{"regular_above_all", FontFamily::regular, 30.0f, 18.0f},
                      SizeCase{"calendar_17", FontFamily::bold, 9.5f, 9.5f},
                      SizeCase{"lord_glyph", FontFamily::bold, 20.5f, 20.5f},
                      SizeCase{"north_chart_name", FontFamily::bold, 24.0f * 0.84f, 20.5f},
                      SizeCase{"wheel_retrograde_mark", FontFamily::bold, 15.5f * 0.78f * 0.64f,
                               8.0f},
                      SizeCase{"south_chart_name", FontFamily::bold, 24.0f, 24.0f},
                      SizeCase{"bold_above_all", FontFamily::bold, 26.0f, 24.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// A listed size that was not loaded would be rounded up to a larger font, and its FontSize would
// no longer equal the size asked for. FontSize can be compared directly because the content scale
// is 1.
TEST(WindowFonts, EveryListedSizeIsRasterisedNatively) {
  const WindowFonts& fonts = fonts_of(installed()).fonts;
  for (const float size : REGULAR_FONT_SIZES) {
    EXPECT_FLOAT_EQ(fonts.font(FontFamily::regular, size)->FontSize, size);
  }
  for (const float size : BOLD_FONT_SIZES) {
    EXPECT_FLOAT_EQ(fonts.font(FontFamily::bold, size)->FontSize, size);
  }
  // These two ends are what the smallest and largest bold cases above rely on.
  EXPECT_FLOAT_EQ(BOLD_FONT_SIZES.front(), 8.0f);
  EXPECT_FLOAT_EQ(BOLD_FONT_SIZES.back(), 24.0f);
}

// ImGui draws with the first font of the atlas unless told otherwise, so the body font has to be
// added before the others.
TEST(WindowFonts, DefaultFontIsRegularBodyText) {
  EXPECT_EQ(installed().atlas->Fonts[0],
            fonts_of(installed()).fonts.font(FontFamily::regular, BODY_FONT_SIZE));
  const ImFont foreign;
  EXPECT_EQ(fonts_of(installed()).fonts.family_of(&foreign), std::nullopt);
}

TEST(WindowFonts, TheFilesAreReleasedOnceTheAtlasIsBuilt) {
  const ImFontAtlas& atlas = *installed().atlas;
  // Building needs the font data, drawing does not: the configurations are gone, but the pixels
  // must stay for a renderer to upload them.
  EXPECT_TRUE(atlas.IsBuilt());
  EXPECT_EQ(atlas.ConfigData.Size, 0);
  EXPECT_NE(atlas.TexPixelsAlpha8, nullptr);
  // A 1-byte-per-pixel atlas of a few MB at most.
  EXPECT_LE(atlas.TexWidth * atlas.TexHeight, 2048 * 2048);
}

TEST(WindowFonts, AtContentScale2GlyphsAreRasterisedAtTwiceTheSizeAndDrawnAtTheSize) {
  const Loaded doubled = load(system_font_lookup(), 2.0f);
  const ImFont* big = fonts_of(doubled).fonts.font(FontFamily::bold, 13.5f);
  const ImFont* normal = fonts_of(installed()).fonts.font(FontFamily::bold, 13.5f);
  ASSERT_TRUE(big && normal);
  // 13.5 * 2 = 27 device pixels; logical_size takes the scale out again and gives 13.5.
  EXPECT_FLOAT_EQ(big->FontSize, 27.0f);
  EXPECT_FLOAT_EQ(logical_size(*big), 13.5f);
  // Hinting rounds each advance to a whole device pixel.
  EXPECT_NEAR(big->FindGlyph('M')->AdvanceX, 2 * normal->FindGlyph('M')->AdvanceX, 1.0f);
}

// One set of installed fonts and what loading must make of it. `matches` maps family and boldness
// to a path, and a pair left out counts as not installed.
struct MissingCase {
  const char* name;
  std::map<std::pair<std::string, bool>, std::string> matches;
  // Empty when loading must succeed.
  std::string error_mentions;
  // The two expected paths are compared only when loading succeeds; an empty `symbols_file` means
  // that no symbol font was found.
  std::string regular_file;
  std::string symbols_file;
};

void PrintTo(const MissingCase& c, std::ostream* out) {
  *out << c.name;
}

class MissingFonts : public ::testing::TestWithParam<MissingCase> {};

TEST_P(MissingFonts, FallBackOrSayWhatIsMissing) {
  const MissingCase& c = GetParam();
  FakeFontLookup lookup;
  lookup.read_real_files = true;
  // Ten bytes of plain text: the lookup finds the file, but it cannot be read as a font.
  lookup.files["/damaged/font.ttf"] = {'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'};
  lookup.matches = c.matches;
  const Loaded loaded = load(lookup);
  // A case that must fail ends here, because there are no fonts to look at afterwards.
  if (!c.error_mentions.empty()) {
    ASSERT_FALSE(loaded.result);
    const Failure& failure = loaded.result.failure();
    EXPECT_NE(failure.message.find(c.error_mentions), std::string::npos) << failure.message;
    EXPECT_EQ(failure.kind, FailureKind::missing);
    return;
  }
  const LoadedWindowFonts& fonts = fonts_of(loaded);
  EXPECT_EQ(fonts.files.regular, c.regular_file);
  EXPECT_EQ(fonts.files.regular_symbols, c.symbols_file);
  // Liberation has no ☉ (U+2609), so the glyph can only be there when a symbol font was merged in.
  const bool has_sun =
      fonts.fonts.font(FontFamily::regular, 13.5f)->FindGlyphNoFallback(0x2609) != nullptr;
  EXPECT_EQ(has_sun, !c.symbols_file.empty());
}

// Defined above the instantiation so that they are filled before its cases copy them.
const std::string REGULAR = installed_file("Liberation Sans", false);
const std::string BOLD = installed_file("Liberation Sans", true);
const std::string SYMBOLA = installed_file("Symbola", false);

// Both text faces are required, and the error names the one that is absent. The symbol font is
// optional: the damaged-file case loads without one.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissingFonts,
    ::testing::Values(MissingCase{"nothing_installed", {}, "regular", "", ""},
                      MissingCase{
                          "no_bold_face", {{{"Liberation Sans", false}, REGULAR}}, "bold", "", ""},
                      MissingCase{"damaged_file_gives_way_to_the_next_candidate",
                                  {{{"Liberation Sans", false}, "/damaged/font.ttf"},
                                   {{"Arial", false}, REGULAR},
                                   {{"Liberation Sans", true}, BOLD}},
                                  "",
                                  REGULAR,
                                  ""},
                      MissingCase{"symbola_when_dejavu_is_missing",
                                  {{{"Liberation Sans", false}, REGULAR},
                                   {{"Liberation Sans", true}, BOLD},
                                   {{"Symbola", false}, SYMBOLA}},
                                  "",
                                  REGULAR,
                                  SYMBOLA}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orbilane
