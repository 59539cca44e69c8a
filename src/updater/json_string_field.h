// Picking one string member out of a JSON response by a text scan, without
// parsing the JSON.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orbilane {

// The string value after the first occurrence of "key" (quoted) anywhere in
// `text`: the first ":" after it, optional white space, then a string in
// double quotes. A backslash makes the next character literal (\" gives ",
// \n gives n; nothing is decoded). Nothing when there is no such key, the
// value is not a string, or the text ends inside it. The first occurrence
// wins, even inside a nested object or as a string value.
std::optional<std::string> json_string_field(std::string_view text, std::string_view key);

}  // namespace orbilane
