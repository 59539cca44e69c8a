#include "platform/unicode_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace orbilane {
namespace {

TEST(UnicodeText, ValidatesAndDecodesUtf8) {
  struct Case {
    std::string text;
    bool valid;
    std::u32string decoded;
  };
  const std::vector<Case> cases = {
      {"", true, U""},
      {"Zürich ☉ 𝄞", true, U"Zürich ☉ 𝄞"},
      {"\xC0\xAF", false, U"\uFFFD\uFFFD"},                      // overlong "/"
      {"\xED\xA0\x80", false, U"\uFFFD\uFFFD\uFFFD"},            // a surrogate
      {"\xF4\x90\x80\x80", false, U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {"a\xE2\x98", false, U"a\uFFFD"},                          // cut short at the end
      {"\xE2\x98x", false, U"\uFFFDx"},                          // cut short before ASCII
      {"\xFF", false, U"\uFFFD"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(is_valid_utf8(c.text), c.valid) << c.text;
    EXPECT_EQ(decode_utf8(c.text), c.decoded) << c.text;
  }
}

}  // namespace
}  // namespace orbilane
