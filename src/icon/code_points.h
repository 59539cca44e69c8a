// Walking UTF-8 text by Unicode character, as the text drawing needs it.
#pragma once

#include <string>
#include <string_view>

namespace orbilane {

// The characters of UTF-8 text; each malformed sequence becomes U+FFFD.
std::u32string decode_utf8(std::string_view text);

// The Unicode White_Space property.
constexpr bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

}  // namespace orbilane
