#include "icon/text.h"

#include <algorithm>
#include <cmath>

#include "platform/unicode_text.h"

namespace orbilane {

void draw_text(PixelBuffer& buffer, const FontSet& fonts, bool bold, Rgb colour,
               std::string_view text, float x, float baseline_y, float size) {
  if (!fonts.regular) return;
  const Font& main = (bold && fonts.bold) ? *fonts.bold : *fonts.regular;
  const Font& fallback = fonts.symbols ? *fonts.symbols : *fonts.regular;
  float pen = x;
  for (const char32_t c : decode_utf8(text)) {
    const Font* font = &main;
    std::uint32_t glyph = main.glyph_index(c);
    if (glyph == 0) {
      font = &fallback;
      glyph = fallback.glyph_index(c);
    }
    const float advance = font->advance(glyph, size);
    if (!is_unicode_white_space(c)) {
      if (const auto coverage = font->rasterise(glyph, size, pen, baseline_y)) {
        blend_coverage(buffer, *coverage, colour, 0,
                       [](float c) { return std::min(1.0f, 1.1f * c); });
      }
    }
    pen += advance;
  }
}

}  // namespace orbilane
