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

TEST(UnicodeText, EscapesWhatWouldBreakALineOrDriveTheTerminal) {
  struct Case {
    std::string text;
    std::string escaped;
  };
  const std::vector<Case> cases = {
      {"", ""},
      {"north", "north"},
      {"Zürich ☉ 𝄞", "Zürich ☉ 𝄞"},
      {"north\n", "north\\n"},
      {"a\tb\r\n", "a\\tb\\r\\n"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"\x1b[31mred", "\\x1b[31mred"},
      {"\x7f", "\\x7f"},
      {"x\xC2\x85y", "x\\u0085y"},  // NEL, a C1 control
      {"\xC2\x9B"
       "2J",
       "\\u009b2J"},               // CSI, which a terminal may obey
      {"\xE2\x98", "\\xe2\\x98"},  // cut short: each byte
      {"a\xFF"
       "b",
       "a\\xffb"},
      // A backslash is doubled, so that one typed before an "n" does not
      // read as a line feed.
      {"C:\\dir\\n", "C:\\\\dir\\\\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(escaped_for_terminal(c.text), c.escaped) << c.text;
}

}  // namespace
}  // namespace orbilane
