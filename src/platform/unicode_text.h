// UTF-8 helpers for text that came from outside (files, the environment,
// child processes, network responses) and for drawing text by character.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orbilane {

// The character starting at byte `at` of `text`: its code point, or nothing
// when the bytes there are not well-formed UTF-8; `length` is how many bytes
// it spans (for a malformed one, the longest prefix that could have started a
// character, at least 1).
struct Utf8Char {
  std::optional<char32_t> code;
  std::size_t length = 1;
};
Utf8Char decode_utf8_char(std::string_view text, std::size_t at);

// Unicode's White_Space property.
bool is_unicode_white_space(char32_t code);

// `text` without white space (Unicode) at either end.
std::string_view trim_unicode_white_space(std::string_view text);

// `text` with every malformed UTF-8 sequence replaced by U+FFFD.
std::string utf8_lossy(std::string_view text);

// The characters of `text`, each malformed sequence as U+FFFD.
std::u32string decode_utf8(std::string_view text);

// Unicode's control characters (general category Cc): C0, DEL and C1.
bool is_unicode_control(char32_t code);

// `text` with every control character replaced by a space; everything else,
// malformed sequences included, is kept byte for byte. For user text that
// goes into a line of an export or onto a terminal, where a line feed, NUL or
// escape code would break the text around it.
std::string spaces_for_control_characters(std::string_view text);

// `text` with every control character written as an escape (\t, \n, \r,
// \x1b for the rest of C0 and DEL, \u0085 for C1) and every byte of a
// malformed sequence as \xHH; a backslash is doubled, so that the escapes
// read one way; everything else is kept.
// For echoing what the user typed (an argument, a path) into one line of
// standard error: a raw line feed would split the message, an escape code
// would drive the terminal, and a space in their place would hide what was
// wrong with the argument.
std::string escaped_for_terminal(std::string_view text);

// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF).
bool is_valid_utf8(std::string_view text);

}  // namespace orbilane
