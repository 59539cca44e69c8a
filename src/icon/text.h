// One line of anti-aliased text rasterised from the font slots.
#pragma once

#include <string_view>

#include "icon/font_set.h"
#include "icon/pixel_buffer.h"

namespace orbilane {

// Draws `text` with the pen starting at `x` on baseline `baseline_y`; `size`
// is the pixel distance from the font's ascender to its descender. Nothing is
// drawn when the regular slot is empty. No kerning, wrapping or clipping: a
// long line runs off the right edge.
void draw_text(PixelBuffer& buffer, const FontSet& fonts, bool bold, Rgb colour,
               std::string_view text, float x, float baseline_y, float size);

// How far draw_text would move the pen over `text`; 0 without a regular font.
float text_width(const FontSet& fonts, bool bold, std::string_view text, float size);

// The distance from the top of a line of text (the main font's ascender) to
// its baseline; 0 without a regular font.
float text_ascent(const FontSet& fonts, bool bold, float size);

// Blends every pixel of a rasterised glyph's bounds at the alpha that
// `alpha_of` gives for its coverage, `dy` rows lower than the glyph lies (the
// ticker's shadow).
template <typename AlphaOf>
void blend_coverage(PixelBuffer& buffer, const GlyphCoverage& glyph, Rgb colour, std::int64_t dy,
                    AlphaOf alpha_of) {
  const PixelBounds& b = glyph.bounds;
  for (std::uint32_t row = 0; row < b.height; ++row) {
    for (std::uint32_t column = 0; column < b.width; ++column) {
      blend_pixel(buffer, std::int64_t{b.x0} + column, std::int64_t{b.y0} + row + dy,
                  alpha_of(glyph.at(column, row)), colour);
    }
  }
}

}  // namespace orbilane
