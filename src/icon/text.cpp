#include "icon/text.h"

#include <algorithm>
#include <cmath>

#include "platform/unicode_text.h"

namespace orbilane {
namespace {

// Whether a glyph with its pen at `pen_x` on `baseline_y` may still touch the
// buffer. No glyph reaches further than one `size` left of its pen, nor two
// above or below its baseline, so this errs only towards drawing.
bool may_touch(const PixelBuffer& buffer, float pen_x, float baseline_y, float size) {
  const float reach = 2.0f * size;
  return pen_x - size < static_cast<float>(buffer.width) && baseline_y + reach > 0.0f &&
         baseline_y - reach < static_cast<float>(buffer.height);
}

}  // namespace

void draw_text(PixelBuffer& buffer, const FontSet& fonts, bool bold, Rgb colour,
               std::string_view text, float x, float baseline_y, float size) {
  if (!fonts.regular) return;
  const Font& main = (bold && fonts.bold) ? *fonts.bold : *fonts.regular;
  const Font& fallback = fonts.symbols ? *fonts.symbols : *fonts.regular;
  float pen = x;
  // Pens only move right: once past the right edge, the rest of the line is
  // off the buffer and is neither decoded nor drawn, however long it is.
  for (std::size_t at = 0; at < text.size() && may_touch(buffer, pen, baseline_y, size);) {
    const Utf8Char decoded = decode_utf8_char(text, at);
    at += decoded.length;
    const char32_t c = decoded.code.value_or(U'\uFFFD');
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
