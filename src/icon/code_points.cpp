/*
 * Turns UTF-8 bytes into code points, putting U+FFFD where bytes are malformed and then carrying
 * on, so bad input never stops the decoding.
 */
#include "icon/code_points.h"

#include <cstdint>

namespace orbilane {

std::u32string decode_utf8(std::string_view text) {
  constexpr char32_t replacement = 0xFFFD;
  std::u32string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    std::size_t extra = 0;
    char32_t code = 0;
    // Smallest value this sequence length may carry. It rejects overlong forms: C0 80 decodes to
    // 0, below 0x80.
    char32_t minimum = 0;
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1, code = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, code = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, code = lead & 0x07, minimum = 0x10000;
    } else {
      out.push_back(replacement);
      ++i;
      continue;
    }
    std::size_t k = 1;
    for (; k <= extra && i + k < text.size(); ++k) {
      const auto next = static_cast<std::uint8_t>(text[i + k]);
      if ((next & 0xC0) != 0x80) break;
      code = (code << 6) | (next & 0x3F);
    }
    // k <= extra means the sequence was cut short. For E2 98 41, k stops at 2: one U+FFFD goes out
    // and 41 is then read as A.
    if (k <= extra || code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      out.push_back(replacement);
      i += k;  // resume at the byte that broke the sequence
      continue;
    }
    out.push_back(code);
    i += extra + 1;
  }
  return out;
}

}  // namespace orbilane
