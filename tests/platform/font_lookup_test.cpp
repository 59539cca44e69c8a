// The fontconfig lookup against the fonts the dependency script installs.
#include "platform/font_lookup.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace orbilane {
namespace {

constexpr std::u32string_view PLANETS = U"\u2609\u263D\u2642\u263F\u2643\u2640\u2644";

TEST(FontLookup, FindsAnInstalledFamilyAndItsBoldFace) {
  FontLookup& lookup = system_font_lookup();
  const auto regular = lookup.find_font_file({"Liberation Sans", false, true, {}});
  const auto bold = lookup.find_font_file({"Liberation Sans", true, true, {}});
  ASSERT_TRUE(regular && bold);
  EXPECT_NE(*regular, *bold);
  EXPECT_NE(regular->find("LiberationSans-Regular"), std::string::npos) << *regular;
  EXPECT_NE(bold->find("LiberationSans-Bold"), std::string::npos) << *bold;
  const auto bytes = lookup.read_file(*regular);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->size(), std::filesystem::file_size(*regular));
}

TEST(FontLookup, AnExactFamilyThatIsMissingGivesNothing) {
  // fontconfig itself would answer with its favourite sans-serif face.
  EXPECT_FALSE(system_font_lookup().find_font_file({"No Such Family 9f3c", false, true, {}}));
  EXPECT_FALSE(system_font_lookup().read_file("/nonexistent/font.ttf"));
}

TEST(FontLookup, AGenericRequestOnlyAnswersWithAFontCoveringTheCharacters) {
  const auto symbols =
      system_font_lookup().find_font_file({"sans-serif", false, false, std::u32string(PLANETS)});
  ASSERT_TRUE(symbols);
  // No ordinary font has this last private-use character, so nothing may answer.
  EXPECT_FALSE(system_font_lookup().find_font_file({"sans-serif", false, false, U"\U0010FFFD"}));
}

}  // namespace
}  // namespace orbilane
